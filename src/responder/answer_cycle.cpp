// answer_cycle.cpp — the answering machine's policy: which incoming window is answered
// next, what of it is recorded, whom not to answer (the ignore box, a name the code page
// cannot carry, another answering machine), and the records the user may save.
#include "responder/responder.h"

#include "im/im.h"

#include <algorithm>

namespace quenwick {

const wchar_t* const kLogCutMark = L" [...]";
const wchar_t* const kNotAnsweredMark = L"  [not answered: the name does not fit the code page]";
const wchar_t* const kLoopMark = L" (not answered: answered 5 times in a minute)";

// ---- The records --------------------------------------------------------------------------

void AddLogLine(Form1& form, const std::wstring& sender, const std::wstring& message,
                const std::wstring& mark) {
    // The record keeps the whole message; the list shows its line cut, the mark after
    // the cut, and knows its record by the item's data.
    const std::size_t record = form.records.size();
    form.records.push_back({LocalTimeStamp(), sender, message, mark});
    const std::wstring line = sender + L": " + message;
    // The cut never parts the two halves of a character outside the Basic Multilingual Plane.
    std::size_t cut = kMaxLogLine;
    if (line.size() > cut && IsHighSurrogate(line[cut - 1])) --cut;
    const std::wstring shown = (line.size() > kMaxLogLine ? line.substr(0, cut) + kLogCutMark : line) + mark;
    const std::string ansi = ToAnsi(shown);
    // A list that has no room left makes room by letting its oldest lines go, rather
    // than lose the newest one (the records keep them all).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const LRESULT added = ::SendMessageA(form.list1, LB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(ansi.c_str()));
        if (added != LB_ERR && added != LB_ERRSPACE) {
            ::SendMessageA(form.list1, LB_SETITEMDATA, static_cast<WPARAM>(added), static_cast<LPARAM>(record));
            return;
        }
        if (::SendMessageA(form.list1, LB_DELETESTRING, 0, 0) == LB_ERR) return;
    }
}

// ---- Another answering machine ------------------------------------------------------------

bool LoopHeld(Form1& form, const std::wstring& sender) {
    auto it = form.answered.find(sender);
    if (it == form.answered.end() || !it->second.held) return false;
    if (SecondsSince(it->second.heldSince) < kLoopPauseSeconds) return true;
    form.answered.erase(it);  // the pause is over: counted afresh
    return false;
}

void NoteAnswer(Form1& form, const std::wstring& sender) {
    Form1::Answers& answers = form.answered[sender];
    const double now = MonotonicSeconds();
    answers.times.push_back(now);
    while (!answers.times.empty() && SecondsSince(answers.times.front()) > kLoopWindowSeconds) {
        answers.times.pop_front();
    }
    if (answers.times.size() >= static_cast<std::size_t>(kLoopAnswers)) {
        answers.held = true;
        answers.heldSince = now;
        answers.times.clear();
    }
}

// ---- The cycle ------------------------------------------------------------------------------

