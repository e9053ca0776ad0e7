// online.cpp — the client's answer to the Send Instant Message window's tenth icon:
// whether the recipient is online, in an "America Online" box whose second "Static"
// holds the answer.
#include "internal.h"

namespace hostsim {

namespace {

struct Settings {
    std::wstring answer;       // the answer shown; empty: by the recipient
    int laterMs = -1;          // when the answer is replaced by laterAnswer (-1: never)
    std::wstring laterAnswer;
    int boxDelayMs = 0;        // how long after the press the box shows
};
Settings g_settings;

// An unreachable recipient is not signed on; everyone else is online.
std::wstring AnswerFor(const std::wstring& screenName) {
    if (!g_settings.answer.empty()) return g_settings.answer;
    if (IsUnreachable(screenName)) return screenName + L" is not currently signed on.";
    return screenName + L" is online and able to receive Instant Messages.";
}

void ShowAnswer(const std::wstring& screenName) {
    const std::wstring answer = AnswerFor(screenName);
    HWND box = ShowClientBox(answer);
    if (!box) return;
    // The box's heading goes first among its children, so the answer is its second Static.
    HWND heading = ::CreateWindowExW(0, L"Static", L"Online status", WS_CHILD | WS_VISIBLE, 8, 2,
                                     200, 14, box, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowPos(heading, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (g_settings.laterMs < 0) return;
    const std::wstring later = g_settings.laterAnswer;
    Later(g_settings.laterMs, [box, heading, later] {
        if (!::IsWindow(box)) return;
        HWND text = ::FindWindowExA(box, heading, "Static", nullptr);
        ::SetWindowTextW(text, later.c_str());
        Log(L"online answer now " + later);
    });
}

Reply OnClient(const std::function<void()>& work) {
    RunOnClientThread(work);
    return Reply{"ok"};
}

}  // namespace

void AnswerOnlineCheck(HWND sendWindow) {
    auto it = State().children.find(sendWindow);
    if (it == State().children.end()) return;
    const std::wstring screenName = it->second.screenName;
    Log(L"asked whether " + screenName + L" is online");
    if (g_settings.boxDelayMs <= 0) ShowAnswer(screenName);
    else Later(g_settings.boxDelayMs, [screenName] { ShowAnswer(screenName); });
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply OnlineAnswerCommand(const Args& args) {
    const std::wstring text = Rest(args, 1);
    return OnClient([&] { g_settings.answer = text; });
}

Reply OnlineAnswerLaterCommand(const Args& args) {
    const int ms = Number(args, 1, 0);
    const std::wstring text = Rest(args, 2);
    return OnClient([&] {
        g_settings.laterMs = ms;
        g_settings.laterAnswer = text;
    });
}

Reply OnlineBoxDelayCommand(const Args& args) {
    const int ms = Number(args, 1, 0);
    return OnClient([&] { g_settings.boxDelayMs = ms; });
}

}  // namespace

void RegisterOnlineFamily() {
    g_settings = Settings{};
    RegisterReset([] { g_settings = Settings{}; });
    RegisterCommands({
        {"online-answer", "online-answer TEXT...    the online check's answer (none: by the name)",
         OnlineAnswerCommand},
        {"online-answer-later", "online-answer-later MS TEXT...  the answer becomes TEXT MS after the box shows",
         OnlineAnswerLaterCommand},
        {"online-box-delay", "online-box-delay MS      the online check's box shows MS after the press",
         OnlineBoxDelayCommand},
    });
}

}  // namespace hostsim
