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
// Every Write Mail window ("AOL Child" captioned "Write Mail") open in an MDI client,
// in child order.
std::vector<HWND> WriteMailWindowsIn(HWND mdi);
// SendMail, telling in *opened the Write Mail window it wrote into (nullptr when none
// opened); false when the client did not take every step.
bool WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                  const std::wstring& message, HWND* opened);

}  // namespace quenwick::mail_internal
