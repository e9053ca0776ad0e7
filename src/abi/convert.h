// convert.h — what a call of an operation does around its C++ operation: texts in from
// UTF-16 C strings, by-reference texts written back only when they fit, text results
// handed out whole or not at all, and no C++ exception ever crossing into the caller.
// Each operation is one C++ call, invoked::NAME, that gives its result, its outcome and
// its text whole together (Invoked); the DLL's export is a thin wrapper over it, and the
// runner and the server call it through the catalog.
#pragma once
#include "abi/table.h"
#include "base/unicode.h"
#include "host/lookups.h"  // ChildWindow
#include "host/loop.h"     // MonotonicSeconds
#include "host/operation.h"
#include "host/outcome.h"
#include "host/trace.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace quenwick::abi {

inline std::int32_t AbiVersion() { return 1; }  // raised by a change that breaks a caller

// A list's entries as one text: each escaped (a backslash as "\\", a line break as "\n" or
// "\r", a tab as "\t"), each followed by a line break, so an entry is one line whatever it
// holds; and an entry back from its escaped form.
std::wstring EscapedEntry(const std::wstring& entry);
std::wstring UnescapedEntry(const std::wstring& escaped);
std::wstring JoinedEntries(const std::vector<std::wstring>& entries);

// Stands in for the result of an operation that gives none.
struct Nothing {};

// Calls f with the arguments; a void operation gives Nothing.
template <class F, class... A>
auto Apply(F f, A&&... args) {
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

// One call of an operation: holds the by-reference texts while the operation runs, and
// the text its caller is given whole.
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
        for (auto it = refs_.rbegin(); it != refs_.rend(); ++it) length = HandOut(it->value, it->buffer, it->capacity);
        return length;
    }
    // The text result whole: handed out when it fits the caller's buffer, kept here
    // either way. Gives its length.
    std::int32_t HandOutText(std::wstring text, wchar_t* out, std::int32_t capacity) {
        text_ = std::move(text);
        return HandOut(text_, out, capacity);
    }
    // The first by-reference text, whole, as the text result (after WriteBack).
    void KeepLeft() {
        if (!refs_.empty()) text_ = std::move(refs_.front().value);
    }
    std::wstring TakeText() { return std::move(text_); }

private:
    struct Slot {
        wchar_t* buffer;
        std::int32_t capacity;
        std::wstring value;
    };
    std::deque<Slot> refs_;
    std::wstring text_;
};

// What one call of an operation gave: its result in the export's C type, its outcome,
// the last error that goes with them, and a text result (or the text it left by
// reference) whole, whether or not it fitted the caller's buffer.
template <class R>
struct Invoked {
    R value{};
    Outcome outcome;
    DWORD code = 0;
    std::wstring text;
};

// The library's last-error code for an outcome: 0 when done, else bit 29 and the reason.
inline DWORD OutcomeCode(const Outcome& outcome) {
    return outcome.Done() ? 0 : 0x20000000u | static_cast<DWORD>(outcome.Reason());
}

// The arguments of a call as the trace shows them, "name=value" each.
inline std::string TraceArgument(const char* name, std::int32_t number) {
    return std::string(name) + "=" + std::to_string(number);
}
inline std::string TraceArgument(const char* name, HWND window) { return std::string(name) + "=" + TracedWindow(window); }
inline std::string TraceArgument(const char* name, const wchar_t* text) {
    return std::string(name) + "=\"" + ToUtf8(Call::In(text)) + "\"";
}
inline std::string TraceArgument(const char* name, const wchar_t* text, std::int32_t capacity) {
    return TraceArgument(name, text && capacity > 0 ? std::wstring(text, ::wcsnlen(text, static_cast<std::size_t>(capacity))).c_str() : L"");
}
inline std::string TracedCall(const char* name, std::initializer_list<std::string> arguments) {
    std::string line = std::string("call ") + name + "(";
    for (const std::string& argument : arguments) line += (line.back() == '(' ? "" : ", ") + argument;
    return line + ")";
}


