// cleanup.cpp — bulk deletion in the mail lists: by sender, all but a sender, and
// repeated mails, with the repeated-mail search's progress in a form's caption.
#include "mail/lists.h"

namespace quenwick {

using mail_lists::Which;

namespace {

std::wstring Lower(std::wstring text) {
    if (!text.empty()) ::CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// One walk's list and delete icon, both looked up once before the walk.
struct Walk {
    HWND list = nullptr;
    HWND icon = nullptr;

    // Selects the mail at a position and clicks the delete icon, yielding before and
    // after the click. The client takes mails out in its own time, so the item there is
    // read again just before the click: when it is no longer the one that matched, the
    // click is left out (the caller reads the position again either way, so it steps
    // back in both cases). False once the program is closing: the walk stops, with no
    // further click.
    bool DeleteAt(int position, const std::wstring& matched) const {
        SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
        YieldToMessageLoop();
        if (QuitRequested()) return false;
        if (ListItemText(list, position) != matched) return true;
        ClickControl(icon);
        YieldToMessageLoop();
        return !QuitRequested();
    }
};

// The walk over page 1 of the mailbox, or nothing to walk (no window, list or icon).
bool StartMailboxWalk(Walk& walk) {
    const mail_lists::Located found = mail_lists::Locate(Which::Page1);
    walk.list = found.list;
    walk.icon = mail_lists::DeleteIcon(Which::Page1, found.window);
    // Without its delete icon the window cannot delete; a walk would select the same
    // mail for ever.
    return found.window && walk.list && walk.icon;
}

// The progress form's caption, put back when the search ends, whatever way it ends.
class KeptCaption {
public:
    explicit KeptCaption(HWND form) : form_(form), caption_(WindowCaption(form)) {}
    ~KeptCaption() { Set(caption_); }
    KeptCaption(const KeptCaption&) = delete;
    KeptCaption& operator=(const KeptCaption&) = delete;
    void Set(const std::wstring& text) const {
        if (form_) ::SetWindowTextA(form_, ToAnsi(text).c_str());
    }
private:
    HWND form_;
    std::wstring caption_;
};

// The walk by sender: every mail of page 1 whose sender, without regard to case, is the
// name (`from`) or is not it (not `from`, up to the first empty sender).
void DeleteBySender(const std::wstring& screenName, bool from) {
    Walk walk;
    if (!StartMailboxWalk(walk)) return;
    const int last = ListCount(walk.list) - 1;  // fixed before the walk
    const std::wstring name = Lower(screenName);
    for (int k = 0; k <= last; ++k) {
        const std::wstring item = ListItemText(walk.list, k);
        const std::wstring sender = MailItemSender(item);
        if (!from && sender.empty()) return;
        if ((Lower(sender) == name) != from) continue;
        // Positions past the list's end read an empty sender too. An empty name would
        // match them for ever, so it matches only mails the list still holds.
        if (sender.empty() && k >= ListCount(walk.list)) continue;
        if (!walk.DeleteAt(k, item)) return;
        --k;  // the next pass reads this position again
    }
}

// The repeated-mail search over page 1 of the mailbox or the Incoming/Saved Mail list.
void DeleteRepeats(Which which, HWND form, bool progress) {
    Walk walk;
    int count = 0;
    if (which == Which::Saved) {
        const mail_lists::Located found = mail_lists::Locate(Which::Saved);
        walk.list = found.list;
        count = ListCount(walk.list);
        if (count < 2) return;  // the caption is not touched
        walk.icon = mail_lists::DeleteIcon(Which::Saved, found.window);
    }
    const KeptCaption caption(form);
    if (which != Which::Saved) {
        if (!StartMailboxWalk(walk)) return;
        count = ListCount(walk.list);
        if (count == 0) return;
    }
    if (!walk.icon) return;
    const bool saved = which == Which::Saved;
    for (int i = 0; i <= count - 2; ++i) {
        YieldToMessageLoop();
        if (QuitRequested()) return;
        const std::wstring first = ListItemText(walk.list, i);
        const std::wstring sender = MailItemSender(first);
        const std::wstring subject = MailItemSubject(first);
        if (sender.empty()) return;
        for (int j = i + 1; j <= count - 1; ++j) {
            if (progress) {
                caption.Set(saved ? L"Checking #" + std::to_wstring(i) + L" with #" + std::to_wstring(j)
                                  : L"Now checking #" + std::to_wstring(i) + L" for match with #" +
                                        std::to_wstring(j));
            }
            const std::wstring item = ListItemText(walk.list, j);
            if (MailItemSender(item) != sender || MailItemSubject(item) != subject) continue;
            if (!walk.DeleteAt(j, item)) return;
            --j;
        }
    }
}

}  // namespace

void DeleteMailFrom(const std::wstring& screenName) { DeleteBySender(screenName, true); }
void DeleteMailNotFrom(const std::wstring& screenName) { DeleteBySender(screenName, false); }

void DeleteDuplicateMail(HWND progressForm, bool progress) {
    DeleteRepeats(Which::Page1, progressForm, progress);
}

void DeleteDuplicateSavedMail(HWND progressForm, bool progress) {
    DeleteRepeats(Which::Saved, progressForm, progress);
}

}  // namespace quenwick
