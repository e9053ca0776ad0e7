// exports.cpp — every operation of operations.inc as its C++ call and its export of
// quenwick.dll.
//
// <windows.h> declares user32's CloseWindow under the name of the library's own, so it
// is read here with that one renamed, and quenwick.h then declares the library's.
#define CloseWindow User32CloseWindow
#include <windows.h>
#undef CloseWindow
#define QUENWICK_CLOSEWINDOW
#include "quenwick.h"

#include "abi/convert.h"
#include "account/account.h"
#include "chat/chat.h"
#include "files/files.h"
#include "forms/forms.h"
#include "host/host.h"
#include "im/im.h"
#include "mail/mail.h"
#include "text/text.h"

#include "events.h"
#include "base/threads.h"
#include "watch/watch.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace quenwick::abi {

std::optional<Unfit> UnfitForClient(const std::wstring& text, ToClient rule) {
    if (rule == ToClient::Name && text.empty()) {
        return Unfit{"is empty: a screen name is needed, and nothing was sent to the client", "", 0};
    }
    const std::size_t at = FirstNotInAnsi(text);
    if (at == std::wstring::npos) return std::nullopt;
    // The character as a code point, and its place counted in characters from 1 (a pair
    // is one character).
    const std::uint32_t point = PairAt(text.data(), text.size(), at) ? JoinPair(text[at], text[at + 1])
                                                                     : static_cast<std::uint16_t>(text[at]);
    std::int32_t position = 1;
    for (std::size_t i = 0; i < at; i += PairAt(text.data(), text.size(), i) ? 2 : 1) ++position;
    char character[16];
    std::snprintf(character, sizeof character, "U+%04X", static_cast<unsigned>(point));
    return Unfit{std::string("holds ") + character + " at character " + std::to_string(position) +
                     ", which the client's code page (" + std::to_string(::GetACP()) +
                     ") cannot carry exactly: nothing was sent to the client",
                 character, position};
}

std::wstring EscapedEntry(const std::wstring& entry) {
    std::wstring escaped;
    escaped.reserve(entry.size());
    for (const wchar_t c : entry) {
        switch (c) {
            case L'\\': escaped += L"\\\\"; break;
            case L'\n': escaped += L"\\n"; break;
            case L'\r': escaped += L"\\r"; break;
            case L'\t': escaped += L"\\t"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::wstring UnescapedEntry(const std::wstring& escaped) {
    std::wstring entry;
    entry.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != L'\\' || i + 1 == escaped.size()) {
            entry += escaped[i];
            continue;
        }
        const wchar_t next = escaped[++i];
        entry += next == L'n' ? L'\n' : next == L'r' ? L'\r' : next == L't' ? L'\t' : next;
    }
    return entry;
}

std::wstring JoinedEntries(const std::vector<std::wstring>& entries) {
    std::wstring text;
    for (const std::wstring& entry : entries) text += EscapedEntry(entry) + L"\n";
    return text;
}

std::int32_t HandOut(const std::wstring& text, wchar_t* out, std::int32_t capacity) {
    const auto length = static_cast<std::int32_t>(text.size());
    if (out && length < capacity) {
        text.copy(out, text.size());
        out[length] = L'\0';
    }
    return length;
}

}  // namespace quenwick::abi

#define QW_OP QW_DEFINE
#include "abi/operations.inc"
#undef QW_OP

// ---- The library's own calls, beside the operations ------------------------------------
// They are no operations: they take no turn, so they answer while one runs, and they
// leave the thread's last error and last outcome as they were.

extern "C" std::int32_t WINAPI QuenwickLastOutcome(wchar_t* out, std::int32_t capacity) {
    const DWORD kept = ::GetLastError();
    std::int32_t length = 0;
    try {
        length = quenwick::abi::HandOut(quenwick::LastOutcome().Sentence(), out, capacity);
    } catch (...) {
        length = 0;
    }
    ::SetLastError(kept);
    return length;
}

