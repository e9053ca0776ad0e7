// im.cpp — instant-message access.
#include "im/im.h"
#include "detail.h"

#include <algorithm>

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

bool IsIncomingWindow(HWND window) { return IsIncomingCaption(CaptionOf(window)); }

}  // namespace

std::vector<HWND> InstantMessageWindows() {
    std::vector<HWND> windows = MdiChildren(ClientMdi());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](HWND w) { return !IsIncomingWindow(w); }),
                  windows.end());
    return windows;
}

Result<HWND> FindInstantMessage() {
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), IsIncomingWindow));
}

namespace {

// The first incoming IM window, for the operations that read it; not done with none.
Result<HWND> IncomingWindow() {
    const Result<HWND> found = FindInstantMessage();
    if (found.Done() && !found.value) {
        return Outcome::StoppedAt(L"the incoming instant message", L"none is open");
    }
    return found;
}

template <class T, class Read>
Result<T> OfIncoming(Read read) {
    const Result<HWND> window = IncomingWindow();
    if (!window.Done()) return window.outcome;
    return read(window.value);
}

}  // namespace

namespace im_internal {

bool IsSendWindow(HWND window) { return HasCaption(window, L"Send Instant Message", CaptionCase::Blind); }

Outcome OpenSendWindow(OpenedWindow& opened, const std::wstring& screenName, int icon, SendWindow& found) {
    found = {};
    if (Outcome typed = OpenKeyword(kSendInstantMessageLink + screenName); !typed) return typed;
    SendWindow seen;
    const Outcome shown = opened.WaitWhole([&](HWND w) {
        seen.box = FindChild(w, "RICHCNTL");
        seen.icon = NthChildOrNone(w, "_AOL_Icon", icon);
        return seen.box && seen.icon;
    }, L"the Send Instant Message window");
    if (!shown) return shown.At(L"the Send Instant Message window");
    found = seen;
    return {};
}

}  // namespace im_internal

Result<std::wstring> InstantMessageSender() {
    return OfIncoming<std::wstring>(InstantMessageSenderOf);
}

Result<std::wstring> InstantMessageSenderOf(HWND window) {
    const Result<std::wstring> caption = WindowCaption(window);
    if (!caption.Done()) return caption;
    const std::size_t colon = caption.value.find(L':');
    if (colon == std::wstring::npos) return Given(std::wstring());
    // n − p − 1 characters with p counted from 1: all after the colon and one more.
    // A colon at the very end leaves a count below zero, taken as none.
    const long long count =
        static_cast<long long>(caption.value.size()) - static_cast<long long>(colon) - 2;
    return Given(LastCharacters(caption.value, count));
}

Result<std::wstring> InstantMessageText() { return OfIncoming<std::wstring>(InstantMessageTextOf); }

Result<std::wstring> InstantMessageTextOf(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    HWND conversation = FindChild(window, "RICHCNTL");
    if (!conversation) {
        return Outcome::StoppedAt(L"the conversation", L"the window has no text yet");
    }
    return ControlText(conversation);
}

Result<std::wstring> InstantMessageLastLine() { return OfIncoming<std::wstring>(InstantMessageLastLineOf); }

namespace {

// The last-line rule on one piece of the conversation.
std::wstring MessageOf(const std::wstring& text) {
    const std::size_t tab = text.rfind(L'\t');
    const long long p = tab == std::wstring::npos ? 0 : static_cast<long long>(tab) + 1;
    // Fewer than two characters after the last tab (or a text shorter than two without
    // one) give an empty message rather than a negative count.
    std::wstring message = LastCharacters(text, static_cast<long long>(text.size()) - p - 1);
    if (!message.empty()) message.pop_back();
    return message;
}

// The name a conversation line begins with ("name:" and a tab), or nothing.
bool SpeakerOf(const std::wstring& text, std::size_t lineStart, std::size_t lineEnd,
               std::wstring* speaker) {
    const std::size_t tab = text.find(L'\t', lineStart);
    if (tab == std::wstring::npos || tab >= lineEnd || tab == lineStart ||
        text[tab - 1] != L':') {
        return false;
    }
    *speaker = text.substr(lineStart, tab - 1 - lineStart);
    return true;
}

}  // namespace

Result<std::wstring> InstantMessageLastLineOf(HWND window) {
    const Result<std::wstring> text = InstantMessageTextOf(window);
    if (!text.Done()) return text;
    return Given(MessageOf(text.value));
}

