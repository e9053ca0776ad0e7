// compose_commands.cpp — the compose family's channel commands.
#include "mail.h"

namespace hostsim {

namespace {

// Each text goes through Escape before the tabs are put in, so the separators stay as they are.
// The fifth field is there only for a forwarded mail: four fields mean a plain mail, five a
// forwarded one.
std::string MailLine(const SentMail& m) {
    return Escape(m.to) + "\t" + Escape(m.copies) + "\t" + Escape(m.subject) + "\t" +
           Escape(m.message) + (m.forwarded ? "\tforwarded" : "");
}

// "ok" comes after the mails, so with nothing sent the reply is the single line "ok".
Reply MailsCommand(const Args&) {
    Reply out;
    for (const SentMail& m : SentMails()) out.push_back(MailLine(m));
    out.push_back("ok");
    return out;
}

// args[0] is the command's own word, so fewer than two arguments means no NAME. NAME is taken with
// Rest, so it may run over several words.
Reply MailUnknownCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-unknown NAME"};
    SetMailUnknown(Rest(args, 1), true);
    return Reply{"ok"};
}

// Clears through SetMailUnknown the mark that mail-unknown sets, so NAME has to be given the same
// way in both.
Reply MailKnownCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-known NAME"};
    SetMailUnknown(Rest(args, 1), false);
    return Reply{"ok"};
}

Reply ComposeBuildCommand(const Args& args) {
    SetComposeBuildStep(Number(args, 1, 0));
    return Reply{"ok"};
}

// Number's last argument is the value used when N is left out, so a bare "compose-icons" goes back
// to kComposeIcons.
Reply ComposeIconsCommand(const Args& args) {
    SetComposeIcons(Number(args, 1, kComposeIcons));
    return Reply{"ok"};
}

Reply ForwardPressesCommand(const Args& args) {
    SetForwardPresses(Number(args, 1, 1));
    return Reply{"ok"};
}

// No count check here, unlike its neighbours: TEXT is optional.
Reply ForwardPrefixCommand(const Args& args) {
    SetForwardPrefix(Rest(args, 1));
    return Reply{"ok"};
}

Reply MailErrorCommand(const Args& args) {
    OpenMailErrorWindow(Rest(args, 1));
    return Reply{"ok"};
}

// SENDER and SUBJECT are one argument each and are read by index, which is what the check guards;
// whatever follows is the body, which may be missing.
Reply ReadMailCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error read-mail SENDER SUBJECT BODY..."};
    OpenMailToRead(FromUtf8(args[1]), FromUtf8(args[2]), Rest(args, 3));
    return Reply{"ok"};
}

Reply MailDecoyCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-decoy KIND"};
    OpenMailDecoy(Rest(args, 1));
    return Reply{"ok"};
}

// The lambda fills a local by reference and the local is used straight after, so this relies on
// RunOnClientThread returning only once the lambda has run.
Reply MailWindowsCommand(const Args&) {
    std::vector<std::wstring> lines;
    RunOnClientThread([&] { lines = MailWindows(); });
    return Lines(lines);
}

// The count must match exactly, so N = 0 waits until the last window and question are gone, and
// three open windows do not satisfy N = 2. Without MS it gives up after 10000 ms.
Reply WaitMailWindowsCommand(const Args& args) {
    const std::size_t n = static_cast<std::size_t>(Number(args, 1, 0));
    const bool ok = WaitFor(Number(args, 2, 10000), [n] {
        std::size_t open = 0;
        RunOnClientThread([&] { open = MailWindows().size(); });
        return open == n;
    });
    return Reply{ok ? "ok" : "error timed out"};
}

// At least N is enough here, in contrast to wait-mail-windows: with three mails sent, "wait-mails
// 2" answers at once.
Reply WaitMailsCommand(const Args& args) {
    const std::size_t n = static_cast<std::size_t>(Number(args, 1, 1));
    const bool ok = WaitFor(Number(args, 2, 10000), [n] { return SentMails().size() >= n; });
    return Reply{ok ? "ok" : "error timed out"};
}

}  // namespace

void RegisterComposeCommands() {
    // Each entry is the word, its help text and its handler. The doubled backslashes keep the help
    // on one line: it shows \t as two characters, not a tab.
    RegisterCommands({
        {"mails", "mails                    the mails sent: TO\\tCOPIES\\tSUBJECT\\tMESSAGE[\\tforwarded]",
         MailsCommand},
        {"mail-unknown", "mail-unknown NAME        mail to NAME is refused with the Error window",
         MailUnknownCommand},
        {"mail-known", "mail-known NAME          undoes mail-unknown", MailKnownCommand},
        {"compose-build", "compose-build MS         compose windows get a control every MS ms, the font box last",
         ComposeBuildCommand},
        {"compose-icons", "compose-icons N          compose windows have N icons (14)",
         ComposeIconsCommand},
        {"forward-presses", "forward-presses N        the forward window sends on the N-th press of its 12th icon",
         ForwardPressesCommand},
        {"forward-prefix", "forward-prefix [TEXT]    what the forward window puts before the subject (\"Fwd: \")",
         ForwardPrefixCommand},
        {"mail-error", "mail-error TEXT          opens an Error window whose view holds TEXT",
         MailErrorCommand},
        {"read-mail", "read-mail SENDER SUBJECT BODY...   opens a received mail for reading",
         ReadMailCommand},
        {"mail-decoy", "mail-decoy KIND          \"two texts\", \"text and combo\", \"text and font box\", statics",
         MailDecoyCommand},
        {"mail-windows", "mail-windows             the open mail windows (KIND: CAPTION) and closing questions",
         MailWindowsCommand},
        {"wait-mail-windows", "wait-mail-windows N MS   waits until N mail windows and questions are open",
         WaitMailWindowsCommand},
        {"wait-mails", "wait-mails N MS          waits until N mails were sent", WaitMailsCommand},
    });
}

}  // namespace hostsim