extern "C" void WINAPI QuenwickCancel(void) {
    const DWORD kept = ::GetLastError();
    quenwick::CancelOperation();
    ::SetLastError(kept);
}

extern "C" void WINAPI QuenwickSetTimeLimit(std::int32_t milliseconds) {
    const DWORD kept = ::GetLastError();
    quenwick::SetTimeLimit(milliseconds);
    ::SetLastError(kept);
}

// ---- Watching the client ------------------------------------------------------------------
// Each thread's watch, by its thread: a watch is never ended by a thread's own end (that
// runs under the loader's lock, where the watcher's thread could not be joined), only by
// QuenwickUnwatch or the program's end.

namespace {

struct ThreadWatch {
    std::unique_ptr<quenwick::Watch> watch;
    std::wstring held;  // an event that did not fit its caller's buffer: still the next
};

quenwick::SlimLock g_watchesLock;
std::map<DWORD, ThreadWatch>& ThreadWatches() {
    static auto* watches = new std::map<DWORD, ThreadWatch>();  // let go at the program's end
    return *watches;
}

// The words of a kinds text: apart by spaces or commas.
std::vector<std::string> KindWords(const wchar_t* kinds) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : quenwick::ToUtf8(quenwick::abi::Call::In(kinds)) + " ") {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

}  // namespace

extern "C" std::int32_t WINAPI QuenwickWatch(const wchar_t* kinds) {
    try {
        std::string unknown;
        const std::optional<quenwick::EventKinds> asked = quenwick::abi::KindsNamed(KindWords(kinds), unknown);
        if (!asked) {
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        auto watch = std::make_unique<quenwick::Watch>(*asked);
        std::unique_ptr<quenwick::Watch> earlier;
        {
            quenwick::Locked held(g_watchesLock);
            ThreadWatch& mine = ThreadWatches()[::GetCurrentThreadId()];
            earlier = std::move(mine.watch);
            mine.watch = std::move(watch);
            mine.held.clear();
        }
        ::SetLastError(0);
        return 1;
    } catch (...) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}

extern "C" std::int32_t WINAPI QuenwickNextEvent(std::int32_t timeoutMs, wchar_t* out, std::int32_t capacity) {
    try {
        quenwick::Watch* watch = nullptr;
        std::wstring* held = nullptr;
        {
            quenwick::Locked locked(g_watchesLock);
            auto found = ThreadWatches().find(::GetCurrentThreadId());
            if (found != ThreadWatches().end() && found->second.watch) {
                watch = found->second.watch.get();
                held = &found->second.held;
            }
        }
        if (!watch) {
            ::SetLastError(ERROR_INVALID_STATE);
            return 0;
        }
        if (held->empty()) {
            const quenwick::Result<std::optional<quenwick::Event>> next = watch->Next(timeoutMs);
            if (!next.Done()) {
                ::SetLastError(quenwick::abi::OutcomeCode(next.outcome));
                return 0;
            }
            if (!next.value) {
                ::SetLastError(WAIT_TIMEOUT);
                return 0;
            }
            *held = quenwick::FromUtf8(quenwick::abi::EventJson(*next.value));
        }
        const std::int32_t length = quenwick::abi::HandOut(*held, out, capacity);
        if (length < capacity) held->clear();  // taken whole
        ::SetLastError(0);
        return length;
    } catch (...) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}

extern "C" void WINAPI QuenwickUnwatch(void) {
    const DWORD kept = ::GetLastError();
    std::unique_ptr<quenwick::Watch> ending;
    {
        quenwick::Locked held(g_watchesLock);
        auto found = ThreadWatches().find(::GetCurrentThreadId());
        if (found != ThreadWatches().end()) {
            ending = std::move(found->second.watch);
            ThreadWatches().erase(found);
        }
    }
    ending.reset();
    ::SetLastError(kept);
}