Result<std::vector<std::wstring>> InstantMessageLinesOf(HWND window, const std::wstring& sender) {
    const Result<std::wstring> read = InstantMessageTextOf(window);
    if (!read.Done()) return read.outcome;
    const std::wstring& text = read.value;
    // The conversation cut into its messages: each piece from a line with a speaker up
    // to the next one, its closing line end included.
    struct Piece { std::wstring speaker; std::size_t from, to; };
    std::vector<Piece> pieces;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(L'\r', start);
        end = end == std::wstring::npos ? text.size() : end + 1;
        std::wstring speaker;
        // A line feed after a line's carriage return belongs to the next line's start.
        std::size_t lineStart = start;
        while (lineStart < end && text[lineStart] == L'\n') ++lineStart;
        if (SpeakerOf(text, lineStart, end, &speaker)) {
            pieces.push_back({speaker, lineStart, end});
        } else if (!pieces.empty()) {
            pieces.back().to = end;
        }
        start = end;
    }
    // Each message whole: after its speaker's name, the colon, the tab and the one
    // character after it, up to the line end before the next speaker's line, tabs and
    // line breaks inside it and all.
    const auto whole = [&](const Piece& piece) {
        const std::size_t tab = text.find(L'\t', piece.from);
        const std::size_t begin = std::min(tab + 2, piece.to);
        std::size_t end = piece.to;
        if (end > begin && text[end - 1] == L'\n') --end;
        if (end > begin && text[end - 1] == L'\r') --end;
        return text.substr(begin, end - begin);
    };
    std::vector<std::wstring> messages;
    for (const Piece& piece : pieces) {
        // The speaker is the sender only when the names are the same, case and all.
        if (SameName(piece.speaker, sender, NameRule::Exact)) messages.push_back(whole(piece));
    }
    // Names in the conversation that differ from the caption's (another spelling of the
    // sender): the window's last message; with no speaker's line at all, what
    // InstantMessageLastLine gives.
    if (messages.empty()) messages.push_back(pieces.empty() ? MessageOf(text) : whole(pieces.back()));
    return Given(std::move(messages));
}

Result<std::vector<std::wstring>> TakeNewInstantMessages(HWND window, const std::wstring& sender,
                                                         std::size_t& taken) {
    Result<std::vector<std::wstring>> messages = InstantMessageLinesOf(window, sender);
    if (!messages.Done()) return messages;
    std::vector<std::wstring>& all = messages.value;
    const std::size_t from = std::min(taken, all.size());
    taken = std::max(taken, all.size());
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(from));
    return messages;
}

Result<bool> SendInstantMessage(const std::wstring& screenName, const std::wstring& message) {
    bool pressed = false;
    const auto notSent = [&pressed](Outcome why) { return NotGiven<bool>(std::move(why), pressed); };
    if (Outcome client = ClientPresent(); !client) return notSent(client);

    // The window to fill is one that opens for this link: a Send Instant Message window
    // already open (left by an earlier send, or the user's own) is someone else's. Ours
    // is closed on every way out that is not done.
    OpenedWindow opened(ClientMdi(), im_internal::IsSendWindow);
    im_internal::SendWindow send;
    if (Outcome shown = im_internal::OpenSendWindow(opened, screenName, kSendIcon, send); !shown) return notSent(shown);
    const HWND window = opened.Window(), box = send.box, icon = send.icon;

    // A box open before the press is not the client's answer to it.
    const std::vector<HWND> boxesBefore = ClientBoxes();
    Outcome step = SetControlText(box, message).At(L"the message text");
    if (step) step = SendToClient(icon, WM_LBUTTONDOWN, 0, 0).outcome.At(L"the send press");
    if (!step) return notSent(step);
    // The button comes up on the press's release; a client that took the release has
    // the message, whether or not it is sent before the caller stops.
    const Outcome released = SendToClient(icon, WM_LBUTTONUP, 0, 0).outcome.At(L"the send press");
    pressed = released.Done() || !WindowExists(window);
    // Once the client has the press the window is the client's to finish: closed now, a
    // message still on its way could be lost.
    if (released.Done()) opened.Keep();

    // A box can be found by its caption while the client is still building it; it
    // counts once its button exists, or the key presses would go nowhere and leave the
    // box up.
    BoxButton found;
    if (Outcome outcome = WaitUntil([&] {
            found = FindBoxButton(nullptr, boxesBefore);  // whatever the box says, its first button
            return found.button || !WindowExists(window);
        });
        !outcome) {
        return notSent(outcome.At(L"the client's answer to the send"));
    }
    if (!found.button) {
        opened.Keep();  // the client took the message and closed its window
        return Given(true);
    }
    // The box is the client saying no ("Zed is not currently signed on."): its words are
    // the reason. Posted, as the client's own box is dismissed here: a post never waits
    // on a client busy with its box. Then the window is closed (nothing when it was
    // already gone).
    const std::wstring words = BoxText(found.box);
    const Outcome dismissed = PressBoxButton(found, Delivery::Posted);
    if (WindowExists(window)) quenwick::CloseWindow(window).Ignore();
    opened.Keep();
    if (!dismissed) return notSent(dismissed);
    return notSent(Outcome::RefusedAt(L"the client's answer to the send",
                                      words.empty() ? std::wstring(L"its box gave no words") : words));
}

Outcome ReplyInstantMessage(const std::wstring& reply) {
    const Result<HWND> window = IncomingWindow();
    if (!window.Done()) return window.outcome;
    HWND conversation = FindChild(window.value, "RICHCNTL");
    HWND replyBox = FindChild(window.value, "RICHCNTL", conversation);
    HWND icon = NthChildOrNone(window.value, "_AOL_Icon", kSendIcon);
    // A window still being built (no reply box or no ninth icon yet) is left alone:
    // the reply would be typed into, or the press land on, another control.
    if (!conversation || !replyBox || !icon) {
        return Outcome::StoppedAt(L"the reply box", L"the incoming window is not yet whole");
    }
    // No press on a reply the client did not take: it would send what the box held.
    if (Outcome typed = SetControlText(replyBox, reply).At(L"the reply text"); !typed) return typed;
    YieldToMessageLoop();
    return ClickControl(icon).At(L"the reply's send press");
}

}  // namespace quenwick
