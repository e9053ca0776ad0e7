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
// The mail error windows open there, each with its text, taken before a step that may
// bring one; and the error window the step's own mail brought: a new one, or one open
// before whose text has changed since (a client may show a later error in the window it
// has open). An error window left as it was is never taken for the step's answer.
struct ErrorWindow {
    HWND window;
    std::wstring text;
};
std::vector<ErrorWindow> MailErrorWindowsIn(HWND mdi);
HWND MailErrorWindowSince(HWND mdi, const std::vector<ErrorWindow>& before);
// Every Write Mail window ("AOL Child" captioned "Write Mail") open in an MDI client,
// in child order.
std::vector<HWND> WriteMailWindowsIn(HWND mdi);
// How long a mail window the operation closes is given to go (the client's question
// about it answered).
constexpr double kGoneBoundSeconds = 5.0;
// Closes a mail being written (a Write Mail or forward window) and answers the client's
// question about it with "No", so the mail is thrown away; clean-up, made after a cancel
// or a time limit too (host/opened.h). Only a question that came for this close is
// answered; one that never comes ends the wait within kGoneBoundSeconds.
void DiscardWriteMail(HWND writeMail);
// The error text of a mail error window, or "" (its first "_AOL_View").
std::wstring ErrorTextOf(HWND window);
// SendMail's steps up to its send press, telling in *opened the Write Mail window it
// wrote into (nullptr when none opened). The window is left for the caller: open, or
// gone once the client sent it.
Outcome WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                     const std::wstring& message, HWND* opened);

}  // namespace quenwick::mail_internal
