// im.cpp — the client's instant-message windows: the incoming window (caption with
// "Instant Message", the conversation, the reply box and its icons), and the Send
// Instant Message window that the link "aol://9293:" and a screen name opens.
#include "internal.h"

namespace hostsim {

namespace {

constexpr int kSendIcon = 9;

// The family's settings, which the channel and the tests set, and the messages sent.
struct ImState {
    std::vector<SentMessage> sent;
    std::set<std::wstring> unreachable;  // sends to these names raise the box
    int sendWindowDelay = 0;             // ms before Send Instant Message opens (-1: never)
    int sendWindowIcons = 10;
    int sendDelay = 0;                   // ms the client takes to handle the send click
    bool boxClosesSendWindow = false;    // the unreachable box also closes the window
    int sendInPress = -1;                // the send is made in the press itself, which goes
                                         // on this many ms after closing the window (-1: no)
};

ImState& Im() {
    static ImState state;
    return state;
}

// Members who answer every message sent to them, as a second answering machine would:
// after a delay in ms, with a text of their own.
struct AutoAnswer {
    int delay = 0;
    std::wstring text;
};
std::map<std::wstring, AutoAnswer> g_autoAnswers;

HWND FindIncoming(const std::wstring& from);

// The answer comes as a message of its own once the window that got the reply has been
// closed (so each answer opens a window, as the other machine's reply to ours would).
void AnswerWhenClosed(const std::wstring& to, const std::wstring& text) {
    if (!g_autoAnswers.count(to)) return;
    if (FindIncoming(to)) {
        Later(50, [to, text] { AnswerWhenClosed(to, text); });
        return;
    }
    DeliverInstantMessage(to, text);
}

// With no delay the answer is in the member's open window before the send is over (a
// line arriving between a reply and the close of the window it answered).
void AnswerBack(const std::wstring& to) {
    auto it = g_autoAnswers.find(to);
    if (it == g_autoAnswers.end()) return;
    const std::wstring text = it->second.text;
    if (it->second.delay == 0) {
        DeliverInstantMessage(to, text);
        return;
    }
    Later(it->second.delay, [to, text] { AnswerWhenClosed(to, text); });
}

// The conversation: one line a message, "name:", a tab, a space and the text, each line
// ended by a carriage return; the last message is what follows the last tab and the
// space, less the closing character.
std::wstring ConversationLine(const std::wstring& from, const std::wstring& message) {
    return from + L":\t " + message + L"\r";
}

HWND FindIncoming(const std::wstring& from) {
    for (auto& child : State().children) {
        if (child.second.kind == L"incoming im" && child.second.screenName == from) return child.first;
    }
    return nullptr;
}

// The incoming window's ninth icon sends what the reply box holds to the sender.
void OnIncomingIcon(HWND window, int icon) {
    if (icon != kSendIcon) return;
    HWND conversation = ::FindWindowExA(window, nullptr, "RICHCNTL", nullptr);
    HWND reply = ::FindWindowExA(window, conversation, "RICHCNTL", nullptr);
    const std::wstring text = ReadText(reply);
    const std::wstring to = State().children[window].screenName;
    Im().sent.push_back({to, text});
    Log(L"sent " + to + L": " + text);
    ::SetWindowTextW(conversation, (ReadText(conversation) + ConversationLine(State().ownScreenName, text)).c_str());
    ::SetWindowTextW(reply, L"");
}

void FinishSend(HWND window) {
    if (!State().children.count(window)) return;  // closed meanwhile
    const std::wstring to = State().children[window].screenName;
    HWND message = ::FindWindowExA(window, nullptr, "RICHCNTL", nullptr);
    if (Im().unreachable.count(to)) {
        ShowClientBox(to + L" is not currently signed on.");
        // Mostly the window stays open behind the box.
        if (Im().boxClosesSendWindow) DestroyChild(window);
        return;
    }
    const std::wstring text = ReadText(message);
    Im().sent.push_back({to, text});
    Log(L"sent " + to + L": " + text);
    AnswerBack(to);
    DestroyChild(window);
}

void OnSendIcon(HWND window, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Send Instant Message");
    if (icon == 10) AnswerOnlineCheck(window);
    if (icon != kSendIcon) return;
    Later(Im().sendDelay, [window] { FinishSend(window); });
}

// With send-in-press: the ninth icon's press sends and closes the window inside its own
// handling, and goes on working a while before it returns to whoever pressed it.
bool SendInPress(HWND window, int icon) {
    if (icon != kSendIcon || Im().sendInPress < 0) return false;
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Send Instant Message");
    FinishSend(window);
    Log(L"the send press goes on " + std::to_wstring(Im().sendInPress) + L" ms");
    ::Sleep(static_cast<DWORD>(Im().sendInPress));
    return true;
}

void OpenSendWindow(const std::wstring& screenName) {
    ChildInfo info{L"send im", screenName, OnSendIcon, SendInPress};
    HWND window = CreateChild(info, 420, 260);
    if (!window) return;
    std::vector<std::function<void()>> steps{
        [window] {
            ::CreateWindowExA(0, "_AOL_Static", "To:", WS_CHILD | WS_VISIBLE, 8, 10, 30, 18, window,
                              nullptr, nullptr, nullptr);
        },
        [window, screenName] {
            HWND to = CreateAolEdit(window, 40, 8, 200, 22);
            ::SetWindowTextW(to, screenName.c_str());
        },
        [window] { CreateRichText(window, 8, 40, 390, 120, false); },
    };
    for (int i = 1; i <= Im().sendWindowIcons; ++i) {
        steps.push_back([window, i] { CreateIcon(window, i, 8, 170); });
    }
    BuildChild(window, L"Send Instant Message", std::move(steps));
    Log(L"opened Send Instant Message to " + screenName);
}

// What arrived for an incoming window whose conversation is not made yet (built in steps).
std::map<HWND, std::wstring> g_pendingConversation;

HWND OpenIncoming(const std::wstring& from, const std::wstring& message) {
    ChildInfo info{L"incoming im", from, OnIncomingIcon};
    HWND window = CreateChild(info, 420, 300);
    if (!window) return nullptr;
    g_pendingConversation[window] = ConversationLine(from, message);
    std::vector<std::function<void()>> steps{
        [window] {
            HWND conversation = CreateRichText(window, 8, 8, 390, 150, true);
            ::SetWindowTextW(conversation, g_pendingConversation[window].c_str());
            g_pendingConversation.erase(window);
        },
        [window] { CreateRichText(window, 8, 166, 390, 60, false); },
    };
    for (int i = 1; i <= 10; ++i) steps.push_back([window, i] { CreateIcon(window, i, 8, 234); });
    BuildChild(window, L">Instant Message From: " + from, std::move(steps));
    Log(L"opened Instant Message from " + from);
    return window;
}

}  // namespace

HWND OpenChildWindow(const std::wstring& caption, const std::wstring& conversation, int icons) {
    HWND window = nullptr;
    RunOnClientThread([&] {
        ChildInfo info{L"other", L"", nullptr};
        window = CreateChild(info, 420, 300);
        if (!window) return;
        HWND text = CreateRichText(window, 8, 8, 390, 150, true);
        ::SetWindowTextW(text, conversation.c_str());
        CreateRichText(window, 8, 166, 390, 60, false);
        CreateIconRow(window, icons, 8, 234);
        FinishChild(window, caption);
    });
    return window;
}

HWND DeliverInstantMessage(const std::wstring& from, const std::wstring& message) {
    HWND window = nullptr;
    RunOnClientThread([&] {
        window = FindIncoming(from);
        if (!window) {
            window = OpenIncoming(from, message);
            if (!window) return;
        } else if (g_pendingConversation.count(window)) {
            g_pendingConversation[window] += ConversationLine(from, message);
        } else {
            HWND conversation = ::FindWindowExA(window, nullptr, "RICHCNTL", nullptr);
            ::SetWindowTextW(conversation,
                             (ReadText(conversation) + ConversationLine(from, message)).c_str());
        }
        Log(L"received " + from + L": " + message);
    });
    return window;
}

void SetAutoAnswer(const std::wstring& screenName, int milliseconds, const std::wstring& text) {
    RunOnClientThread([&] {
        if (milliseconds < 0) g_autoAnswers.erase(screenName);
        else g_autoAnswers[screenName] = {milliseconds, text};
    });
}

bool IsUnreachable(const std::wstring& screenName) { return Im().unreachable.count(screenName) > 0; }

std::vector<SentMessage> SentMessages() {
    std::vector<SentMessage> out;
    RunOnClientThread([&] { out = Im().sent; });
    return out;
}

void SetUnreachable(const std::wstring& screenName, bool unreachable) {
    RunOnClientThread([&] {
        if (unreachable) Im().unreachable.insert(screenName);
        else Im().unreachable.erase(screenName);
    });
}

void SetSendWindowDelay(int milliseconds) {
    RunOnClientThread([&] { Im().sendWindowDelay = milliseconds; });
}

void SetSendWindowIcons(int count) {
    RunOnClientThread([&] { Im().sendWindowIcons = count; });
}

void SetSendDelay(int milliseconds) {
    RunOnClientThread([&] { Im().sendDelay = milliseconds; });
}

void SetBoxClosesSendWindow(bool closes) {
    RunOnClientThread([&] { Im().boxClosesSendWindow = closes; });
}

int OpenInstantMessageCount() {
    int count = 0;
    RunOnClientThread([&] {
        for (auto& child : State().children) count += child.second.kind == L"incoming im";
    });
    return count;
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply ImCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error im NAME TEXT"};
    DeliverInstantMessage(FromUtf8(args[1]), Rest(args, 2));
    return Reply{"ok"};
}

Reply ImsCommand(const Args&) {
    return Reply{std::to_string(OpenInstantMessageCount()), "ok"};
}

Reply UnreachableCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error unreachable NAME"};
    SetUnreachable(Rest(args, 1), true);
    return Reply{"ok"};
}