namespace {

// Brings the record of incoming windows up to date: windows gone are forgotten, and
// windows new to it are numbered by when they were first seen. Those first seen
// together are numbered from the end of the child order, where the earliest of them
// stand (the client puts each new window in front).
void Remember(Form1& form, const std::vector<HWND>& incoming) {
    const std::set<HWND> open(incoming.begin(), incoming.end());
    for (auto it = form.seen.begin(); it != form.seen.end();) {
        it = open.count(it->first) ? std::next(it) : form.seen.erase(it);
    }
    for (auto it = form.done.begin(); it != form.done.end();) {
        it = open.count(*it) ? std::next(it) : form.done.erase(it);
    }
    for (auto it = incoming.rbegin(); it != incoming.rend(); ++it) {
        if (!form.seen.count(*it)) form.seen[*it].order = form.nextOrder++;
    }
}

HWND OldestWaiting(const Form1& form) {
    HWND oldest = nullptr;
    std::uint64_t order = 0;
    for (const auto& entry : form.seen) {
        if (form.done.count(entry.first)) continue;
        if (!oldest || entry.second.order < order) {
            oldest = entry.first;
            order = entry.second.order;
        }
    }
    return oldest;
}

// Adds to the log the sender's messages of the window not recorded yet, in order, each
// once; false when the client did not answer the read (nothing is recorded then).
bool RecordNewMessages(Form1& form, HWND incoming, const std::wstring& sender,
                       const std::wstring& mark) {
    const Result<std::vector<std::wstring>> messages =
        TakeNewInstantMessages(incoming, sender, form.seen[incoming].recorded);
    if (!messages.Done()) return false;
    for (const std::wstring& message : messages.value) AddLogLine(form, sender, message, mark);
    return true;
}

// Windows done with whose close is still pending (a slow or refusing client) may get more
// messages meanwhile: they are recorded, not answered.
void CatchUp(Form1& form) {
    for (HWND window : form.done) {
        const Form1::Seen& seen = form.seen[window];
        if (seen.logs) RecordNewMessages(form, window, seen.sender, seen.mark);
    }
}

}  // namespace

void AnswerCycle(Form1& form) {
    // The cycle runs its operations as every caller of the library does: in a turn, with
    // its bound as its time limit, ended by Stop and by the window's end (each cancels the
    // operation under way) and by the program's end; a window not answered then is tried
    // again by a later cycle.
    CallerScope scope;
    scope.Limit(static_cast<std::int32_t>(kCycleBoundSeconds * 1000));
    OperationTurn turn;
    if (!turn.Taken()) return;
    Remember(form, InstantMessageWindows());
    CatchUp(form);
    HWND incoming = OldestWaiting(form);
    if (!incoming) return;


    // Everything is read from the window found: one reply, and each message logged
    // once, to that sender, whatever the client opens in between.
    const Result<std::wstring> read = InstantMessageSenderOf(incoming);
    if (!read.Done()) return;  // a hung or vanished client: the window is tried again later
    const std::wstring& sender = read.value;
    // The ignore box's name is compared exactly, case and all. The form's own boxes are
    // read on its own thread, and answer while the form is there (the cycle ends with it).
    const bool ignored = SameName(sender, ControlText(form.text2).value, NameRule::Exact);
    // A name the code page cannot carry would reach another member once typed into the
    // keyword box ("\u015Cam" is not "Sam"): it is logged, marked, and not answered.
    const bool answerable = SurvivesAnsi(sender);
    // A sender answered too often of late is another answering machine answering ours.
    const bool held = answerable && LoopHeld(form, sender);
    Form1::Seen& seen = form.seen[incoming];
    seen.sender = sender;
    seen.logs = !ignored || !answerable;
    seen.mark = !answerable ? kNotAnsweredMark : held ? kLoopMark : L"";
    if (seen.logs && !RecordNewMessages(form, incoming, sender, seen.mark)) {
        return;  // a hung or vanished client: nothing is logged yet
    }
    if (!answerable) {
        form.done.insert(incoming);
        return;
    }
    if (!held) {
        const std::wstring reply = ControlText(ignored ? form.text3 : form.text1).value;  // the form's own
        // A send given up before the client took its press is tried again by a later
        // cycle; one given up after it is not: the client has the reply, and sending it
        // again would answer twice.
        const Result<bool> sent = SendInstantMessage(sender, reply);
        if (!sent.Done() && !sent.value) return;
        NoteAnswer(form, sender);
    }

    // The window answered (or held) is the one closed, and is not answered again while
    // its close is pending, however long the client takes or if it refuses. What the
    // sender wrote meanwhile is recorded first (a later cycle's catch-up records it when
    // the cycle has been stopped). The close is the cycle's clean-up, made after a Stop
    // or its bound too: the reply has gone.
    form.done.insert(incoming);
    if (!QuitRequested()) Pause(0).Ignore();
    if (seen.logs) RecordNewMessages(form, incoming, sender, seen.mark);
    CloseOwnWindow(incoming);
}

}  // namespace quenwick
