// detail.h — look-ups the mail operations share among themselves.
#pragma once
#include "host/host.h"

namespace quenwick::detail {

// The mail error window: the client's MDI "AOL Child" captioned "Error"; or nullptr.
HWND MailErrorWindow();
// The mail error window and the Write Mail window ("AOL Child" captioned "Write Mail")
// in an MDI client already looked up.
HWND MailErrorWindowIn(HWND mdi);
HWND WriteMailWindowIn(HWND mdi);

}  // namespace quenwick::detail