Reply ReachableCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error reachable NAME"};
    SetUnreachable(Rest(args, 1), false);
    return Reply{"ok"};
}

Reply SendWindowDelayCommand(const Args& args) {
    SetSendWindowDelay(Number(args, 1, 0));
    return Reply{"ok"};
}

Reply SendWindowIconsCommand(const Args& args) {
    SetSendWindowIcons(Number(args, 1, 10));
    return Reply{"ok"};
}

Reply SendInPressCommand(const Args& args) {
    const int ms = Number(args, 1, 400);
    RunOnClientThread([ms] { Im().sendInPress = ms; });
    return Reply{"ok"};
}

Reply SendDelayCommand(const Args& args) {
    SetSendDelay(Number(args, 1, 0));
    return Reply{"ok"};
}

Reply BoxClosesWindowCommand(const Args& args) {
    SetBoxClosesSendWindow(Number(args, 1, 1) != 0);
    return Reply{"ok"};
}

Reply BoxButtonDelayCommand(const Args& args) {
    SetBoxButtonDelay(Number(args, 1, 0));
    return Reply{"ok"};
}

Reply BoxCommand(const Args& args) {
    const bool withButton = !(args.size() > 1 && args[1] == "no-ok");
    const std::wstring text = Rest(args, withButton ? 1 : 2);
    RunOnClientThread([&] { ShowClientBox(text, withButton); });
    return Reply{"ok"};
}

