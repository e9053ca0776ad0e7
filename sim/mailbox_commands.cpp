// mailbox_commands.cpp — the mailbox family's channel commands.
#include "mailbox_family.h"

namespace hostsim {
namespace mailbox_family {

namespace {

// The list a command names: page1, page2, page3 or saved; nullptr when it is not open.
HWND TreeNamed(const std::string& name) {
    MailboxState& m = M();
    if (name == "saved") return m.savedTree;
    if (name.size() == 5 && name.compare(0, 4, "page") == 0) {
        // A character below '1' goes negative and wraps to a huge size_t, so the one bound check
        // on the next line also turns away "page0"; "page1" gives index 0.
        const std::size_t page = static_cast<std::size_t>(name[4] - '1');
        return page < m.pageTrees.size() ? m.pageTrees[page] : nullptr;
    }
    return nullptr;
}

// Runs work on a named list on the client thread; an error when it is not open.
Reply WithTree(const Args& args, const std::function<Reply(HWND, Tree&)>& work) {
    if (args.size() < 2) return {"error name a list: page1, page2, page3 or saved"};
    Reply reply;
    // The lambda fills reply by reference and reply is returned right after, so this relies on the
    // work being finished when the call comes back.
    RunOnClientThread([&] {
        HWND tree = TreeNamed(args[1]);
        auto found = M().trees.find(tree);
        // The second test matters when the window has been closed: WM_DESTROY erases the tree's
        // entry, while savedTree or pageTrees may still hold the old handle.
        if (!tree || found == M().trees.end()) {
            reply = {"error no list " + args[1] + " is open"};
            return;
        }
        reply = work(tree, found->second);
        ::InvalidateRect(tree, nullptr, TRUE);
    });
    return reply;
}

// One counter numbers the mails of all lists, so a late delete still finds its mail by id after
// positions have shifted.
void Add(Tree& t, const std::wstring& text) { t.items.push_back({text, M().nextId++}); }

// Mail number i of a filled list: `distinct` different mails, then the same again.
std::wstring FilledMail(int i, int distinct) {
    const int n = distinct > 0 ? i % distinct : i;
    // The day follows i, not n: with distinct 3, mails 0 and 3 are both Member0 but dated 3/1/99
    // and 3/4/99.
    return L"3/" + std::to_wstring(1 + i % 28) + L"/99\tMember" + std::to_wstring(n) +
           L"\tSubject " + std::to_wstring(n);
}

Reply MailboxCommand(const Args& args) {
    const int pages = Number(args, 1, 3), icons = Number(args, 2, 10);
    RunOnClientThread([&] { OpenMailbox(pages, icons); });
    return Reply{"ok"};
}

// A saved window already open is destroyed first, and its mails go with it.
Reply SavedMailCommand(const Args& args) {
    const int icons = Number(args, 1, 6);
    RunOnClientThread([&] { OpenSavedMailWindow(icons); });
    return Reply{"ok"};
}

Reply MailAddCommand(const Args& args) {
    if (args.size() < 4) return Reply{"error mail-add LIST DATE SENDER SUBJECT"};
    return WithTree(args, [&](HWND, Tree& t) {
        // MailOf splits at these two tabs when Enter opens the mail.
        Add(t, FromUtf8(args[2]) + L"\t" + FromUtf8(args[3]) + L"\t" + Rest(args, 4));
        return Reply{"ok"};
    });
}

Reply MailItemCommand(const Args& args) {
    return WithTree(args, [&](HWND, Tree& t) {
        // Text with fewer than two tabs opens as a mail whose subject is the whole text, with no
        // date or sender.
        Add(t, Rest(args, 2));
        return Reply{"ok"};
    });
}

Reply MailFillCommand(const Args& args) {
    const int n = Number(args, 2, 0), distinct = Number(args, 3, 0);
    return WithTree(args, [&](HWND, Tree& t) {
        // A negative n would become a huge size once cast, so it reserves nothing extra.
        t.items.reserve(t.items.size() + static_cast<std::size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i) Add(t, FilledMail(i, distinct));
        return Reply{"ok"};
    });
}

Reply MailListCommand(const Args& args) {
    return WithTree(args, [&](HWND, Tree& t) {
        std::vector<std::wstring> lines;
        // Reading the items directly sends the list no message, so neither the message count nor a
        // pending delete moves.
        for (const TreeItem& item : t.items) lines.push_back(item.text);
        return Lines(lines);
    });
}

Reply MailGrowCommand(const Args& args) {
    const int position = Number(args, 2, 0), by = Number(args, 3, 0);
    return WithTree(args, [&](HWND, Tree& t) {
        // Keyed by position, not by mail, and used up by one LB_GETTEXT. With 5 on a 20-character
        // item, LB_GETTEXTLEN answers 20, then LB_GETTEXT copies 25.
        t.grow[position] = by;
        return Reply{"ok"};
    });
}

Reply MailDeleteLateCommand(const Args& args) {
    const int late = Number(args, 1, 0);
    // Deletes already pending keep their own count. With 2, the mail stays for two more messages
    // and is removed at the start of the third, before that one is answered.
    RunOnClientThread([&] { M().deleteLate = late; });
    return Reply{"ok"};
}

Reply MailMessagesCommand(const Args&) {
    long count = 0;
    // Reading and clearing in one piece of client-thread work keeps a message from being counted
    // in between and lost.
    RunOnClientThread([&] {
        count = M().messages;
        M().messages = 0;
    });
    return Reply{std::to_string(count), "ok"};
}

}  // namespace

// Each handler touches the mailbox state only inside RunOnClientThread; a new one must do the
// same, since the window procedures use that state without a lock.
void RegisterMailboxCommands() {
    RegisterCommands({
        {"mailbox", "mailbox [PAGES] [ICONS]  opens the tabbed mailbox (3 pages, 10 icons; the 7th deletes)",
         MailboxCommand},
        {"saved-mail", "saved-mail [ICONS]       opens Incoming/Saved Mail (6 icons; the 4th deletes)",
         SavedMailCommand},
        {"mail-add", "mail-add LIST DATE SENDER SUBJECT...   a mail at the end of a list (page1..3, saved)",
         MailAddCommand},
        {"mail-item", "mail-item LIST TEXT      an item of exactly that text (tabs as \\t)",
         MailItemCommand},
        {"mail-fill", "mail-fill LIST N [DISTINCT]  N mails \"DATE\\tMemberK\\tSubject K\", K = i mod DISTINCT",
         MailFillCommand},
        {"mail-list", "mail-list LIST           the list's item texts, one a line",
         MailListCommand},
        {"mail-grow", "mail-grow LIST POS N     item POS gains N characters (N < 0: loses) between\n"
                      "                         its next LB_GETTEXTLEN and LB_GETTEXT",
         MailGrowCommand},
        {"mail-delete-late", "mail-delete-late N       a deleted mail leaves its list only after the lists\n"
                             "                         have answered N more messages (0: at once)",
         MailDeleteLateCommand},
        {"mail-messages", "mail-messages            messages the mail lists and delete icons answered\n"
                          "                         since last asked",
         MailMessagesCommand},
    });
}

}  // namespace mailbox_family
}  // namespace hostsim
