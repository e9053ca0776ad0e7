// compose.cpp — the client's mail writing windows: Write Mail, the open mail and its
// forward window, and the "Error" window for names the client rejects.
#include "sim/mail.h"

namespace hostsim {

HWND OpenReadMail(const MailItem& mail) {
    ChildInfo info{L"open mail", mail.sender, nullptr};
    HWND window = CreateChild(info, 460, 320);
    if (!window) return nullptr;
    HWND text = CreateRichText(window, 8, 8, 430, 220, true);
    ::SetWindowTextW(text, mail.body.c_str());
    CreateIconRow(window, 10, 8, 240);
    FinishChild(window, mail.subject);
    Log(L"opened mail " + mail.subject);
    return window;
}

void RegisterComposeFamily() {}

}  // namespace hostsim