Reply AutoAnswerCommand(const Args& args) {
    if (args.size() < 4) return Reply{"error auto-answer NAME MS TEXT"};
    SetAutoAnswer(FromUtf8(args[1]), Number(args, 2, 0), Rest(args, 3));
    return Reply{"ok"};
}

}  // namespace

void RegisterInstantMessageFamily() {
    Im() = ImState();  // a client started afresh has the settings afresh
    RegisterCommands({
        {"im", "im NAME TEXT...          an instant message arrives from NAME", ImCommand},
        {"ims", "ims                      how many incoming IM windows are open", ImsCommand},
        {"unreachable", "unreachable NAME         sends to NAME raise the America Online box",
         UnreachableCommand},
        {"reachable", "reachable NAME           undoes unreachable", ReachableCommand},
        {"send-window-delay", "send-window-delay MS     the Send Instant Message window opens after MS (-1: never)",
         SendWindowDelayCommand},
        {"send-window-icons", "send-window-icons N      the Send Instant Message window has N icons",
         SendWindowIconsCommand},
        {"send-delay", "send-delay MS            the client takes MS to handle the send click",
         SendDelayCommand},
        {"send-in-press", "send-in-press MS         the send press sends and closes the window in its own\n"
                          "                          handling, then works MS ms before it returns (-1: no)",
         SendInPressCommand},
        {"box-closes-window", "box-closes-window 1|0    the box for an unreachable name also closes the window",
         BoxClosesWindowCommand},
        {"box-button-delay", "box-button-delay MS      the box's button comes MS ms after the box",
         BoxButtonDelayCommand},
        {"box", "box [no-ok] TEXT...      raises the America Online box with the text (no-ok: no button)",
         BoxCommand},
        {"auto-answer", "auto-answer NAME MS TEXT... NAME answers every message sent to it after MS with TEXT",
         AutoAnswerCommand},
    });
    RegisterReset([] {
        Im() = ImState();
        g_autoAnswers.clear();
        g_pendingConversation.clear();
    });
    // Replayed IM windows keep the model's behaviour: the incoming window's ninth icon
    // sends its reply, the Send Instant Message window's sends its message.
    RegisterReplayModel({"AOL Child", "MDIClient",
                         [](const std::wstring& caption) {
                             const std::size_t at = caption.find(L"Instant Message");
                             return at != std::wstring::npos && at <= 2;
                         },
                         nullptr,
                         [](HWND window) {
                             const std::wstring caption = ReadText(window);
                             const std::size_t colon = caption.find(L':');
                             const std::wstring from =
                                 colon == std::wstring::npos || colon + 2 > caption.size()
                                     ? L"" : caption.substr(colon + 2);
                             State().children[window] = {L"incoming im", from, OnIncomingIcon};
                         }});
    RegisterReplayModel({"AOL Child", "MDIClient",
                         [](const std::wstring& caption) { return caption == L"Send Instant Message"; },
                         nullptr,
                         [](HWND window) {
                             HWND to = ::FindWindowExA(window, nullptr, "_AOL_Edit", nullptr);
                             State().children[window] = {L"send im", ReadText(to), OnSendIcon};
                         }});
    RegisterKeyword(L"aol://9293:", [](const std::wstring& screenName) {
        const int delay = Im().sendWindowDelay;
        if (delay < 0) return;  // the window never opens
        if (delay == 0) OpenSendWindow(screenName);
        else Later(delay, [screenName] { OpenSendWindow(screenName); });
    });
}

}  // namespace hostsim