// Runs an operation's body in the process's turn for one operation (a call from inside
// a wait of this thread's own is refused, Busy, and does nothing); the thread's last
// outcome is set once the turn is given back. On a C++ exception (memory, mostly) the
// caller gets the answer for "nothing found", 0 or an empty text, its texts stay as
// they were, and the outcome says the step could not be finished.
template <class R, class F>
Invoked<R> InvokeUntraced(F body) noexcept {
    Invoked<R> invoked;
    OperationTurn turn;
    if (!turn.Taken()) {
        invoked.outcome = turn.Taken();
        invoked.code = OutcomeCode(invoked.outcome);
        return invoked;
    }
    bool refusedArgument = false;
    try {
        Call call;
        invoked.value = body(call, invoked.outcome);
        invoked.text = call.TakeText();
    } catch (const ArgumentRefused& refused) {
        // Nothing of the operation ran: its argument was refused first.
        invoked.outcome = Outcome::StoppedAt(L"the argument " + FromUtf8(refused.parameter),
                                             FromUtf8(refused.parameter + " " + refused.unfit.reason));
        refusedArgument = true;
        invoked.value = R{};
    } catch (...) {
        invoked.outcome = Outcome::StoppedAt(L"the library's own work", L"it ran out of memory");
        invoked.value = R{};
    }
    invoked.code = refusedArgument ? ERROR_INVALID_PARAMETER : OutcomeCode(invoked.outcome);
    turn.Tell(invoked.outcome);
    return invoked;
}

// The same, the call and its outcome traced when the trace is on: `traced` makes the
// call's line ("call NAME(arguments)"), asked only then.
template <class R, class T, class F>
Invoked<R> InvokeBody(const char* name, T traced, F body) noexcept {
    if (!Tracing()) return InvokeUntraced<R>(body);
    try {
        Trace(traced());
    } catch (...) {
    }
    const double start = MonotonicSeconds();
    Invoked<R> invoked = InvokeUntraced<R>(body);
    try {
        Trace(std::string(name) + (invoked.outcome.Done() ? " done" : " not done: " + ToUtf8(invoked.outcome.Sentence())) +
              " (" + std::to_string(static_cast<long long>((MonotonicSeconds() - start) * 1000)) + " ms)");
    } catch (...) {
    }
    return invoked;
}

