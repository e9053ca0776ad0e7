// lists.h — inside the mail subsystem: the four mail lists as data, and how one is found.
// The mailbox operations and the clean-up walks share it; callers use mail.h.
#pragma once
#include "mail/mail.h"

namespace quenwick::mail_internal {

// The four mail lists of the client and what tells them apart.
enum class Which { Page1, Page2, Page3, Saved };

struct Located {
    HWND window = nullptr;  // the mailbox or Incoming/Saved Mail window
    HWND list = nullptr;    // its "_AOL_Tree"
};

// The list's window and list as they are now: not done without the client, or when the
// window, its page or its list is missing (what was found is in the value).
Result<Located> Locate(Which which);
// The list's delete icon (the mailbox's 7th "_AOL_Icon", the saved window's 4th);
// nullptr for lists without one, or a window with fewer icons than that.
HWND DeleteIcon(Which which, HWND window);

}  // namespace quenwick::mail_internal
