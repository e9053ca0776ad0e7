// detail.h — what the watch keeps to itself: the client as the watcher last saw it, and
// the events one look finds against it.
#pragma once
#include "watch/watch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quenwick::watch_internal {

// The client as last seen, and what changed since: each look reads the client afresh
// and tells what differs. The first look is the starting point and tells nothing.
class ClientView {
public:
    // Tells the events since the last look, each as it is found: the client's state, the
    // windows closed, opened and recaptioned, the instant messages (a window new to the
    // view first), the chat lines. The first look tells nothing.
    using Tell = std::function<void(const Event&)>;
    void Look(const Tell& tell);

private:
    struct Known {
        std::wstring className;
        std::wstring caption;
    };
    struct Conversation {
        std::wstring sender;
        std::size_t taken = 0;
        LRESULT length = -1;  // the conversation's length when its messages were last taken
    };
    void LookAtWindows(const Tell& tell);
    void LookAtMessages(const Tell& tell);
    void LookAtConversation(HWND window, Conversation& conversation, const Tell& tell);
    void LookAtRoom(const Tell& tell);
    void Forget(const Tell& tell);
    Event Closed(HWND window);  // the window's "closed" event, as it was last seen

    bool started_ = false;       // the first look has been made
    HWND frame_ = nullptr;
    bool hung_ = false;
    std::map<HWND, Known> windows_;
    std::vector<HWND> order_;    // windows_ in the order they were first seen
    std::map<HWND, Conversation> conversations_;
    HWND room_ = nullptr;
    std::vector<std::wstring> lines_;  // the room's whole lines as last read
};

// The lines of a conversation whose line break has come ("\r\n" or "\n"), in order: a
// last line without one is still being written, and waits for it.
std::vector<std::wstring> WholeLines(const std::wstring& conversation);
// The lines of `now` that came after `before`: `before`'s longest tail that `now` begins
// with is what both show (the client trims its conversation from the top), and what
// follows it is new. Two identical lines are two lines.
std::vector<std::wstring> LinesAfter(const std::vector<std::wstring>& before, const std::vector<std::wstring>& now);

}  // namespace quenwick::watch_internal
