// chat_talk.cpp — the room's conversation: a line said at its end (the member's own, or
// another member's), a conversation that keeps only its last lines, and the commands that
// make others talk: one line, or a burst of them at a rate.
#include "internal.h"

#include <algorithm>

namespace hostsim {

namespace {

int g_keepLines = 0;  // the conversation keeps its last this many lines (0: all)

// Another member says a line in every open room.
void SayInRooms(const std::wstring& sender, const std::wstring& text) {
    for (HWND room : OpenRooms()) AppendToConversation(room, sender, text);
    Log(L"chat heard " + sender + L": " + text);
}

Reply ChatSayCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error chat-say NAME TEXT..."};
    const std::wstring name = FromUtf8(args[1]), text = Rest(args, 2);
    RunOnClientThread([&] { SayInRooms(name, text); });
    return Reply{"ok"};
}

// COUNT lines at PER_SECOND a second from the names in turn; each name says each of its
// texts twice ("hello 0" twice, then "hello 1" twice, ...), so whole lines repeat.
Reply ChatBurstCommand(const Args& args) {
    if (args.size() < 4) return Reply{"error chat-burst COUNT PER_SECOND NAME..."};
    const int count = Number(args, 1, 0), rate = std::max(1, Number(args, 2, 1));
    std::vector<std::wstring> names;
    for (std::size_t i = 3; i < args.size(); ++i) names.push_back(FromUtf8(args[i]));
    RunOnClientThread([&] {
        for (int i = 0; i < count; ++i) {
            const std::wstring name = names[static_cast<std::size_t>(i) % names.size()];
            const std::wstring text = L"hello " + std::to_wstring(i / static_cast<int>(2 * names.size()));
            Later(i * 1000 / rate, [name, text] { SayInRooms(name, text); });
        }
    });
    return Reply{"ok"};
}

Reply ChatKeepCommand(const Args& args) {
    const int keep = Number(args, 1, 0);
    RunOnClientThread([keep] { g_keepLines = keep; });
    return Reply{"ok"};
}

}  // namespace

void AppendToConversation(HWND room, const std::wstring& sender, const std::wstring& text) {
    HWND conversation = ::FindWindowExA(room, nullptr, "RICHCNTL", nullptr);
    std::wstring all = ReadText(conversation) + sender + L":\t" + text + L"\r\n";
    if (g_keepLines > 0) {
        std::size_t lines = std::count(all.begin(), all.end(), L'\n');
        for (; lines > static_cast<std::size_t>(g_keepLines); --lines) all.erase(0, all.find(L'\n') + 1);
    }
    ::SetWindowTextW(conversation, all.c_str());
}

void RegisterChatTalk() {
    RegisterReset([] { g_keepLines = 0; });
    RegisterCommands({
        {"chat-say", "chat-say NAME TEXT...    NAME says TEXT in every open room", ChatSayCommand},
        {"chat-burst", "chat-burst COUNT PER_SECOND NAME...   COUNT lines at a rate from the names in turn, each line said twice",
         ChatBurstCommand},
        {"chat-keep", "chat-keep N              the conversation keeps only its last N lines (0: all)", ChatKeepCommand},
    });
}

}  // namespace hostsim
