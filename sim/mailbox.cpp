// mailbox.cpp — the client's mailbox windows: the tabbed mailbox and "Incoming/Saved
// Mail", with their mail lists.
//
// A mail list ("_AOL_Tree") keeps its items itself and answers LB_GETCOUNT,
// LB_SETCURSEL, LB_GETCURSEL, LB_GETTEXTLEN and LB_GETTEXT; Enter opens the selected
// mail. The mailbox's 7th icon and the saved window's 4th delete the selected mail, at
// once or (mail-delete-late) only after the list has answered some more messages.
#include "mailbox_family.h"

#include <algorithm>

namespace hostsim {
namespace mailbox_family {

MailboxState& M() {
    static MailboxState state;
    return state;
}

namespace {

constexpr int kMailboxDeleteIcon = 7;
constexpr int kSavedDeleteIcon = 4;
constexpr int kRowHeight = 16;

// ---- The mail list ----------------------------------------------------------------------

MailItem MailOf(const std::wstring& text) {
    MailItem mail;
    const std::size_t first = text.find(L'\t');
    const std::size_t second = first == std::wstring::npos ? first : text.find(L'\t', first + 1);
    if (second == std::wstring::npos) {
        mail.subject = text;
    } else {
        mail.date = text.substr(0, first);
        mail.sender = text.substr(first + 1, second - first - 1);
        mail.subject = text.substr(second + 1);
    }
    mail.body = L"A mail from " + mail.sender + L".";
    return mail;
}

void RemoveMail(HWND tree, unsigned id) {
    auto found = M().trees.find(tree);
    if (found == M().trees.end()) return;
    Tree& t = found->second;
    auto it = std::find_if(t.items.begin(), t.items.end(),
                           [id](const TreeItem& item) { return item.id == id; });
    if (it == t.items.end()) return;  // clicked twice: it went the first time
    const int index = static_cast<int>(it - t.items.begin());
    Log(L"deleted mail " + it->text);
    t.items.erase(it);
    // As a list box does: the selection goes with its item, and a deleted one leaves none.
    if (index == t.selected) t.selected = -1;
    else if (index < t.selected) --t.selected;
    ::InvalidateRect(tree, nullptr, TRUE);
}

// Every message a list or delete icon answers counts, and brings late deletes nearer.
void Answering() {
    ++M().messages;
    std::vector<PendingDelete> due;
    auto& pending = M().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->after-- <= 0) {
            due.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingDelete& d : due) RemoveMail(d.tree, d.id);
}

void DeleteSelected(HWND tree) {
    auto found = M().trees.find(tree);
    if (found == M().trees.end()) return;
    const Tree& t = found->second;
    if (t.selected < 0 || t.selected >= static_cast<int>(t.items.size())) {
        Log(L"delete pressed with no mail selected");
        return;
    }
    const unsigned id = t.items[static_cast<std::size_t>(t.selected)].id;
    if (M().deleteLate <= 0) RemoveMail(tree, id);
    else M().pending.push_back({tree, id, M().deleteLate});
}

void PaintTree(HWND window, const Tree& t) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client;
    ::GetClientRect(window, &client);
    ::FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ::SetBkMode(dc, TRANSPARENT);
    const int rows = static_cast<int>(client.bottom / kRowHeight) + 1;
    const int tabs[] = {90, 220};
    for (int i = 0; i < rows && i < static_cast<int>(t.items.size()); ++i) {
        RECT row{0, i * kRowHeight, client.right, (i + 1) * kRowHeight};
        if (i == t.selected) ::FillRect(dc, &row, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        const std::wstring& text = t.items[static_cast<std::size_t>(i)].text;
        ::TabbedTextOutW(dc, 4, row.top, text.c_str(), static_cast<int>(text.size()), 2, tabs, 4);
    }
    ::EndPaint(window, &ps);
}

// LB_GETTEXT: as a list box does, the whole text and its terminator, whatever the
// buffer; LB_ERR for no such item.
LRESULT CopyItemText(Tree& t, int index, wchar_t* buffer) {
    if (index < 0 || index >= static_cast<int>(t.items.size()) || !buffer) return LB_ERR;
    std::wstring& text = t.items[static_cast<std::size_t>(index)].text;
    auto grow = t.grow.find(index);
    if (grow != t.grow.end()) {
        // The item changes length after its length was asked, as a busy client's may.
        const int by = grow->second;
        t.grow.erase(grow);
        if (by > 0) text.append(static_cast<std::size_t>(by), L'+');
        else text.resize(text.size() - std::min<std::size_t>(text.size(), static_cast<std::size_t>(-by)));
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<LRESULT>(text.size());
}

// Enter: the selected mail opens.
void OpenSelected(const Tree& t) {
    if (t.selected >= 0 && t.selected < static_cast<int>(t.items.size())) {
        OpenReadMail(MailOf(t.items[static_cast<std::size_t>(t.selected)].text));
    }
}

LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = M().trees.find(window);
    if (found == M().trees.end()) return ::DefWindowProcW(window, message, wParam, lParam);
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LB_GETCOUNT:
        Answering();
        return static_cast<LRESULT>(found->second.items.size());
    case LB_SETCURSEL: {
        Answering();
        Tree& t = found->second;
        t.selected = index >= 0 && index < static_cast<int>(t.items.size()) ? index : -1;
        ::InvalidateRect(window, nullptr, TRUE);
        return t.selected < 0 && index != -1 ? LB_ERR : t.selected;
    }
    case LB_GETCURSEL:
        Answering();
        return found->second.selected;
    case LB_GETTEXTLEN: {
        Answering();
        const Tree& t = found->second;
        if (index < 0 || index >= static_cast<int>(t.items.size())) return LB_ERR;
        return static_cast<LRESULT>(t.items[static_cast<std::size_t>(index)].text.size());
    }
    case LB_GETTEXT:
        Answering();
        return CopyItemText(found->second, index, reinterpret_cast<wchar_t*>(lParam));
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam != VK_RETURN) break;
        Answering();
        if (message == WM_KEYDOWN) OpenSelected(found->second);
        return 0;
    case WM_PAINT:
        PaintTree(window, found->second);
        return 0;
    case WM_DESTROY:
        M().trees.erase(found);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The delete icons press as every icon does; the press deletes at once, while the
// click is being sent, so whoever clicks sees the client's answer in order.
LRESULT CALLBACK DeleteIconProc(HWND icon, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = M().deleteIcons.find(icon);
    if (found == M().deleteIcons.end()) return ::DefWindowProcA(icon, message, wParam, lParam);
    const WNDPROC base = found->second.base;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) Answering();
    if (message == WM_LBUTTONUP && ::GetPropA(icon, "pressed")) DeleteSelected(found->second.tree);
    if (message == WM_DESTROY) M().deleteIcons.erase(found);
    return ::CallWindowProcA(base, icon, message, wParam, lParam);
}

void MakeDeleteIcon(HWND window, int number, HWND tree) {
    HWND icon = nullptr;
    for (int i = 0; i < number; ++i) {
        icon = ::FindWindowExA(window, icon, "_AOL_Icon", nullptr);
        if (!icon) return;
    }
    M().deleteIcons[icon] = {reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
                                 icon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DeleteIconProc))),
                             tree};
}

