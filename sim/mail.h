// mail.h — what the simulated client's two mail families share: the open-mail window
// (a read mail), which the mailbox lists open and whose icons forward it.
#pragma once
#include "internal.h"

namespace hostsim {

constexpr int kComposeIcons = 14;  // icons of a compose window, unless set otherwise

struct MailItem {
    std::wstring date;
    std::wstring sender;
    std::wstring subject;
    std::wstring body;
};

// Opens an open-mail window for a mail: an "AOL Child" captioned with its subject, one
// "RICHCNTL" with the message, and the open mail's icons.
HWND OpenReadMail(const MailItem& mail);

// Every open mail window ("KIND: CAPTION") and a line for each closing question.
std::vector<std::wstring> MailWindows();
void RegisterComposeCommands();  // the compose family's channel commands (compose_commands.cpp)

void RegisterMailboxFamily();   // the tabbed mailbox and "Incoming/Saved Mail" windows
void RegisterComposeFamily();   // Write Mail, the open mail's forward, the "Error" window

}  // namespace hostsim
