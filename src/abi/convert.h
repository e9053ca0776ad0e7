// convert.h — what an export does around its C++ operation: texts in from UTF-16 C
// strings, by-reference texts written back only when they fit, text results handed out
// whole or not at all, and no C++ exception ever crossing into the caller.
#pragma once
#include "abi/table.h"
#include "base/unicode.h"
#include "host/operation.h"
#include "host/outcome.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <deque>
#include <optional>
#include <string>
#include <type_traits>

namespace quenwick::abi {

inline std::int32_t AbiVersion() { return 1; }  // raised by a change that breaks a caller

// Stands in for the result of an operation that gives none.
struct Nothing {};

// Calls f with the arguments; a void operation gives Nothing.
template <class F, class... A>
auto Invoke(F f, A&&... args) {
    if constexpr (std::is_void_v<decltype(f(static_cast<A&&>(args)...))>) {
        f(static_cast<A&&>(args)...);
        return Nothing{};
    } else {
        return f(static_cast<A&&>(args)...);
    }
}

// Writes text and a NUL into out when they fit in capacity characters; gives the
// length either way. Nothing is written into a buffer too small (or NULL).
std::int32_t HandOut(const std::wstring& text, wchar_t* out, std::int32_t capacity);
// The last result of this thread's that did not fit its buffer, whole, taken once: how
// the runner and the server, which link the exports in, get a long result without
// running the operation a second time (which, for one on the client, would act twice).
void KeepUnfit(const std::wstring& text);
std::wstring TakeUnfit();

// A text that goes to the client as it stands (a message, a room's name, a keyword), and
// a screen name, which must not be empty too: refused before the operation runs, and
// before anything reaches the client, when the client could not be given it exactly.
enum class ToClient { Text, Name };
// Why an argument may not go to the client: a character the ANSI code page cannot carry
// exactly (no best fit), or an empty screen name.
struct Unfit {
    std::string reason;     // "holds U+015C at character 1, ..." or "is empty, ...", UTF-8
    std::string character;  // "U+015C"; "" for an empty name
    std::int32_t position = 0;  // the character's place, counted from 1 (a pair is one)
};
// Nothing when the text may go to the client.
std::optional<Unfit> UnfitForClient(const std::wstring& text, ToClient rule);
// Thrown by an export's argument refused, before its operation is called: the export
// sets ERROR_INVALID_PARAMETER, and QuenwickLastOutcome says why.
struct ArgumentRefused {
    std::string parameter;
    Unfit unfit;
};

// One call of an export: holds the by-reference texts while the operation runs.
class Call {
public:
    // A text given: NULL counts as the empty text.
    static std::wstring In(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }
    // A text that goes to the client: refused (ArgumentRefused) when it cannot.
    static std::wstring ToClientText(const wchar_t* text, const char* parameter, ToClient rule) {
        std::wstring given = In(text);
        if (std::optional<Unfit> unfit = UnfitForClient(given, rule)) throw ArgumentRefused{parameter, *unfit};
        return given;
    }
    // A by-reference text: read up to its NUL but never past its capacity, since the
    // caller's buffer is all we may touch; NULL (or no capacity) is the empty text.
    std::wstring& Ref(wchar_t* text, std::int32_t capacity) {
        std::wstring value;
        if (text && capacity > 0) value.assign(text, ::wcsnlen(text, static_cast<std::size_t>(capacity)));
        refs_.push_back({text, capacity, std::move(value)});
        return refs_.back().value;
    }
    // After the operation: each by-reference text goes back when it fits. Gives the
    // length of the first, the result of an operation that leaves its result there.
    std::int32_t WriteBack() {
        std::int32_t length = 0;
        for (auto it = refs_.rbegin(); it != refs_.rend(); ++it) {
            length = HandOut(it->value, it->buffer, it->capacity);
            if (length >= it->capacity) KeepUnfit(it->value);
        }
        return length;
    }

private:
    struct Slot {
        wchar_t* buffer;
        std::int32_t capacity;
        std::wstring value;
    };
    std::deque<Slot> refs_;
};

// The library's last-error code for an outcome: 0 when done, else bit 29 and the reason.
inline DWORD OutcomeCode(const Outcome& outcome) {
    return outcome.Done() ? 0 : 0x20000000u | static_cast<DWORD>(outcome.Reason());
}

// Runs an export's body in the process's turn for one operation (a call from inside a
// wait of this thread's own is refused, Busy, and does nothing), then reports its
// outcome: the thread's last outcome and last error are set once the turn is given
// back, so nothing after can change them. On a C++ exception (memory, mostly) the
// caller gets the answer for "nothing found", 0 or an empty text, its texts stay as
// they were, and the outcome says the step could not be finished.
template <class R, class F>
R Export(F body) noexcept {
    R result{};
    DWORD code = 0;
    {
        OperationTurn turn;
        if (!turn.Taken()) {
            code = OutcomeCode(turn.Taken());
        } else {
            Outcome outcome;
            bool refusedArgument = false;
            try {
                result = body(outcome);
            } catch (const ArgumentRefused& refused) {
                // Nothing of the operation ran: its argument was refused first.
                outcome = Outcome::StoppedAt(L"the argument " + FromUtf8(refused.parameter),
                                             FromUtf8(refused.parameter + " " + refused.unfit.reason));
                refusedArgument = true;
                result = R{};
            } catch (...) {
                outcome = Outcome::StoppedAt(L"the library's own work", L"it ran out of memory");
                result = R{};
            }
            code = refusedArgument ? ERROR_INVALID_PARAMETER : OutcomeCode(outcome);
            turn.Tell(outcome);
        }
    }
    ::SetLastError(code);
    return result;
}

// The operation's result in the export's C type, by the table's result kind; a result
// given with its outcome tells it, and one without is done (the text, file and form
// operations).
inline Nothing FinishQwVoid(Call& call, Outcome&, Nothing) {
    call.WriteBack();
    return {};
}
inline Nothing FinishQwVoid(Call& call, Outcome& outcome, const Outcome& given) {
    outcome = given;
    call.WriteBack();
    return {};
}
// An operation whose C++ result tells its C++ callers more (SendInstantMessage, whether
// the client took its press) gives nothing through the DLL but its outcome.
template <class T>
Nothing FinishQwVoid(Call& call, Outcome& outcome, const Result<T>& given) {
    return FinishQwVoid(call, outcome, given.outcome);
}
template <class T>
std::int32_t FinishQwNumber(Call& call, Outcome&, T value) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t), "a whole number");
    call.WriteBack();
    return static_cast<std::int32_t>(value);
}
template <class T>
std::int32_t FinishQwNumber(Call& call, Outcome& outcome, const Result<T>& given) {
    outcome = given.outcome;
    return FinishQwNumber(call, outcome, given.value);
}
inline std::int32_t FinishQwTruth(Call& call, Outcome&, bool value) {
    call.WriteBack();
    return value ? 1 : 0;
}
inline std::int32_t FinishQwTruth(Call& call, Outcome& outcome, const Result<bool>& given) {
    outcome = given.outcome;
    return FinishQwTruth(call, outcome, given.value);
}
inline HWND FinishQwWindow(Call& call, Outcome&, HWND value) {
    call.WriteBack();
    return value;
}
inline HWND FinishQwWindow(Call& call, Outcome& outcome, const Result<HWND>& given) {
    outcome = given.outcome;
    return FinishQwWindow(call, outcome, given.value);
}
inline std::int32_t FinishQwText(Call& call, Outcome&, const std::wstring& value, wchar_t* out,
                                 std::int32_t capacity) {
    call.WriteBack();
    const std::int32_t length = HandOut(value, out, capacity);
    if (length >= capacity) KeepUnfit(value);
    return length;
}
inline std::int32_t FinishQwText(Call& call, Outcome& outcome, const Result<std::wstring>& given,
                                 wchar_t* out, std::int32_t capacity) {
    outcome = given.outcome;
    return FinishQwText(call, outcome, given.value, out, capacity);
}
// The result is the text left in the caller's by-reference text.
inline std::int32_t FinishQwLeft(Call& call, Outcome&, const std::wstring&) { return call.WriteBack(); }

