// outcome.h — whether an operation on the client was done, and if not, why: one value
// that every send, step and wait gives and every operation gives beside its result.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace quenwick {

// Why an operation was not done: one value a line of host/reasons.inc, the one list of
// the reasons (its numbers are the library's own codes; quenwick.h gives them with bit 29
// set, the system's mark for an application's codes: QW_NOT_DONE_NO_CLIENT is 0x20000001).
//   NoClient    no client frame when the operation began
//   ClientHung  the system's own test takes the client as hung: nothing more was given it
//   ClientGone  the client, or the window acted on, went away during the operation
//   Step        a step the client did not take (the step names which)
//   Bound       a bound of the operation's own passed (the detail says which)
//   Cancelled   the caller cancelled it, or the program is ending
//   TimeLimit   the caller's time limit passed
//   Busy        called from inside a wait of an operation of the same thread
//   Refused     the client answered that it would not do it (the detail: its own words)
enum class NotDone : std::uint8_t {
#define QW_REASON(name, number, dll, code, message, constant, exception, words, sentence) name = number,
#include "host/reasons.inc"
#undef QW_REASON
};

class [[nodiscard]] Outcome {
public:
    Outcome() = default;  // done
    // Not done for the reason; `detail` says more where the reason has more to say (the
    // bound, the time limit, why it was cancelled).
    static Outcome Not(NotDone reason, std::wstring detail = {});
    // Not done at a step: the client did not take it, or (with `why`) what it needs is not
    // there ("no chat room is open").
    static Outcome StoppedAt(const std::wstring& step, std::wstring why = {}) {
        return Not(NotDone::Step, std::move(why)).At(step);
    }
    // Refused at a step: the client answered that it would not do it, in `words` (the
    // text of its box or error window).
    static Outcome RefusedAt(const std::wstring& step, std::wstring words) {
        return Not(NotDone::Refused, std::move(words)).At(step);
    }
    bool Done() const { return reason_ == 0; }
    explicit operator bool() const { return Done(); }
    // The reason; only for an outcome not done.
    NotDone Reason() const { return static_cast<NotDone>(reason_); }
    // Where it stopped, in words ("the message text", "the send press"); "" for none.
    const std::wstring& Step() const;
    const std::wstring& Detail() const;
    // The same outcome with its step named, when it is not done and names none yet: each
    // layer names what it was doing, the first name kept.
    Outcome At(const std::wstring& step) const;
    // The reason in words a user understands; "" when done.
    std::wstring Sentence() const;
    // Says that the outcome is not looked at, on purpose: a best-effort step (a clean-up,
    // a dismissal whose failure changes nothing after it). An outcome is otherwise never
    // dropped unread ([[nodiscard]]).
    void Ignore() const {}

private:
    // The words of one not done, shared by its copies: an outcome done holds none, so
    // making, copying and dropping one costs next to nothing (every call has one).
    struct Words {
        std::wstring step;
        std::wstring detail;
    };
    std::uint8_t reason_ = 0;
    std::shared_ptr<const Words> words_;
};

// What an operation gives: its result, and beside it whether it was done. A result not
// done is the operation's empty result (0, false, an empty text, no window). Neither is
// ever dropped unread: an outcome not looked at says so (Ignore).
template <class T>
struct [[nodiscard]] Result {
    T value{};
    Outcome outcome;
    Result() = default;
    Result(T given, Outcome why = {}) : value(std::move(given)), outcome(std::move(why)) {}
    // Not done, from its outcome alone: the operation's empty result beside why.
    Result(Outcome notDone) : outcome(std::move(notDone)) {}
    bool Done() const { return outcome.Done(); }
    // Done, as an Outcome is (never the value: a Result<bool> not done is false here
    // whatever its value would say, and one done is true though its value be false).
    explicit operator bool() const { return Done(); }
    void Ignore() const {}  // not looked at, on purpose (as Outcome::Ignore)
};

template <class T>
Result<T> Given(T value) {
    return Result<T>{std::move(value), Outcome()};
}
template <class T>
Result<T> NotGiven(Outcome outcome, T value = T{}) {
    return Result<T>{std::move(value), std::move(outcome)};
}

}  // namespace quenwick
