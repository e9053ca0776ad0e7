// abi_reference.cpp — the C++ API behind abi_reference.h.
#include "abi_reference.h"

#include "abi/convert.h"
#include "account/account.h"
#include "chat/chat.h"
#include "files/files.h"
#include "forms/forms.h"
#include "host/host.h"
#include "im/im.h"
#include "mail/mail.h"
#include "text/text.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

using OneText = std::wstring (*)(std::wstring&);

// The table's operations of the shape std::wstring(std::wstring&); nullptr for the rest.
OneText Shape(OneText operation) { return operation; }
// A plain function wins over a template when both match exactly, so this one catches only the
// operations of another signature.
template <class F>
OneText Shape(F) { return nullptr; }

// Built on the first call and kept until the program ends, so iterators and pointers taken from it
// stay good between calls.
const std::map<std::string, OneText>& OneTextOperations() {
    static const std::map<std::string, OneText> operations = [] {
        std::map<std::string, OneText> all;
#define QW_OP(name, result, call, ...) all[#name] = Shape(call);
#include "abi/operations.inc"
#undef QW_OP
        // erase gives the iterator after the removed entry, so the walk never steps from a dead
        // one. Once it is done, being in the map means having the one-text shape.
        for (auto it = all.begin(); it != all.end();) it = it->second ? std::next(it) : all.erase(it);
        return all;
    }();
    return operations;
}

// Building a std::wstring from a null pointer is undefined, so null becomes the empty text here.
std::wstring W(const wchar_t* text) { return text ? text : L""; }

}  // namespace

extern "C" int ReferenceTakesOneText(const char* name) { return OneTextOperations().count(name) != 0; }

extern "C" int32_t Reference(const char* name, const wchar_t* text, const wchar_t* a,
                             const wchar_t* b, int32_t n, wchar_t* out, int32_t capacity) {
    std::wstring t = W(text), result;
    const std::string op = name;
    if (auto it = OneTextOperations().find(op); it != OneTextOperations().end()) result = it->second(t);
    else if (op == "ReplaceText") result = quenwick::ReplaceText(t, W(a), W(b));
    else if (op == "SwapTexts") result = quenwick::SwapTexts(t, W(a), W(b));
    else if (op == "LineAt") result = quenwick::LineAt(t, n);
    else if (op == "CharacterAt") result = quenwick::CharacterAt(t, n);
    else if (op == "DoubleCharacters") result = quenwick::DoubleCharacters(t);
    else if (op == "ReverseText") result = quenwick::ReverseText(t);
    else if (op == "DoubleCharactersByLine") result = quenwick::DoubleCharactersByLine(t);
    else if (op == "MirrorText") result = quenwick::MirrorText(t);
    else if (op == "LineCount") return quenwick::LineCount(t);
    else return -1;
    // One place is kept for the terminator, so capacity has to be at least 1. With capacity 4,
    // "hello" gives written = 3 and out holds "hel", while the return value is still 5, which
    // tells the caller that the text was cut.
    const std::size_t written = result.size() < static_cast<std::size_t>(capacity) ? result.size()
                                                                                    : static_cast<std::size_t>(capacity - 1);
    result.copy(out, written);
    // std::wstring::copy writes no terminator of its own.
    out[written] = L'\0';
    return static_cast<std::int32_t>(result.size());
}