// What an export gives its C caller of a call: the result, with the thread's last error
// set last, once the turn is given back and the call's texts are freed, so nothing after
// can change it.
template <class R>
R Exported(Invoked<R>&& invoked) noexcept {
    const R value = invoked.value;
    const DWORD code = invoked.code;
    { const Invoked<R> freed = std::move(invoked); }
    ::SetLastError(code);
    return value;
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
inline std::int32_t FinishQwText(Call& call, Outcome&, std::wstring value, wchar_t* out, std::int32_t capacity) {
    call.WriteBack();
    return call.HandOutText(std::move(value), out, capacity);
}
inline std::int32_t FinishQwText(Call& call, Outcome& outcome, Result<std::wstring> given, wchar_t* out,
                                 std::int32_t capacity) {
    outcome = given.outcome;
    return FinishQwText(call, outcome, std::move(given.value), out, capacity);
}
// A list, one entry a line, each escaped (EscapedEntry), as the text result.
inline std::int32_t FinishQwLines(Call& call, Outcome& outcome, Result<std::vector<std::wstring>> given,
                                  wchar_t* out, std::int32_t capacity) {
    outcome = given.outcome;
    call.WriteBack();
    return call.HandOutText(JoinedEntries(given.value), out, capacity);
}
// Child windows, "window<TAB>class<TAB>caption<TAB>visible" a line, as the text result.
inline std::int32_t FinishQwChildren(Call& call, Outcome& outcome, const Result<std::vector<ChildWindow>>& given,
                                     wchar_t* out, std::int32_t capacity) {
    outcome = given.outcome;
    call.WriteBack();
    std::wstring text;
    for (const ChildWindow& child : given.value) {
        text += std::to_wstring(reinterpret_cast<std::uintptr_t>(child.window)) + L"\t" + EscapedEntry(child.className) +
                L"\t" + EscapedEntry(child.caption) + L"\t" + (child.visible ? L"1" : L"0") + L"\n";
    }
    return call.HandOutText(std::move(text), out, capacity);
}
// The result is the text left in the caller's by-reference text.
inline std::int32_t FinishQwLeft(Call& call, Outcome&, const std::wstring&) {
    const std::int32_t length = call.WriteBack();
    call.KeepLeft();
    return length;
}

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
#define QW_EXTRA_QwLines , out, capacity
#define QW_EXTRA_QwChildren , out, capacity

// The arguments as the trace shows them (a text result's buffer is no argument).
#define QW_TARG_QwNone
#define QW_TARG_QwNumber(n) quenwick::abi::TraceArgument(#n, n)
#define QW_TARG_QwTruth(b) quenwick::abi::TraceArgument(#b, b)
#define QW_TARG_QwWindow(w) quenwick::abi::TraceArgument(#w, w)
#define QW_TARG_QwText(s) quenwick::abi::TraceArgument(#s, s)
#define QW_TARG_QwSent(s) quenwick::abi::TraceArgument(#s, s)
#define QW_TARG_QwName(s) quenwick::abi::TraceArgument(#s, s)
#define QW_TARG_QwRef(s) quenwick::abi::TraceArgument(#s, s, s##Capacity)
#define QW_TARG_QwOut

// The C++ call's arguments passed on by the export, by name.
#define QW_FWD_QwNone
#define QW_FWD_QwNumber(n) n
#define QW_FWD_QwTruth(b) b
#define QW_FWD_QwWindow(w) w
#define QW_FWD_QwText(s) s
#define QW_FWD_QwSent(s) s
#define QW_FWD_QwName(s) s
#define QW_FWD_QwRef(s) s, s##Capacity
#define QW_FWD_QwOut out, capacity

// The C++ call of one operation, invoked::NAME, declared.
#define QW_INVOKED_TYPE(result) quenwick::abi::Invoked<quenwick::abi::BodyType<QW_CTYPE_##result>::type>
#define QW_DECLARE_INVOKED(name, result, call, ...) \
    namespace quenwick::abi::invoked { QW_INVOKED_TYPE(result) name(QW_LIST(QW_SIG_, __VA_ARGS__)); }

#define QW_OP QW_DECLARE_INVOKED
#include "abi/operations.inc"
#undef QW_OP

// Defines one operation's C++ call (it takes the turn, converts the C arguments, calls
// the C++ operation and hands out its result) and its export over it.
#define QW_DEFINE(name, result, call, ...)                                                      \
    namespace quenwick::abi::invoked {                                                         \
    QW_INVOKED_TYPE(result) name(QW_LIST(QW_SIG_, __VA_ARGS__)) {                               \
        return quenwick::abi::InvokeBody<quenwick::abi::BodyType<QW_CTYPE_##result>::type>(     \
            #name, [&] { return quenwick::abi::TracedCall(#name, {QW_LIST(QW_TARG_, __VA_ARGS__)}); }, \
            [&](quenwick::abi::Call& call_, quenwick::Outcome& outcome_) {                     \
                return quenwick::abi::Finish##result(                                          \
                    call_, outcome_, quenwick::abi::Apply(call QW_EACH(QW_ARG_, __VA_ARGS__))  \
                                         QW_EXTRA_##result);                                   \
            });                                                                                \
    }                                                                                          \
    }                                                                                          \
    extern "C" QW_CTYPE_##result WINAPI name(QW_LIST(QW_SIG_, __VA_ARGS__)) {                  \
        return static_cast<QW_CTYPE_##result>(                                                 \
            quenwick::abi::Exported(quenwick::abi::invoked::name(QW_LIST(QW_FWD_, __VA_ARGS__)))); \
    }
