// mail.h — the client's mail: the mailbox windows and their lists, writing, sending and
// forwarding mail, the mail error window with the screen-name check, and clean-up of
// the mail lists.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <string>

namespace quenwick {

// ---- Mailbox windows and mail lists ------------------------------------------------


// ---- Writing, sending and forwarding mail --------------------------------------------
// Opens Write Mail from the toolbar, waits until it is ready, fills in recipients,
// subject and message and presses its send icon; does not wait for the client to send.
void SendMail(const std::wstring& recipients, const std::wstring& subject,
              const std::wstring& message);
// Forwards the open mail to the recipients with the message, the subject marked
// "Nuxley - " when asked; presses send about once a second until the forward window
// goes (then closes the open mail) or the mail error window shows (then closes nothing).
void ForwardMail(const std::wstring& recipients, const std::wstring& message, bool markSubject);
HWND FindComposeWindow();  // first "AOL Child" with an "_AOL_Static" "Send Now"; or nullptr
HWND FindOpenMail();       // first one with one "RICHCNTL" and no combo or font box; or nullptr
void CloseMailWindows();   // closes compose windows and open mails until none is left

// ---- The mail error window and the screen-name check ----------------------------------
std::int32_t MailErrorNameCount();           // the error text's lines less 2; 0 with no window
std::wstring MailErrorName(std::int32_t n);  // the n-th rejected name; "" when there is none
// Writes a check mail to "*" and the screen name, reads the error window, throws the
// mail away; true when the error window does not list the name (spaces and case ignored).
bool ScreenNameExists(const std::wstring& screenName);

// ---- Clean-up of the mail lists -------------------------------------------------------


}  // namespace quenwick
