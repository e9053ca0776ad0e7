// room.cpp — the chat room window, sending into it, entering rooms and splitting
// chat lines.
#include "chat/chat.h"
#include "detail.h"
#include "text/text.h"

namespace quenwick {

namespace chat_internal {

HWND MemberList(HWND room) { return FindChild(room, "_AOL_Listbox"); }

}  // namespace chat_internal

using namespace chat_internal;

namespace {

constexpr std::size_t kShortestChatLine = 4;  // shorter lines are not sent
constexpr std::size_t kLongestChatLine = 92;  // longer ones are cut to this
constexpr int kLinesPerBreath = 4;            // a further pause after each four lines

// A room's name as compared: without its spaces, in small letters. Other blanks stay.
std::wstring NormalisedRoomName(std::wstring name) {
    ReplaceText(name, L" ", L"");
    return LowerCase(name);
}

}  // namespace

HWND FindChatRoom() {
    return FirstMdiChild(ClientMdi(), [](HWND child) {
        return FindChild(child, "RICHCNTL") && FindChild(child, "_AOL_Listbox") &&
               FindChild(child, "_AOL_Icon") && FindChild(child, "_AOL_Static");
    });
}

bool SendChatLine(const std::wstring& text) {
    HWND room = FindChatRoom();
    if (!room) return false;
    HWND sendBox = FindChild(room, "RICHCNTL", FindChild(room, "RICHCNTL"));
    if (!sendBox) return false;  // a room with one text box takes no lines
    // No Return for a text the client did not take: it would send what the box held.
    if (!SetControlText(sendBox, text)) return false;
    bool taken = false;
    SendToClient(sendBox, WM_CHAR, 13, 0, &taken);
    return taken;
}

bool SendChatText(const std::wstring& text) {
    if (!FindChatRoom() || text.empty()) return false;
    const std::int32_t count = LineCount(text);
    int counter = 1;
    for (std::int32_t k = 1; k <= count; ++k) {
        std::wstring line = LineAt(text, k);
        if (line.size() >= kShortestChatLine) {
            if (line.size() > kLongestChatLine) line.resize(kLongestChatLine);
            // A line the client did not take ends the text: the next one would be
            // typed over it, and the room would read the lines with a hole.
            if (!SendChatLine(line)) return false;
            Pause(1);
        }
        // Every line counts, sent or skipped.
        if (++counter > kLinesPerBreath) {
            counter = 1;
            Pause(0);
        }
        if (QuitRequested()) return false;  // the program is ending: the rest is not sent
    }
    return true;
}

std::int32_t ChatMemberCount() { return ListCount(MemberList(FindChatRoom())); }

void EnterRoom21(const std::wstring& roomName) { OpenKeyword(L"aol://2719:21-2-" + roomName); }
void EnterRoom2(const std::wstring& roomName) { OpenKeyword(L"aol://2719:2-2-" + roomName); }
void EnterRoom61(const std::wstring& roomName) { OpenKeyword(L"aol://2719:61-2-" + roomName); }

void WaitForRoom(const std::wstring& roomName) {
    const std::wstring wanted = NormalisedRoomName(roomName);
    BoxButton last;
    const bool ended = WaitUntil([&] {
        const bool matched = NormalisedRoomName(WindowCaption(FindChatRoom())) == wanted;
        last = FindBoxButton(L"OK");
        return (last.box && last.button) || matched;
    });
    YieldToMessageLoop();
    // Two presses of the space key a pass, for as long as the box and its "OK" are
    // there. A box without an "OK" has nothing to press and does not go by itself: the
    // dismissal then ends rather than press a button that is not there.
    if (ended && last.box) {
        // A box is found by its caption while the client may still be making its
        // button: the button is given a moment to come.
        if (!last.button) last = WaitForBoxButton(L"OK");
        WaitUntil([&] {
            if (!last.box || !last.button) return true;
            // A press the client did not take ends the dismissal (it would only be
            // pressed into a client that is not answering).
            if (!PressBoxButton(last) || !PressBoxButton(last)) return true;
            last = FindBoxButton(L"OK");
            return !last.box || !last.button;
        });
    }
    YieldToMessageLoop();
}

std::wstring ChatLineSender(const std::wstring& line) {
    const std::size_t colon = line.find(L':');
    return colon == std::wstring::npos ? std::wstring() : line.substr(0, colon);
}

std::wstring ChatLineText(const std::wstring& line) {
    const std::size_t tab = line.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : line.substr(tab + 1);
}

}  // namespace quenwick