// The C type an export's body gives: void's stand-in is Nothing.
template <class R>
struct BodyType { using type = R; };
template <>
struct BodyType<void> { using type = Nothing; };

}  // namespace quenwick::abi

// ---- The export's body, per parameter kind (each brings its own leading comma) ---
#define QW_DROP(i)
#define QW_ARG_QwNone QW_DROP
#define QW_ARG_QwNumber(n) , n QW_DROP
#define QW_ARG_QwTruth(b) , (b) != 0 QW_DROP
#define QW_ARG_QwWindow(w) , w QW_DROP
#define QW_ARG_QwText(s) , quenwick::abi::Call::In(s) QW_DROP
#define QW_ARG_QwSent(s) , quenwick::abi::Call::ToClientText(s, #s, quenwick::abi::ToClient::Text) QW_DROP
#define QW_ARG_QwName(s) , quenwick::abi::Call::ToClientText(s, #s, quenwick::abi::ToClient::Name) QW_DROP
#define QW_ARG_QwRef(s) , call_.Ref(s, s##Capacity) QW_DROP
#define QW_ARG_QwOut QW_DROP

#define QW_EXTRA_QwVoid
#define QW_EXTRA_QwNumber
#define QW_EXTRA_QwTruth
#define QW_EXTRA_QwWindow
#define QW_EXTRA_QwText , out, capacity
#define QW_EXTRA_QwLeft

// Defines one export: takes the turn, converts its C arguments, calls the C++ operation,
// hands out its result and reports its outcome.
#define QW_DEFINE(name, result, call, ...)                                                  \
    extern "C" QW_CTYPE_##result WINAPI name(QW_LIST(QW_SIG_, __VA_ARGS__)) {                \
        using Body_ = quenwick::abi::BodyType<QW_CTYPE_##result>::type;                      \
        auto given_ = quenwick::abi::Export<Body_>([&](quenwick::Outcome& outcome_) {        \
            quenwick::abi::Call call_;                                                       \
            return quenwick::abi::Finish##result(                                            \
                call_, outcome_, quenwick::abi::Invoke(call QW_EACH(QW_ARG_, __VA_ARGS__))   \
                                     QW_EXTRA_##result);                                     \
        });                                                                                  \
        return static_cast<QW_CTYPE_##result>(given_);                                       \
    }