// The step that makes icon `number` makes it the delete icon as well.
void WithDeleteIcon(std::vector<std::function<void()>>& steps, HWND window, int number, HWND tree) {
    if (number < 1 || static_cast<std::size_t>(number) > steps.size()) return;
    auto make = steps[static_cast<std::size_t>(number - 1)];
    steps[static_cast<std::size_t>(number - 1)] = [make, window, number, tree] {
        make();
        MakeDeleteIcon(window, number, tree);
    };
}

HWND CreateTree(HWND parent, int x, int y, int w, int h) {
    HWND tree = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"_AOL_Tree", L"", WS_CHILD | WS_VISIBLE, x, y,
                                  w, h, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (tree) M().trees[tree] = Tree{};
    return tree;
}

void OnMailWindowIcon(HWND window, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of " + ReadText(window));
}

void Forget(HWND window) {
    MailboxState& m = M();
    if (window == m.mailbox) {
        m.mailbox = nullptr;
        m.pageTrees.clear();
    }
    if (window == m.saved) {
        m.saved = nullptr;
        m.savedTree = nullptr;
    }
}

}  // namespace

// The tabbed mailbox: its tab control holds `pages` pages (the first shown), each with
// a mail list, and the window itself `icons` icons below them.
// With no pages it is only a look-alike (the tab control is empty), opened beside the
// mailbox there is.
void OpenMailbox(int pages, int icons) {
    MailboxState& m = M();
    if (pages > 0 && m.mailbox) {
        DestroyChild(m.mailbox);
        Forget(m.mailbox);
    }
    ChildInfo info{L"mailbox", L"", OnMailWindowIcon};
    HWND window = CreateChild(info, 520, 380);
    if (!window) return;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND tabs = ::CreateWindowExW(0, L"_AOL_TabControl", L"", WS_CHILD | WS_VISIBLE, 8, 8, 490,
                                  280, window, nullptr, instance, nullptr);
    static const wchar_t* const kPageNames[] = {L"New Mail", L"Old Mail", L"Sent Mail"};
    for (int p = 0; p < pages; ++p) {
        HWND page = ::CreateWindowExW(0, L"_AOL_TabPage", p < 3 ? kPageNames[p] : L"Page",
                                      WS_CHILD | (p == 0 ? WS_VISIBLE : 0), 0, 24, 490, 256, tabs,
                                      nullptr, instance, nullptr);
        HWND tree = CreateTree(page, 4, 4, 480, 246);
        if (p == 0) m.pageTrees.clear();
        m.pageTrees.push_back(tree);
    }
    // The lists come with the window (mails are added to them at once); the icons follow,
    // a build step each when one is set.
    std::vector<std::function<void()>> steps;
    AddIconSteps(steps, window, icons, 8, 300);
    if (pages > 0) {
        WithDeleteIcon(steps, window, kMailboxDeleteIcon, m.pageTrees[0]);
        m.mailbox = window;
    }
    BuildChild(window, State().ownScreenName + L"'s Online Mailbox", std::move(steps));
    Log(L"opened mailbox");
}

void OpenSavedMailWindow(int icons) {
    MailboxState& m = M();
    if (m.saved) DestroyChild(m.saved);
    Forget(m.saved);
    ChildInfo info{L"saved mail", L"", OnMailWindowIcon};
    HWND window = CreateChild(info, 520, 340);
    if (!window) return;
    m.savedTree = CreateTree(window, 8, 8, 490, 240);
    std::vector<std::function<void()>> steps;
    AddIconSteps(steps, window, icons, 8, 260);
    WithDeleteIcon(steps, window, kSavedDeleteIcon, m.savedTree);
    m.saved = window;
    BuildChild(window, L"Incoming/Saved Mail", std::move(steps));
    Log(L"opened Incoming/Saved Mail");
}

namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
    RegisterWideWindowClass(L"_AOL_TabControl", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterWideWindowClass(L"_AOL_TabPage", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterWideWindowClass(L"_AOL_Tree", TreeProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

}  // namespace

}  // namespace mailbox_family

void RegisterMailboxFamily() {
    using namespace mailbox_family;
    M() = MailboxState{};
    RegisterClasses();
    RegisterMailboxCommands();
    RegisterReset([] {
        // Every child window is gone by now.
        M() = MailboxState{};
    });
}

}  // namespace hostsim
