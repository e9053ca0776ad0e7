// detail.h — look-ups the mail operations share among themselves.
#pragma once
#include "host/host.h"

#include <string>
#include <vector>

namespace quenwick::mail_internal {

// The mail error window: the client's MDI "AOL Child" captioned "Error"; or nullptr.
HWND MailErrorWindow();
// The mail error window in an MDI client already looked up.
HWND MailErrorWindowIn(HWND mdi);
// Every mail error window open there, and the first one not among `before`: the error
// window a step's own mail brought, never one open before it.
std::vector<HWND> MailErrorWindowsIn(HWND mdi);
HWND NewMailErrorWindowIn(HWND mdi, const std::vector<HWND>& before);
// Every Write Mail window ("AOL Child" captioned "Write Mail") open in an MDI client,
// in child order.
std::vector<HWND> WriteMailWindowsIn(HWND mdi);
// SendMail, telling in *opened the Write Mail window it wrote into (nullptr when none
// opened).
Outcome WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                  const std::wstring& message, HWND* opened);

}  // namespace quenwick::mail_internal
