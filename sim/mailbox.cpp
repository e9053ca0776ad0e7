// mailbox.cpp — the client's mailbox windows: the tabbed mailbox and "Incoming/Saved
// Mail", with their mail lists.
//
// A mail list ("_AOL_Tree") keeps its items itself and answers LB_GETCOUNT,
// LB_SETCURSEL, LB_GETCURSEL, LB_GETTEXTLEN and LB_GETTEXT; Enter opens the selected
// mail. The mailbox's 7th icon and the saved window's 4th delete the selected mail, at
// once or (mail-delete-late) only after the list has answered some more messages.
#include "mail.h"

#include <algorithm>

namespace hostsim {

namespace {

constexpr int kMailboxDeleteIcon = 7;
constexpr int kSavedDeleteIcon = 4;
constexpr int kRowHeight = 16;

struct TreeItem {
    std::wstring text;  // date<TAB>sender<TAB>subject, or whatever a test put there
    unsigned id;        // which mail it is, whatever its position
};

struct Tree {
    std::vector<TreeItem> items;
    int selected = -1;
    std::map<int, int> grow;  // position -> characters its text gains at its next LB_GETTEXT
};

// A delete the client has yet to carry out: the mail leaves its list once the lists
// have answered `after` more messages.
struct PendingDelete {
    HWND tree;
    unsigned id;
    int after;
};

struct MailboxState {
    HWND mailbox = nullptr;
    HWND saved = nullptr;
    std::vector<HWND> pageTrees;  // the mailbox's lists, page 1 first
    HWND savedTree = nullptr;
    std::map<HWND, Tree> trees;
    struct DeleteIcon {
        WNDPROC base;  // the icon's own procedure
        HWND tree;     // the list whose selection it deletes
    };
    std::map<HWND, DeleteIcon> deleteIcons;
    std::vector<PendingDelete> pending;
    int deleteLate = 0;
    long messages = 0;  // answered by the lists and delete icons since last asked
    unsigned nextId = 1;
};

MailboxState& M() {
    static MailboxState state;
    return state;
}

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
    case LB_GETTEXT: {
        Answering();
        Tree& t = found->second;
        if (index < 0 || index >= static_cast<int>(t.items.size()) || !lParam) return LB_ERR;
        std::wstring& text = t.items[static_cast<std::size_t>(index)].text;
        auto grow = t.grow.find(index);
        if (grow != t.grow.end()) {
            // The item changes length after its length was asked, as a busy client's may.
            const int by = grow->second;
            t.grow.erase(grow);
            if (by > 0) text.append(static_cast<std::size_t>(by), L'+');
            else text.resize(text.size() - std::min<std::size_t>(text.size(), static_cast<std::size_t>(-by)));
        }
        // As a list box does: the whole text and its terminator, whatever the buffer.
        std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
        reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
        return static_cast<LRESULT>(text.size());
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam != VK_RETURN) break;
        Answering();
        if (message == WM_KEYDOWN) {
            const Tree& t = found->second;
            if (t.selected >= 0 && t.selected < static_cast<int>(t.items.size())) {
                OpenReadMail(MailOf(t.items[static_cast<std::size_t>(t.selected)].text));
            }
        }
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

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"_AOL_TabControl";
    ::RegisterClassExW(&wc);
    wc.lpszClassName = L"_AOL_TabPage";
    ::RegisterClassExW(&wc);
    wc.lpfnWndProc = TreeProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"_AOL_Tree";
    ::RegisterClassExW(&wc);
}

// ---- Channel commands -------------------------------------------------------------------

// The list a command names: page1, page2, page3 or saved; nullptr when it is not open.
HWND TreeNamed(const std::string& name) {
    MailboxState& m = M();
    if (name == "saved") return m.savedTree;
    if (name.size() == 5 && name.compare(0, 4, "page") == 0) {
        const std::size_t page = static_cast<std::size_t>(name[4] - '1');
        return page < m.pageTrees.size() ? m.pageTrees[page] : nullptr;
    }
    return nullptr;
}

// Runs work on a named list on the client thread; an error when it is not open.
Reply WithTree(const Args& args, const std::function<Reply(HWND, Tree&)>& work) {
    if (args.size() < 2) return {"error name a list: page1, page2, page3 or saved"};
    Reply reply;
    RunOnClientThread([&] {
        HWND tree = TreeNamed(args[1]);
        auto found = M().trees.find(tree);
        if (!tree || found == M().trees.end()) {
            reply = {"error no list " + args[1] + " is open"};
            return;
        }
        reply = work(tree, found->second);
        ::InvalidateRect(tree, nullptr, TRUE);
    });
    return reply;
}

void Add(Tree& t, const std::wstring& text) { t.items.push_back({text, M().nextId++}); }

// Mail number i of a filled list: `distinct` different mails, then the same again.
std::wstring FilledMail(int i, int distinct) {
    const int n = distinct > 0 ? i % distinct : i;
    return L"3/" + std::to_wstring(1 + i % 28) + L"/99\tMember" + std::to_wstring(n) +
           L"\tSubject " + std::to_wstring(n);
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply MailboxCommand(const Args& args) {
    const int pages = Number(args, 1, 3), icons = Number(args, 2, 10);
    RunOnClientThread([&] { OpenMailbox(pages, icons); });
    return Reply{"ok"};
}

Reply SavedMailCommand(const Args& args) {
    const int icons = Number(args, 1, 6);
    RunOnClientThread([&] { OpenSavedMailWindow(icons); });
    return Reply{"ok"};
}

Reply MailAddCommand(const Args& args) {
    if (args.size() < 4) return Reply{"error mail-add LIST DATE SENDER SUBJECT"};
    return WithTree(args, [&](HWND, Tree& t) {
        Add(t, FromUtf8(args[2]) + L"\t" + FromUtf8(args[3]) + L"\t" + Rest(args, 4));
        return Reply{"ok"};
    });
}

Reply MailItemCommand(const Args& args) {
    return WithTree(args, [&](HWND, Tree& t) {
        Add(t, Rest(args, 2));
        return Reply{"ok"};
    });
}

Reply MailFillCommand(const Args& args) {
    const int n = Number(args, 2, 0), distinct = Number(args, 3, 0);
    return WithTree(args, [&](HWND, Tree& t) {
        t.items.reserve(t.items.size() + static_cast<std::size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i) Add(t, FilledMail(i, distinct));
        return Reply{"ok"};
    });
}

Reply MailListCommand(const Args& args) {
    return WithTree(args, [&](HWND, Tree& t) {
        std::vector<std::wstring> lines;
        for (const TreeItem& item : t.items) lines.push_back(item.text);
        return Lines(lines);
    });
}

Reply MailGrowCommand(const Args& args) {
    const int position = Number(args, 2, 0), by = Number(args, 3, 0);
    return WithTree(args, [&](HWND, Tree& t) {
        t.grow[position] = by;
        return Reply{"ok"};
    });
}

Reply MailDeleteLateCommand(const Args& args) {
    const int late = Number(args, 1, 0);
    RunOnClientThread([&] { M().deleteLate = late; });
    return Reply{"ok"};
}

Reply MailMessagesCommand(const Args&) {
    long count = 0;
    RunOnClientThread([&] {
        count = M().messages;
        M().messages = 0;
    });
    return Reply{std::to_string(count), "ok"};
}

}  // namespace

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

}  // namespace

void RegisterMailboxFamily() {
    M() = MailboxState{};
    RegisterClasses();
    RegisterMailboxCommands();
    RegisterReset([] {
        // Every child window is gone by now.
        M() = MailboxState{};
    });
}

}  // namespace hostsim
