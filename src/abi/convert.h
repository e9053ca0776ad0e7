// convert.h — what an export does around its C++ operation: texts in from UTF-16 C
// strings, by-reference texts written back only when they fit, text results handed out
// whole or not at all, and no C++ exception ever crossing into the caller.
#pragma once
#include "abi/table.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <deque>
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

// One call of an export: holds the by-reference texts while the operation runs.
class Call {
public:
    // A text given: NULL counts as the empty text.
    static std::wstring In(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }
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

// Runs an export's body; on a C++ exception (memory, mostly) the caller gets the
// answer for "nothing found", 0 or an empty text, and its texts stay as they were.
template <class R, class F>
R Guarded(F body) noexcept {
    try {
        return body();
    } catch (...) {
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

// The operation's result in the export's C type, by the table's result kind.
inline void FinishQwVoid(Call& call, Nothing) { call.WriteBack(); }
// An acting operation tells its C++ callers whether the client took every step; the
// export gives nothing, as it gives for no client.
inline void FinishQwVoid(Call& call, bool) { call.WriteBack(); }
template <class T>
std::int32_t FinishQwNumber(Call& call, T value) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t), "a whole number");
    call.WriteBack();
    return static_cast<std::int32_t>(value);
}
inline std::int32_t FinishQwTruth(Call& call, bool value) {
    call.WriteBack();
    return value ? 1 : 0;
}
inline HWND FinishQwWindow(Call& call, HWND value) {
    call.WriteBack();
    return value;
}
inline std::int32_t FinishQwText(Call& call, const std::wstring& value, wchar_t* out,
                                 std::int32_t capacity) {
    call.WriteBack();
    return HandOut(value, out, capacity);
}
// The result is the text left in the caller's by-reference text.
inline std::int32_t FinishQwLeft(Call& call, const std::wstring&) { return call.WriteBack(); }

}  // namespace quenwick::abi

// ---- The export's body, per parameter kind (each brings its own leading comma) ---
#define QW_DROP(i)
#define QW_ARG_QwNone QW_DROP
#define QW_ARG_QwNumber(n) , n QW_DROP
#define QW_ARG_QwTruth(b) , (b) != 0 QW_DROP
#define QW_ARG_QwWindow(w) , w QW_DROP
#define QW_ARG_QwText(s) , quenwick::abi::Call::In(s) QW_DROP
#define QW_ARG_QwRef(s) , call_.Ref(s, s##Capacity) QW_DROP
#define QW_ARG_QwOut QW_DROP

#define QW_EXTRA_QwVoid
#define QW_EXTRA_QwNumber
#define QW_EXTRA_QwTruth
#define QW_EXTRA_QwWindow
#define QW_EXTRA_QwText , out, capacity
#define QW_EXTRA_QwLeft

// Defines one export: converts its C arguments, calls the C++ operation, hands out
// its result.
#define QW_DEFINE(name, result, call, ...)                                                 \
    extern "C" QW_CTYPE_##result WINAPI name(QW_LIST(QW_SIG_, __VA_ARGS__)) {               \
        return quenwick::abi::Guarded<QW_CTYPE_##result>([&] {                              \
            quenwick::abi::Call call_;                                                      \
            return quenwick::abi::Finish##result(                                           \
                call_, quenwick::abi::Invoke(call QW_EACH(QW_ARG_, __VA_ARGS__))            \
                           QW_EXTRA_##result);                                              \
        });                                                                                 \
    }
