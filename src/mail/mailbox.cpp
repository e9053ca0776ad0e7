// mailbox.cpp — the tabbed mailbox window and the "Incoming/Saved Mail" window: counting,
// opening, deleting and reading their mails, and copying a list's subjects.
#include "lists.h"

namespace quenwick {

namespace mail_internal {

namespace {

const wchar_t kSavedMailCaption[] = L"Incoming/Saved Mail";

// What sets each list apart: its window, its page, and its delete icon (0: none).
struct ListInfo {
    bool inMailbox;
    int page;        // 1 to 3 in the mailbox window
    int deleteIcon;  // counted from 1 among the window's own "_AOL_Icon" children
};

const ListInfo& Info(Which which) {
    static const ListInfo table[] = {
        {true, 1, 7},   // Page1
        {true, 2, 0},   // Page2
        {true, 3, 0},   // Page3
        {false, 0, 4},  // Saved
    };
    return table[static_cast<int>(which)];
}


}  // namespace

Result<Located> Locate(Which which) {
    if (Outcome client = ClientPresent(); !client) return client;
    const ListInfo& info = Info(which);
    Located found;
    if (info.inMailbox) {
        found.window = FindMailbox().value;  // not done only with no client, asked above
        if (!found.window) {
            return NotGiven(Outcome::StoppedAt(L"the mailbox window", L"none is open"), found);
        }
        HWND tabs = FindChild(found.window, "_AOL_TabControl");
        HWND page = NthChildOrNone(tabs, "_AOL_TabPage", info.page);
        const std::wstring pageName = L"page " + std::to_wstring(info.page) + L" of the mailbox";
        if (!page) return NotGiven(Outcome::StoppedAt(pageName, L"the mailbox has fewer pages"), found);
        found.list = FindChild(page, "_AOL_Tree");
        if (!found.list) return NotGiven(Outcome::StoppedAt(pageName + L"'s mail list", L"it has none"), found);
    } else {
        found.window = FindChild(ClientMdi(), "AOL Child", nullptr, kSavedMailCaption);
        if (!found.window) {
            return NotGiven(Outcome::StoppedAt(L"the Incoming/Saved Mail window", L"none is open"), found);
        }
        found.list = FindChild(found.window, "_AOL_Tree");
        if (!found.list) {
            return NotGiven(Outcome::StoppedAt(L"the Incoming/Saved Mail list", L"the window has none"), found);
        }
    }
    return Given(found);
}

HWND DeleteIcon(Which which, HWND window) {
    const int icon = Info(which).deleteIcon;
    return icon > 0 ? NthChildOrNone(window, "_AOL_Icon", icon) : nullptr;
}

}  // namespace mail_internal

using mail_internal::Which;

namespace {

Result<int> CountOf(Which which) {
    const Result<mail_internal::Located> found = mail_internal::Locate(which);
    if (!found.Done()) return found.outcome;
    return ListCount(found.value.list);
}

// The list, and whether the position is one it has now.
Result<HWND> ListAt(Which which, std::int32_t position) {
    const Result<mail_internal::Located> found = mail_internal::Locate(which);
    if (!found.Done()) return found.outcome;
    const Result<int> count = ListCount(found.value.list);
    if (!count.Done()) return count.outcome;
    if (position < 0 || position >= count.value) {
        return Outcome::StoppedAt(L"the mail at position " + std::to_wstring(position),
                                                 L"the list holds " + std::to_wstring(count.value));
    }
    return Given(found.value.list);
}

// The item at a position that the list has now.
Result<std::wstring> ItemOf(Which which, std::int32_t position) {
    const Result<HWND> list = ListAt(which, position);
    if (!list.Done()) return list.outcome;
    return ListItemText(list.value, position);
}

template <std::wstring (*Column)(const std::wstring&)>
Result<std::wstring> ColumnOf(Which which, std::int32_t position) {
    const Result<std::wstring> item = ItemOf(which, position);
    if (!item.Done()) return item;
    return Given(Column(item.value));
}

// Selects the mail, and only once the client took the choice does the rest.
Outcome Select(HWND list, std::int32_t position) {
    const Sent selected = SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    if (!selected.Done()) return selected.outcome.At(L"the mail's selection");
    if (selected.value == LB_ERR) return Outcome::StoppedAt(L"the mail's selection");
    return {};
}

Outcome OpenOf(Which which, std::int32_t position) {
    const Result<HWND> list = ListAt(which, position);
    if (!list.Done()) return list.outcome;
    // Return opens the mail selected: none unless the client took the choice.
    if (Outcome selected = Select(list.value, position); !selected) return selected;
    // Posted: the client opens the mail in its own time.
    return Key(list.value, VK_RETURN, Delivery::Posted).At(L"the mail's Enter");
}

Outcome DeleteOf(Which which, std::int32_t position) {
    const Result<mail_internal::Located> found = mail_internal::Locate(which);
    if (!found.Done()) return found.outcome;
    const Result<HWND> list = ListAt(which, position);
    if (!list.Done()) return list.outcome;
    HWND icon = mail_internal::DeleteIcon(which, found.value.window);
    // Without its delete icon the window cannot delete.
    if (!icon) return Outcome::StoppedAt(L"the delete icon", L"the window has fewer icons");
    // The icon deletes the mail selected: never clicked unless the client took the choice.
    if (Outcome selected = Select(list.value, position); !selected) return selected;
    return ClickControl(icon).At(L"the delete icon's press");
}

// Each entry of the mail list as the list operations give it, "1)   subject", to `each`
// in order; `each` gives its outcome, and one not done ends the walk.
template <typename Each>
Outcome EachEntryOf(Which which, Each each) {
    const Result<mail_internal::Located> found = mail_internal::Locate(which);
    if (!found.Done()) return found.outcome;
    HWND list = found.value.list;
    const Result<int> count = ListCount(list);  // read once, before the walk
    if (!count.Done()) return count.outcome;
    for (int k = 0; k < count.value; ++k) {
        YieldToMessageLoop();
        Progress(k, count.value, L"mails listed");
        // The caller stopping (the program closing among them): no more items.
        if (Outcome stop = CallerStop(); !stop) return stop;
        // An item the client did not answer for ends the copy: an empty subject in its
        // place would be a subject the list never had.
        const Result<std::wstring> item = ListItemText(list, k);
        if (!item.Done()) return item.outcome;
        if (Outcome taken = each(std::to_wstring(k + 1) + L")   " + MailItemSubject(item.value)); !taken) return taken;
    }
    return {};
}

Outcome ListOf(Which which, HWND listBox) {
    return EachEntryOf(which, [listBox](const std::wstring& line) {
        return SendTextToClient(listBox, LB_ADDSTRING, 0, ToAnsi(line)).outcome.At(L"the list to add to");
    });
}

Result<std::vector<std::wstring>> EntriesOf(Which which) {
    std::vector<std::wstring> entries;
    if (Outcome walked = EachEntryOf(which, [&entries](const std::wstring& line) {
            entries.push_back(line);
            return Outcome();
        });
        !walked) {
        return walked;
    }
    return Given(std::move(entries));
}

}  // namespace

Result<HWND> FindMailbox() {
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), [](HWND child) {
        return FindChild(FindChild(child, "_AOL_TabControl"), "_AOL_TabPage") != nullptr;
    }));
}

