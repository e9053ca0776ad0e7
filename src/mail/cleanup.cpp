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

    // Not done when the client did not answer for an item: the walk then knows only the
    // items before it, and stops there rather than compare an item it never read.
    Outcome ReadAll() {
        const Result<int> count = ListCount(list);
        if (!count.Done()) return count.outcome;
        items.clear();
        items.reserve(static_cast<std::size_t>(count.value));
        for (int k = 0; k < count.value; ++k) {
            const Result<std::wstring> item = ListItemText(list, k);
            if (!item.Done()) return item.outcome;
            items.push_back(item.value);
        }
        return {};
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
    // Not done once the caller stops (the program closing among them): the walk stops,
    // with no further click; nor once the client did not take a step or answer a read.
    Outcome DeleteAt(int position, const std::wstring& matched) {
        const Sent selected = SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
        if (!selected.Done()) return selected.outcome.At(L"the mail's selection");
        YieldNow();  // a quit posted meanwhile is seen before the click, however fast the walk
        if (Outcome stop = CallerStop(); !stop) return stop;
        const Result<std::wstring> there = ListItemText(list, position);
        if (!there.Done()) return there.outcome;
        if (there.value != matched) return ReadAll();  // the list is not as the walk knew it
        if (Outcome clicked = ClickControl(icon).At(L"the delete icon's press"); !clicked) return clicked;
        YieldToMessageLoop();
        if (Outcome stop = CallerStop(); !stop) return stop;
        const Result<int> count = ListCount(list);
        if (!count.Done()) return count.outcome;
        const Result<std::wstring> now = ListItemText(list, position);
        if (!now.Done()) return now.outcome;
        if (count.value == Count() - 1 && now.value == At(position + 1)) {
            items.erase(items.begin() + position);  // taken out at once
        } else if (count.value != Count() || now.value != matched) {
            return ReadAll();
        }
        return {};
    }
};

// The walk over page 1 of the mailbox; not done when there is nothing to walk (no
// window, list or icon).
Outcome StartMailboxWalk(Walk& walk) {
    const Result<mail_internal::Located> found = mail_internal::Locate(Which::Page1);
    if (!found.Done()) return found.outcome;
    walk.list = found.value.list;
    walk.icon = mail_internal::DeleteIcon(Which::Page1, found.value.window);
    // Without its delete icon the window cannot delete; a walk would select the same
    // mail for ever.
    if (!walk.icon) return Outcome::StoppedAt(L"the mailbox's delete icon", L"the window has fewer icons");
    return {};
}

// The progress form's caption, put back when the search ends, whatever way it ends.
class KeptCaption {
public:
    explicit KeptCaption(HWND form) : form_(form), caption_(CaptionOf(form)) {}
    ~KeptCaption() { Set(caption_); }
    KeptCaption(const KeptCaption&) = delete;
    KeptCaption& operator=(const KeptCaption&) = delete;
    void Set(const std::wstring& text) const {
        if (form_) SetControlText(form_, text).Ignore();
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
        if (now) {
            pace_.Shown();
        } else if (!pace_.Due()) {
            pending_ = true;
            return;
        }
        Set(i, j);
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
        pending_ = false;
    }
    const KeptCaption& caption_;
    bool progress_, saved_;
    std::pair<int, int> last_{0, 0};
    Pace pace_{kProgressPerSecond};
    bool pending_ = false;
};

// The walk by sender: every mail of page 1 whose sender, case ignored, is the name
// (`from`) or is not it (not `from`, up to the first empty sender).
Outcome DeleteBySender(const std::wstring& screenName, bool from) {
    Walk walk;
    if (Outcome started = StartMailboxWalk(walk); !started) return started;
    if (Outcome read = walk.ReadAll(); !read) return read;
    const int last = walk.Count() - 1;  // fixed before the walk
    for (int k = 0; k <= last; ++k) {
        Progress(k, last + 1, L"mails looked at");
        const std::wstring item = walk.At(k);
        const std::wstring sender = MailItemSender(item);
        if (!from && sender.empty()) return {};
        if (SameName(sender, screenName, NameRule::CaseIgnored) != from) continue;
        // Positions past the list's end read an empty sender too. An empty name would
        // match them for ever, so it matches only mails the list still holds.
        if (sender.empty() && k >= walk.Count()) continue;
        if (Outcome deleted = walk.DeleteAt(k, item); !deleted) return deleted;
        --k;  // the next pass reads this position again
    }
    return {};
}

// The repeated-mail search over page 1 of the mailbox or the Incoming/Saved Mail list.
Outcome DeleteRepeats(Which which, HWND form, bool progress) {
    Walk walk;
    int count = 0;
    if (which == Which::Saved) {
        const Result<mail_internal::Located> found = mail_internal::Locate(Which::Saved);
        if (!found.Done()) return found.outcome;
        walk.list = found.value.list;
        const Result<int> counted = ListCount(walk.list);
        if (!counted.Done()) return counted.outcome;
        count = counted.value;
        if (count < 2) return {};  // the caption is not touched
        walk.icon = mail_internal::DeleteIcon(Which::Saved, found.value.window);
    }
    const KeptCaption caption(form);
    if (which != Which::Saved) {
        if (Outcome started = StartMailboxWalk(walk); !started) return started;
        const Result<int> counted = ListCount(walk.list);
        if (!counted.Done()) return counted.outcome;
        count = counted.value;
        if (count == 0) return {};
    }
    if (!walk.icon) return Outcome::StoppedAt(L"the delete icon", L"the window has fewer icons");
    if (Outcome read = walk.ReadAll(); !read) return read;
    const bool saved = which == Which::Saved;
    ProgressCaption shown(caption, progress, saved);
    for (int i = 0; i <= count - 2; ++i) {
        YieldToMessageLoop();
        Progress(i, count - 1, L"mails compared");
        if (Outcome stop = CallerStop(); !stop) return stop;
        const std::wstring first = walk.At(i);
        const std::wstring sender = MailItemSender(first);
        const std::wstring subject = MailItemSubject(first);
        if (sender.empty()) return {};
        for (int j = i + 1; j <= count - 1; ++j) {
            const std::wstring& item = walk.At(j);
            // A repeat has the same sender (its name exactly, case and all) and subject.
            const bool match = SameName(MailItemSender(item), sender, NameRule::Exact) && MailItemSubject(item) == subject;
            // Every pair that matches is shown before its delete; the others only as often
            // as the eye can follow.
            shown.Show(i, j, match);
            if (!match) continue;
            if (Outcome deleted = walk.DeleteAt(j, std::wstring(item)); !deleted) return deleted;
            --j;
        }
    }
    shown.Last();
    return {};
}

}  // namespace

Outcome DeleteMailFrom(const std::wstring& screenName) { return DeleteBySender(screenName, true); }
Outcome DeleteMailNotFrom(const std::wstring& screenName) { return DeleteBySender(screenName, false); }

Outcome DeleteDuplicateMail(HWND progressForm, bool progress) {
    return DeleteRepeats(Which::Page1, progressForm, progress);
}

Outcome DeleteDuplicateSavedMail(HWND progressForm, bool progress) {
    return DeleteRepeats(Which::Saved, progressForm, progress);
}

}  // namespace quenwick
