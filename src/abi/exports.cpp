// exports.cpp — every operation of operations.inc as an export of quenwick.dll.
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

namespace quenwick::abi {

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
