// cleanup.cpp — bulk deletion in the mail lists: by sender, all but a sender, and
// repeated mails, with the repeated-mail search's progress in a form's caption.
#include "lists.h"

#include <utility>
#include <vector>

namespace quenwick {

using mail_internal::Which;

namespace {

// One walk's list and delete icon, both looked up once before the walk, and the list as
// the walk knows it: every item read once into memory when the walk starts, and learnt
// again from the client after each delete, so each item costs the client one read a
// pass, however often the walk compares it.
struct Walk {
    HWND list = nullptr;
    HWND icon = nullptr;
    std::vector<std::wstring> items;

    // False when the client did not answer for an item: the walk then knows only the
    // items before it, and stops there rather than compare an item it never read.
    bool ReadAll() {
        const int count = ListCount(list);
        items.clear();
        items.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            bool answered = false;
            items.push_back(ListItemText(list, k, &answered));
            if (!answered) {
                items.pop_back();
                return false;
            }
        }
        return true;
    }
    // The item at a position as the walk knows the list; "" past its end, as the
    // client's list reads there.
    const std::wstring& At(int position) const {
        static const std::wstring none;
        return position >= 0 && static_cast<std::size_t>(position) < items.size()
                   ? items[static_cast<std::size_t>(position)] : none;
    }
    int Count() const { return static_cast<int>(items.size()); }

    // Selects the mail at a position and clicks the delete icon, yielding before and
    // after the click. The client takes mails out in its own time, so the item there is
    // read again just before the click: when it is no longer the one that matched, the
    // click is left out (the caller reads the position again either way, so it steps
    // back in both cases). After the click the walk asks the client for the list's count
    // and the item now at the position, and takes the list as it is: the mail gone, or
    // still there (a slow client), or, when neither fits, the whole list read afresh.
    // False once the program is closing: the walk stops, with no further click.
    // False too once the client did not take a step or answer a read: the walk stops.
    bool DeleteAt(int position, const std::wstring& matched) {
        bool taken = false;
        SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0, &taken);
        if (!taken) return false;
        YieldNow();  // a quit posted meanwhile is seen before the click, however fast the walk
        if (QuitRequested()) return false;
        const std::wstring there = ListItemText(list, position, &taken);
        if (!taken) return false;
        if (there != matched) return ReadAll();  // the list is not as the walk knew it
        if (!ClickControl(icon)) return false;
        YieldToMessageLoop();
        if (QuitRequested()) return false;
        const int count = ListCount(list);
        const std::wstring now = ListItemText(list, position, &taken);
        if (!taken) return false;
        if (count == Count() - 1 && now == At(position + 1)) {
            items.erase(items.begin() + position);  // taken out at once
        } else if (count != Count() || now != matched) {
            return ReadAll();
        }
        return true;
    }
};

// The walk over page 1 of the mailbox, or nothing to walk (no window, list or icon).
bool StartMailboxWalk(Walk& walk) {
    const mail_internal::Located found = mail_internal::Locate(Which::Page1);
    walk.list = found.list;
    walk.icon = mail_internal::DeleteIcon(Which::Page1, found.window);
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
        SetControlText(form_, text);
    }
private:
    HWND form_;
    std::wstring caption_;
};

// The search's progress in the form's caption: "Now checking #i for match with #j" (the
// saved list's "Checking #i with #j"), rewritten at most kProgressPerSecond times a
// second by the clock and always for a pair given as `now`, ending on the last pair.
constexpr double kProgressPerSecond = 30.0;

class ProgressCaption {
public:
    ProgressCaption(const KeptCaption& caption, bool progress, bool saved)
        : caption_(caption), progress_(progress), saved_(saved) {}
    void Show(int i, int j, bool now) {
        if (!progress_) return;
        last_ = {i, j};
        const double clock = MonotonicSeconds();
        if (!now && shownOnce_ && clock >= shownAt_ && clock - shownAt_ < 1.0 / kProgressPerSecond) {
            pending_ = true;
            return;
        }
        Set(i, j);
        shownAt_ = clock;
    }
    // The last pair checked, if it is not what the caption shows.
    void Last() {
        if (progress_ && pending_) Set(last_.first, last_.second);
    }
private:
    void Set(int i, int j) {
        caption_.Set(saved_ ? L"Checking #" + std::to_wstring(i) + L" with #" + std::to_wstring(j)
                            : L"Now checking #" + std::to_wstring(i) + L" for match with #" +
                                  std::to_wstring(j));
        shownOnce_ = true;
        pending_ = false;
    }
    const KeptCaption& caption_;
    bool progress_, saved_;
    std::pair<int, int> last_{0, 0};
    double shownAt_ = 0;
    bool shownOnce_ = false, pending_ = false;
};

// The walk by sender: every mail of page 1 whose sender, without regard to case, is the
// name (`from`) or is not it (not `from`, up to the first empty sender).
void DeleteBySender(const std::wstring& screenName, bool from) {
    Walk walk;
    if (!StartMailboxWalk(walk) || !walk.ReadAll()) return;
    const int last = walk.Count() - 1;  // fixed before the walk
    const std::wstring name = LowerCase(screenName);
    for (int k = 0; k <= last; ++k) {
        const std::wstring item = walk.At(k);
        const std::wstring sender = MailItemSender(item);
        if (!from && sender.empty()) return;
        if ((LowerCase(sender) == name) != from) continue;
        // Positions past the list's end read an empty sender too. An empty name would
        // match them for ever, so it matches only mails the list still holds.
        if (sender.empty() && k >= walk.Count()) continue;
        if (!walk.DeleteAt(k, item)) return;
        --k;  // the next pass reads this position again
    }
}

// The repeated-mail search over page 1 of the mailbox or the Incoming/Saved Mail list.
void DeleteRepeats(Which which, HWND form, bool progress) {
    Walk walk;
    int count = 0;
    if (which == Which::Saved) {
        const mail_internal::Located found = mail_internal::Locate(Which::Saved);
        walk.list = found.list;
        count = ListCount(walk.list);
        if (count < 2) return;  // the caption is not touched
        walk.icon = mail_internal::DeleteIcon(Which::Saved, found.window);
    }
    const KeptCaption caption(form);
    if (which != Which::Saved) {
        if (!StartMailboxWalk(walk)) return;
        count = ListCount(walk.list);
        if (count == 0) return;
    }
    if (!walk.icon || !walk.ReadAll()) return;
    const bool saved = which == Which::Saved;
    ProgressCaption shown(caption, progress, saved);
    for (int i = 0; i <= count - 2; ++i) {
        YieldToMessageLoop();
        if (QuitRequested()) return;
        const std::wstring first = walk.At(i);
        const std::wstring sender = MailItemSender(first);
        const std::wstring subject = MailItemSubject(first);
        if (sender.empty()) return;
        for (int j = i + 1; j <= count - 1; ++j) {
            const std::wstring& item = walk.At(j);
            const bool match = MailItemSender(item) == sender && MailItemSubject(item) == subject;
            // Every pair that matches is shown before its delete; the others only as often
            // as the eye can follow.
            shown.Show(i, j, match);
            if (!match) continue;
            if (!walk.DeleteAt(j, std::wstring(item))) return;
            --j;
        }
    }
    shown.Last();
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
