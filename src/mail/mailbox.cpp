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

Located Locate(Which which) {
    const ListInfo& info = Info(which);
    Located found;
    if (info.inMailbox) {
        found.window = FindMailbox();
        HWND tabs = FindChild(found.window, "_AOL_TabControl");
        found.list = FindChild(NthChildOrNone(tabs, "_AOL_TabPage", info.page), "_AOL_Tree");
    } else {
        found.window = FindChild(ClientMdi(), "AOL Child", nullptr, kSavedMailCaption);
        found.list = FindChild(found.window, "_AOL_Tree");
    }
    return found;
}

HWND DeleteIcon(Which which, HWND window) {
    const int icon = Info(which).deleteIcon;
    return icon > 0 ? NthChildOrNone(window, "_AOL_Icon", icon) : nullptr;
}

}  // namespace mail_internal

using mail_internal::Which;

namespace {

int CountOf(Which which) { return ListCount(mail_internal::Locate(which).list); }

// The item at a position that the list has now; "" for any other.
std::wstring ItemOf(Which which, std::int32_t position) {
    HWND list = mail_internal::Locate(which).list;
    const int count = ListCount(list);
    if (position < 0 || position >= count) return {};
    return ListItemText(list, position);
}

void OpenOf(Which which, std::int32_t position) {
    HWND list = mail_internal::Locate(which).list;
    if (position < 0 || position >= ListCount(list)) return;
    // Return opens the mail selected: none unless the client took the choice.
    bool selected = false;
    SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0, &selected);
    if (!selected) return;
    // Posted: the client opens the mail in its own time.
    PostKey(list, VK_RETURN);
}

void DeleteOf(Which which, std::int32_t position) {
    const mail_internal::Located found = mail_internal::Locate(which);
    if (position < 0 || position >= ListCount(found.list)) return;
    HWND icon = mail_internal::DeleteIcon(which, found.window);
    if (!icon) return;  // without its delete icon the window cannot delete
    // The icon deletes the mail selected: never clicked unless the client took the choice.
    bool selected = false;
    SendToClient(found.list, LB_SETCURSEL, static_cast<WPARAM>(position), 0, &selected);
    if (selected) ClickControl(icon);
}

void ListOf(Which which, HWND listBox) {
    HWND list = mail_internal::Locate(which).list;
    if (!list) return;
    const int count = ListCount(list);  // read once, before the walk
    for (int k = 0; k < count; ++k) {
        YieldToMessageLoop();
        if (QuitRequested()) return;  // the program is closing: no more items
        // An item the client did not answer for ends the copy: an empty subject in its
        // place would be a subject the list never had.
        bool answered = false;
        const std::wstring item = ListItemText(list, k, &answered);
        if (!answered) return;
        const std::wstring line = std::to_wstring(k + 1) + L")   " + MailItemSubject(item);
        if (listBox) SendTextToClient(listBox, LB_ADDSTRING, 0, ToAnsi(line));
    }
}

}  // namespace

HWND FindMailbox() {
    return FirstMdiChild(ClientMdi(), [](HWND child) {
        return FindChild(FindChild(child, "_AOL_TabControl"), "_AOL_TabPage") != nullptr;
    });
}

int MailCount() { return CountOf(Which::Page1); }
int MailCountPage2() { return CountOf(Which::Page2); }
int MailCountPage3() { return CountOf(Which::Page3); }
int SavedMailCount() { return CountOf(Which::Saved); }

void OpenMail(std::int32_t position) { OpenOf(Which::Page1, position); }
void OpenMailPage2(std::int32_t position) { OpenOf(Which::Page2, position); }
void OpenMailPage3(std::int32_t position) { OpenOf(Which::Page3, position); }
void OpenSavedMail(std::int32_t position) { OpenOf(Which::Saved, position); }

void DeleteMail(std::int32_t position) { DeleteOf(Which::Page1, position); }
void DeleteSavedMail(std::int32_t position) { DeleteOf(Which::Saved, position); }

std::wstring MailSender(std::int32_t position) { return MailItemSender(ItemOf(Which::Page1, position)); }
std::wstring SavedMailSender(std::int32_t position) {
    return MailItemSender(ItemOf(Which::Saved, position));
}
std::wstring MailSubject(std::int32_t position) { return MailItemSubject(ItemOf(Which::Page1, position)); }
std::wstring SavedMailSubject(std::int32_t position) {
    return MailItemSubject(ItemOf(Which::Saved, position));
}

void ListMail(HWND listBox) { ListOf(Which::Page1, listBox); }
void ListMailPage2(HWND listBox) { ListOf(Which::Page2, listBox); }
void ListMailPage3(HWND listBox) { ListOf(Which::Page3, listBox); }
void ListSavedMail(HWND listBox) { ListOf(Which::Saved, listBox); }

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
