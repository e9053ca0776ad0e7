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

Outcome NoRoom() { return Outcome::StoppedAt(L"the chat room", L"no chat room is open"); }

}  // namespace

namespace chat_internal {

Result<HWND> OpenRoom() {
    const Result<HWND> room = FindChatRoom();
    if (room.Done() && !room.value) return NoRoom();
    return room;
}

}  // namespace chat_internal

Result<HWND> FindChatRoom() {
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), [](HWND child) {
        return FindChild(child, "RICHCNTL") && FindChild(child, "_AOL_Listbox") &&
               FindChild(child, "_AOL_Icon") && FindChild(child, "_AOL_Static");
    }));
}

Outcome SendChatLine(const std::wstring& text) {
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;
    HWND sendBox = FindChild(room.value, "RICHCNTL", FindChild(room.value, "RICHCNTL"));
    // A room with one text box takes no lines.
    if (!sendBox) return Outcome::StoppedAt(L"the room's send box", L"the room has none");
    // No Return for a text the client did not take: it would send what the box held.
    if (Outcome typed = SetControlText(sendBox, text).At(L"the chat line"); !typed) return typed;
    return SendToClient(sendBox, WM_CHAR, 13, 0).outcome.At(L"the chat line's Return");
}

Outcome SendChatText(const std::wstring& text) {
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;
    if (text.empty()) return {};
    const std::int32_t count = LineCount(text);
    int counter = 1;
    for (std::int32_t k = 1; k <= count; ++k) {
        Progress(k - 1, count, L"chat lines sent");
        std::wstring line = LineAt(text, k);
        if (line.size() >= kShortestChatLine) {
            if (line.size() > kLongestChatLine) line.resize(kLongestChatLine);
            // A line the client did not take ends the text: the next one would be
            // typed over it, and the room would read the lines with a hole.
            if (Outcome sent = SendChatLine(line); !sent) {
                return sent.At(L"line " + std::to_wstring(k) + L" of " + std::to_wstring(count));
            }
            if (Outcome paused = Pause(1); !paused) return paused;
        }
        // Every line counts, sent or skipped.
        if (++counter > kLinesPerBreath) {
            counter = 1;
            if (Outcome paused = Pause(0); !paused) return paused;
        }
        // The caller stopping (the program ending among them): the rest is not sent.
        if (Outcome stop = CallerStop(); !stop) return stop;
    }
    return {};
}

Result<std::int32_t> ChatMemberCount() {
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;
    HWND list = MemberList(room.value);
    if (!list) return Outcome::StoppedAt(L"the member list", L"the room has none");
    const Result<int> count = ListCount(list);
    return Result<std::int32_t>{count.value, count.outcome};
}

Outcome EnterRoom21(const std::wstring& roomName) { return OpenKeyword(L"aol://2719:21-2-" + roomName); }
Outcome EnterRoom2(const std::wstring& roomName) { return OpenKeyword(L"aol://2719:2-2-" + roomName); }
Outcome EnterRoom61(const std::wstring& roomName) { return OpenKeyword(L"aol://2719:61-2-" + roomName); }

Outcome WaitForRoom(const std::wstring& roomName) {
    if (Outcome client = ClientPresent(); !client) return client;
    // Room names compared with their spaces dropped and case ignored.
    const std::wstring wanted = NameKey(roomName, NameRule::SpacesAndCaseIgnored);
    BoxButton last;
    bool matched = false;
    const double start = MonotonicSeconds();
    if (Outcome ended = WaitUntil([&] {
            Progress(static_cast<std::int64_t>(SecondsSince(start)), -1, L"waiting for the room " + roomName);
            // Not done only with no client, which ends the wait itself; no room is no match.
            matched = NameKey(CaptionOf(FindChatRoom().value), NameRule::SpacesAndCaseIgnored) == wanted;
            last = FindBoxButton(L"OK");
            return (last.box && last.button) || matched;
        });
        !ended) {
        return ended.At(L"the room " + roomName);
    }
    // A box without the room is the client saying no (a room full, a name it does not
    // know): its words are the reason, read before it is dismissed.
    const bool saidNo = !matched && last.box;
    const std::wstring words = saidNo ? BoxText(last.box) : std::wstring();
    YieldToMessageLoop();
    // Two presses of the space key a pass, for as long as the box and its "OK" are
    // there. A box without an "OK" has nothing to press and does not go by itself: the
    // dismissal then ends rather than press a button that is not there.
    Outcome dismissed;
    if (last.box) {
        // A box is found by its caption while the client may still be making its
        // button: the button is given a moment to come.
        if (!last.button) last = WaitForBoxButton(L"OK");
        Outcome refused;
        dismissed = WaitUntil([&] {
            if (!last.box || !last.button) return true;
            // A press the client did not take ends the dismissal (it would only be
            // pressed into a client that is not answering).
            refused = PressBoxButton(last);
            if (refused) refused = PressBoxButton(last);
            if (!refused) return true;
            last = FindBoxButton(L"OK");
            return !last.box || !last.button;
        });
        if (!refused) dismissed = refused;
    }
    YieldToMessageLoop();
    if (!dismissed) return dismissed.At(L"the client's box");
    if (saidNo) {
        return Outcome::RefusedAt(L"the room " + roomName, words.empty() ? std::wstring(L"its box gave no words") : words);
    }
    return {};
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
