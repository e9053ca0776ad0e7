// lists.cpp — the items of the program's own lists, read and added in this thread, and
// a list box's items as one text.
#include "forms/forms.h"

#include "host/ansi.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace quenwick {

namespace {

// The messages of a list box, or of a combo box's list.
struct ListMessages {
    UINT count;
    UINT textLength;
    UINT text;
    UINT add;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_ADDSTRING};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_ADDSTRING};

const ListMessages& MessagesOf(OwnList kind) { return kind == OwnList::ListBox ? kListBox : kComboBox; }

}  // namespace

int OwnListCount(HWND list, OwnList kind) {
    if (!list) return 0;
    const LRESULT count = ::SendMessageA(list, MessagesOf(kind).count, 0, 0);
    return count > 0 ? static_cast<int>(std::min<LRESULT>(count, INT_MAX)) : 0;
}

std::wstring OwnListItem(HWND list, OwnList kind, int index) {
    if (!list) return {};
    const ListMessages& messages = MessagesOf(kind);
    const WPARAM at = static_cast<WPARAM>(index);
    const LRESULT length = ::SendMessageA(list, messages.textLength, at, 0);
    if (length <= 0) return {};  // an empty item, or the error answer -1
    // The item's own list, in this thread: its length cannot change before the copy.
    // The margin holds the item data that a list without strings copies instead.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1 + sizeof(ULONG_PTR), '\0');
    const LRESULT copied =
        ::SendMessageA(list, messages.text, at, reinterpret_cast<LPARAM>(buffer.data()));
    if (copied <= 0) return {};
    return FromAnsi(buffer.data(), static_cast<std::size_t>(std::min(copied, length)));
}

void AddOwnListItem(HWND list, OwnList kind, const std::wstring& text) {
    if (!list) return;
    const std::string ansi = ToAnsi(text);
    ::SendMessageA(list, MessagesOf(kind).add, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

std::wstring ListBoxText(HWND listBox) {
    const int count = OwnListCount(listBox, OwnList::ListBox);
    if (count == 0 || OwnListItem(listBox, OwnList::ListBox, 0).empty()) return {};
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += L", ";
        text += L"(" + OwnListItem(listBox, OwnList::ListBox, i) + L")";
    }
    return text;
}

}  // namespace quenwick
