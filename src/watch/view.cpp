// view.cpp — one look at the client against the last: its state, its windows, the
// instant messages and the chat room's lines, as events.
#include "detail.h"

#include "chat/chat.h"
#include "im/im.h"

#include <algorithm>
#include <set>

namespace quenwick::watch_internal {

namespace {

Event Stamped(EventKind kind) {
    Event event;
    event.kind = kind;
    event.time = LocalTimeStamp();
    return event;
}

Event ClientState(const char* state) {
    Event event = Stamped(EventKind::Client);
    event.state = state;
    return event;
}

}  // namespace

std::vector<std::wstring> WholeLines(const std::wstring& conversation) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t at = conversation.find(L'\n'); at != std::wstring::npos; at = conversation.find(L'\n', start)) {
        const std::size_t end = at > start && conversation[at - 1] == L'\r' ? at - 1 : at;
        lines.push_back(conversation.substr(start, end - start));
        start = at + 1;
    }
    return lines;
}

std::vector<std::wstring> LinesAfter(const std::vector<std::wstring>& before, const std::vector<std::wstring>& now) {
    // The longest k such that before's last k lines are now's first k.
    for (std::size_t k = std::min(before.size(), now.size()); k > 0; --k) {
        if (std::equal(before.end() - static_cast<std::ptrdiff_t>(k), before.end(), now.begin())) {
            return {now.begin() + static_cast<std::ptrdiff_t>(k), now.end()};
        }
    }
    return now;
}

void ClientView::Look(const Tell& tell) {
    // The first look is the starting point: what is there is not news, and every message
    // and line there is taken as told already.
    const bool first = !started_;
    started_ = true;
    const Tell told = first ? Tell([](const Event&) {}) : tell;
    const HWND frame = ClientFrame();
    if (frame != frame_) {
        if (frame_) {
            Forget(told);
            told(ClientState("ended"));
        }
        frame_ = frame;
        hung_ = false;
        if (frame_) told(ClientState("started"));
    }
    if (!frame_) return;
    // A hung client is not read (each read would wait for it): the look tells the hang
    // and waits for it to answer again.
    const bool hung = WindowHung(frame_);
    if (hung != hung_) {
        hung_ = hung;
        told(ClientState(hung ? "hung" : "answering"));
    }
    if (hung_) return;
    LookAtWindows(told);
    LookAtMessages(told);
    LookAtRoom(told);
}

Event ClientView::Closed(HWND window) {
    Event closed = Stamped(EventKind::Window);
    closed.window = window;
    closed.className = windows_[window].className;
    closed.caption = windows_[window].caption;
    closed.change = "closed";
    return closed;
}

void ClientView::Forget(const Tell& tell) {
    for (HWND window : order_) tell(Closed(window));
    windows_.clear();
    order_.clear();
    conversations_.clear();
    room_ = nullptr;
    lines_.clear();
}

void ClientView::LookAtWindows(const Tell& tell) {
    const std::vector<HWND> now = ClientWindows();
    const std::set<HWND> there(now.begin(), now.end());
    for (auto it = order_.begin(); it != order_.end();) {
        if (there.count(*it)) {
            ++it;
            continue;
        }
        tell(Closed(*it));
        windows_.erase(*it);
        it = order_.erase(it);
    }
    // The system lists the newest first: those new to this look are told oldest first.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        const std::wstring caption = CaptionOf(*it);
        const auto known = windows_.find(*it);
        if (known != windows_.end() && known->second.caption == caption) continue;
        Event event = Stamped(EventKind::Window);
        event.window = *it;
        event.caption = caption;
        if (known == windows_.end()) {
            event.className = ClassOf(*it);
            event.change = "opened";
            windows_[*it] = {event.className, caption};
            order_.push_back(*it);
        } else {
            event.className = known->second.className;
            event.change = "caption";
            known->second.caption = caption;
        }
        tell(event);
    }
}

void ClientView::LookAtMessages(const Tell& tell) {
    const std::vector<HWND> incoming = InstantMessageWindows();
    const std::set<HWND> open(incoming.begin(), incoming.end());
    for (auto it = conversations_.begin(); it != conversations_.end();) {
        it = open.count(it->first) ? std::next(it) : conversations_.erase(it);
    }
    // The windows new to the view first (a wake is mostly for one), oldest first: the
    // client puts each new window in front.
    std::vector<HWND> known;
    for (auto it = incoming.rbegin(); it != incoming.rend(); ++it) {
        auto found = conversations_.find(*it);
        if (found != conversations_.end()) {
            known.push_back(*it);
            continue;
        }
        const Result<std::wstring> sender = InstantMessageSenderOf(*it);
        if (!sender.Done()) continue;  // looked at again by the next look
        LookAtConversation(*it, conversations_.emplace(*it, Conversation{sender.value, 0, -1}).first->second, tell);
    }
    for (HWND window : known) LookAtConversation(window, conversations_[window], tell);
}

void ClientView::LookAtConversation(HWND window, Conversation& conversation, const Tell& tell) {
    // A conversation only grows (the client adds each message at its end): one whose
    // length is what it was when its messages were last taken holds nothing new, and is
    // not read again.
    const Sent length = SendToClientW(FindChild(window, "RICHCNTL"), WM_GETTEXTLENGTH, 0, 0);
    if (length.Done() && length.value == conversation.length) return;
    const Result<std::vector<std::wstring>> messages =
        TakeNewInstantMessages(window, conversation.sender, conversation.taken);
    if (!messages.Done()) return;
    if (length.Done()) conversation.length = length.value;
    for (const std::wstring& message : messages.value) {
        Event event = Stamped(EventKind::Im);
        event.window = window;
        event.sender = conversation.sender;
        event.text = message;
        tell(event);
    }
}

void ClientView::LookAtRoom(const Tell& tell) {
    const HWND room = FindChatRoom().value;  // not done only with no client, looked at above
    if (room != room_) {
        room_ = room;
        lines_.clear();
    }
    if (!room_) return;
    const Result<std::wstring> conversation = ControlText(FindChild(room_, "RICHCNTL"));
    if (!conversation.Done()) return;  // read again by the next look
    std::vector<std::wstring> lines = WholeLines(conversation.value);
    const std::wstring caption = CaptionOf(room_);
    for (std::wstring& line : LinesAfter(lines_, lines)) {
        Event event = Stamped(EventKind::Chat);
        event.window = room_;
        event.caption = caption;
        event.sender = ChatLineSender(line);
        event.text = ChatLineText(line);
        tell(event);
    }
    lines_ = std::move(lines);
}

}  // namespace quenwick::watch_internal