Result<int> MailCount() { return CountOf(Which::Page1); }
Result<int> MailCountPage2() { return CountOf(Which::Page2); }
Result<int> MailCountPage3() { return CountOf(Which::Page3); }
Result<int> SavedMailCount() { return CountOf(Which::Saved); }

Outcome OpenMail(std::int32_t position) { return OpenOf(Which::Page1, position); }
Outcome OpenMailPage2(std::int32_t position) { return OpenOf(Which::Page2, position); }
Outcome OpenMailPage3(std::int32_t position) { return OpenOf(Which::Page3, position); }
Outcome OpenSavedMail(std::int32_t position) { return OpenOf(Which::Saved, position); }

Outcome DeleteMail(std::int32_t position) { return DeleteOf(Which::Page1, position); }
Outcome DeleteSavedMail(std::int32_t position) { return DeleteOf(Which::Saved, position); }

Result<std::wstring> MailSender(std::int32_t position) { return ColumnOf<MailItemSender>(Which::Page1, position); }
Result<std::wstring> SavedMailSender(std::int32_t position) {
    return ColumnOf<MailItemSender>(Which::Saved, position);
}
Result<std::wstring> MailSubject(std::int32_t position) { return ColumnOf<MailItemSubject>(Which::Page1, position); }
Result<std::wstring> SavedMailSubject(std::int32_t position) {
    return ColumnOf<MailItemSubject>(Which::Saved, position);
}

Outcome ListMail(HWND listBox) { return ListOf(Which::Page1, listBox); }
Outcome ListMailPage2(HWND listBox) { return ListOf(Which::Page2, listBox); }
Outcome ListMailPage3(HWND listBox) { return ListOf(Which::Page3, listBox); }
Outcome ListSavedMail(HWND listBox) { return ListOf(Which::Saved, listBox); }

Result<std::vector<std::wstring>> MailList() { return EntriesOf(Which::Page1); }
Result<std::vector<std::wstring>> MailListPage2() { return EntriesOf(Which::Page2); }
Result<std::vector<std::wstring>> MailListPage3() { return EntriesOf(Which::Page3); }
Result<std::vector<std::wstring>> SavedMailList() { return EntriesOf(Which::Saved); }

// An item with fewer than two tabs has no sender column: its sender reads empty, which
// the clean-up walks take as the end of the list.
std::wstring MailItemSender(const std::wstring& item) {
    const std::size_t first = item.find(L'\t');
    if (first == std::wstring::npos) return {};
    const std::size_t second = item.find(L'\t', first + 1);
    if (second == std::wstring::npos) return {};
    return item.substr(first + 1, second - first - 1);
}

std::wstring MailItemSubject(const std::wstring& item) {
    const std::size_t first = item.find(L'\t');
    if (first == std::wstring::npos) return item;
    const std::size_t second = item.find(L'\t', first + 1);
    if (second == std::wstring::npos) return item;
    return item.substr(second + 1);
}

}  // namespace quenwick
