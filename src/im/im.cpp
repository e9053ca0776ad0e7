// im.cpp — instant-message access.
#include "im/im.h"

namespace quenwick {

namespace {

constexpr int kSendIcon = 9;

// "Instant Message" first occurring at character 1, 2 or 3 of the caption.
bool IsIncomingCaption(const std::wstring& caption) {
    const std::size_t at = caption.find(L"Instant Message");
    return at != std::wstring::npos && at <= 2;
}

// The last `count` characters of a text; none when the count comes out below one.
std::wstring LastCharacters(const std::wstring& text, long long count) {
    if (count <= 0) return {};
    if (static_cast<unsigned long long>(count) >= text.size()) return text;
    return text.substr(text.size() - static_cast<std::size_t>(count));
}

HWND FindSendWindow() {
    return FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
}

}  // namespace

HWND FindInstantMessage() {
    HWND mdi = ClientMdi();
    for (HWND child = FindChild(mdi, "AOL Child"); child;
         child = FindChild(mdi, "AOL Child", child)) {
        if (IsIncomingCaption(WindowCaption(child))) return child;
    }
    return nullptr;
}

std::wstring InstantMessageSender() {
    const std::wstring caption = WindowCaption(FindInstantMessage());
    const std::size_t colon = caption.find(L':');
    if (colon == std::wstring::npos) return {};
    // n − p − 1 characters with p counted from 1: all after the colon and one more.
    // A colon at the very end leaves a count below zero, taken as none.
    const long long count = static_cast<long long>(caption.size()) - static_cast<long long>(colon) - 2;
    return LastCharacters(caption, count);
}

std::wstring InstantMessageText() {
    return ControlText(FindChild(FindInstantMessage(), "RICHCNTL"));
}

std::wstring InstantMessageLastLine() {
    const std::wstring text = InstantMessageText();
    const std::size_t tab = text.rfind(L'\t');
    const long long p = tab == std::wstring::npos ? 0 : static_cast<long long>(tab) + 1;
    // Fewer than two characters after the last tab (or a text shorter than two without
    // one) give an empty message rather than a negative count.
    std::wstring message = LastCharacters(text, static_cast<long long>(text.size()) - p - 1);
    if (!message.empty()) message.pop_back();
    return message;
}

void SendInstantMessage(const std::wstring& screenName, const std::wstring& message) {
    OpenKeyword(L"aol://9293:" + screenName);

    HWND window = nullptr, box = nullptr, icon = nullptr;
    if (!WaitUntil([&] {
            window = FindSendWindow();
            box = FindChild(window, "RICHCNTL");
            icon = NthChild(window, "_AOL_Icon", kSendIcon);
            return window && box && icon;
        })) {
        return;
    }
    SetControlText(box, message);
    ClickControl(icon);

    // A box can be found by its caption while the client is still building it; it
    // counts once its button exists, or the key presses would go nowhere and leave the
    // box up.
    HWND button = nullptr;
    if (!WaitUntil([&] {
            button = FindChild(FindTopWindow("#32770", L"America Online"), "Button");
            window = FindSendWindow();
            return button || !window;
        })) {
        return;
    }
    if (!button) return;  // the client took the message and closed its window
    ::PostMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageA(button, WM_KEYUP, VK_SPACE, 0);
    quenwick::CloseWindow(window);  // nothing when it was already gone
}

void ReplyInstantMessage(const std::wstring& reply) {
    HWND window = FindInstantMessage();
    if (!window) return;
    HWND conversation = FindChild(window, "RICHCNTL");
    HWND replyBox = FindChild(window, "RICHCNTL", conversation);
    HWND icon = NthChild(window, "_AOL_Icon", kSendIcon);
    SetControlText(replyBox, reply);
    YieldToMessageLoop();
    ClickControl(icon);
}

}  // namespace quenwick
