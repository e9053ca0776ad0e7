// replay.cpp — builds a capture of quenwick-spy's as real windows in the simulated
// client: each class it meets registered (or the system's or the model's own used),
// children in the captured order, captions, texts and lists as captured. Windows the
// model knows (by the rules families register with RegisterReplayModel) keep its
// behaviour; the rest are static windows that keep their texts and answer list reads.
#include "internal.h"

#include "capture/wintree.h"

#include <algorithm>
#include <cctype>

namespace hostsim {

namespace {

using quenwick::WindowCapture;
using quenwick::WindowNode;

constexpr const wchar_t* kFallbackClass = L"QuenwickReplayed";
constexpr std::size_t kMaxClassName = 255;
constexpr int kMaxPlace = 16384;

std::vector<ReplayModel>& Models() {
    static std::vector<ReplayModel> models;
    return models;
}

// A replayed list's items, for windows of the classes the replay registered.
struct ReplayedList {
    std::vector<std::wstring> items;
    int selected = -1;
};
std::map<HWND, ReplayedList>& Lists() {
    static std::map<HWND, ReplayedList> lists;
    return lists;
}

std::set<std::wstring>& OwnClasses() {   // classes the replay registered
    static std::set<std::wstring> classes;
    return classes;
}

std::vector<HWND>& ReplayedTops() {      // top-level windows the replay built
    static std::vector<HWND> tops;
    return tops;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ClassOf(HWND window) {
    char name[257] = {};
    const int n = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, n > 0 ? static_cast<std::size_t>(n) : 0);
}

bool OwnerDrawnWithoutStrings(HWND list) {
    const LONG style = ::GetWindowLongW(list, GWL_STYLE);
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
}

// A static window: its text as any window keeps it, and, when it was captured as a
// list, the list box's reads of its items.
LRESULT CALLBACK ReplayedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto list = Lists().find(window);
    if (list != Lists().end()) {
        const std::vector<std::wstring>& items = list->second.items;
        const bool inRange = wParam < items.size();
        switch (message) {
        case LB_GETCOUNT:
            return static_cast<LRESULT>(items.size());
        case LB_GETTEXTLEN:
            if (!inRange) return LB_ERR;
            // An owner-drawn list without strings gives its item data, as the system's does.
            return OwnerDrawnWithoutStrings(window) ? sizeof(ULONG_PTR)
                                                    : static_cast<LRESULT>(items[wParam].size());
        case LB_GETTEXT:
            if (!inRange || !lParam) return LB_ERR;
            if (OwnerDrawnWithoutStrings(window)) {
                *reinterpret_cast<ULONG_PTR*>(lParam) = 0;
                return sizeof(ULONG_PTR);
            }
            std::copy(items[wParam].begin(), items[wParam].end(), reinterpret_cast<wchar_t*>(lParam));
            reinterpret_cast<wchar_t*>(lParam)[items[wParam].size()] = L'\0';
            return static_cast<LRESULT>(items[wParam].size());
        case LB_GETITEMDATA:
            return inRange ? 0 : LB_ERR;
        case LB_GETCURSEL:
            return list->second.selected < 0 ? LB_ERR : list->second.selected;
        case LB_SETCURSEL:
            list->second.selected = inRange ? static_cast<int>(wParam) : -1;
            return inRange ? static_cast<LRESULT>(wParam) : LB_ERR;
        default:
            break;
        }
    }
    if (message == WM_DESTROY) Lists().erase(window);
    if (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) {
        return ::DefMDIChildProcW(window, message, wParam, lParam);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterOwnClass(const std::wstring& name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ReplayedProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    if (!::RegisterClassExW(&wc)) return false;
    OwnClasses().insert(name);
    return true;
}

// One replay: what it built and what it could not.
struct Replay {
    std::size_t built = 0;
    std::vector<std::string> notes;
    std::set<HWND> reused;

    void Note(const std::string& note) {
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }

    // The class to build a captured class with: the model's or the system's own when
    // there is one, else one registered here; a name that cannot be registered (too
    // long, say) falls back to a static class of the replay's.
    std::wstring ClassFor(const std::string& captured) {
        std::wstring name = quenwick::FromUtf8(captured);
        // The system's class names are at most 255 characters; a longer one is never
        // handed to it (Wine's class calls overrun their heap on one).
        if (name.size() > kMaxClassName) name.clear();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!name.empty() && (::GetClassInfoExW(::GetModuleHandleW(nullptr), name.c_str(), &wc) ||
                              ::GetClassInfoExW(nullptr, name.c_str(), &wc))) {
            return name;
        }
        if (!name.empty() && name[0] != L'#' && RegisterOwnClass(name)) return name;
        if (!OwnClasses().count(kFallbackClass)) RegisterOwnClass(kFallbackClass);
        Note("class \"" + captured.substr(0, 64) + "\" could not be registered; built as " +
             quenwick::ToUtf8(kFallbackClass));
        return kFallbackClass;
    }

    const ReplayModel* ModelFor(const WindowNode& node, const std::string& parentClass) {
        const std::string cls = Lower(node.className), parent = Lower(parentClass);
        const ReplayModel* any = nullptr;
        for (const ReplayModel& model : Models()) {
            if (Lower(model.className) != cls) continue;
            if (model.parentClass != "*" && Lower(model.parentClass) != parent) continue;
            if (!model.caption) {
                if (!any) any = &model;
            } else if (model.caption(node.caption)) {
                return &model;
            }
        }
        return any;
    }

    // A place and size from the file, kept within what a screen could hold, so a
    // hostile file cannot ask the system for a window of two billion pixels.
    static int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }
    static RECT PlaceOf(const WindowNode& node) {
        const int x = Clamp(node.x, -kMaxPlace, kMaxPlace), y = Clamp(node.y, -kMaxPlace, kMaxPlace);
        return {x, y, x + Clamp(node.width, 0, kMaxPlace), y + Clamp(node.height, 0, kMaxPlace)};
    }

    HWND Create(const WindowNode& node, HWND parent, const std::string& parentClass) {
        const RECT place = PlaceOf(node);
        const std::wstring cls = ClassFor(node.className);
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        DWORD style = node.style, exStyle = node.exStyle & ~static_cast<DWORD>(WS_EX_MDICHILD);
        if (parent) style = (style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
        else style &= ~static_cast<DWORD>(WS_CHILD);
        if (parent && Lower(parentClass) == "mdiclient") {
            MDICREATESTRUCTW create{};
            create.szClass = cls.c_str();
            create.szTitle = node.caption.c_str();
            create.hOwner = instance;
            create.x = place.left;
            create.y = place.top;
            create.cx = place.right - place.left;
            create.cy = place.bottom - place.top;
            create.style = style;
            return reinterpret_cast<HWND>(
                ::SendMessageW(parent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
        }
        CLIENTCREATESTRUCT mdi{};
        mdi.idFirstChild = 50000;
        void* param = Lower(node.className) == "mdiclient" ? &mdi : nullptr;
        HMENU id = parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(node.id)) : nullptr;
        return ::CreateWindowExW(exStyle, cls.c_str(), node.caption.c_str(), style, place.left,
                                 place.top, place.right - place.left, place.bottom - place.top,
                                 parent, id, instance, param);
    }

    // The model's own window, emptied of its children and given the captured caption,
    // styles and place.
    void Refit(HWND window, const WindowNode& node) {
        std::vector<HWND> children;
        for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            children.push_back(c);
        }
        for (HWND c : children) ::DestroyWindow(c);
        ::SetWindowTextW(window, node.caption.c_str());
        // Visibility and the minimized and maximized states stay the model's.
        const DWORD kept = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_CHILD;
        const DWORD now = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
        ::SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((node.style & ~kept) | (now & kept)));
        ::SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(node.exStyle));
        const RECT place = PlaceOf(node);
        ::SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void Fill(HWND window, const WindowNode& node, const std::wstring& cls) {
        if (!node.text.empty() && node.text != node.caption) {
            ::SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(node.text.c_str()));
        }
        if (!node.isList) return;
        if (OwnClasses().count(cls)) {
            Lists()[window].items = node.items;
        } else {
            for (const std::wstring& item : node.items) {
                ::SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
        }
    }

    // Builds one window and, under it, its children. The recursion is bounded: a
    // capture is read at most kCaptureDepthLimit windows deep.
    HWND Build(const WindowNode& node, HWND parent, const std::string& parentClass) {
        if (node.className == "#32768") {
            Note("popup menus are not replayed");
            return nullptr;
        }
        const ReplayModel* model = ModelFor(node, parentClass);
        HWND window = model && model->existing ? model->existing() : nullptr;
        // A model's window is reused once a replay; a second frame in a capture is
        // built anew rather than emptying the first.
        if (window && !reused.insert(window).second) window = nullptr;
        if (window) {
            Refit(window, node);
        } else {
            window = Create(node, parent, parentClass);
            if (!window) {
                Note("a window of class \"" + node.className.substr(0, 64) + "\" could not be built");
                return nullptr;
            }
            if (!parent) ReplayedTops().push_back(window);
        }
        ++built;
        Fill(window, node, quenwick::FromUtf8(ClassOf(window)));
        std::vector<HWND> children;
        for (const WindowNode& child : node.children) {
            if (HWND c = Build(child, window, node.className)) children.push_back(c);
        }
        // The captured order, whatever order the system put them in as they were made
        // (an MDI client puts each new child first); icons are numbered in that order.
        HWND previous = HWND_TOP;
        int icon = 0;
        for (HWND c : children) {
            ::SetWindowPos(c, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = c;
            if (Lower(ClassOf(c)) == "_aol_icon") {
                ::SetPropA(c, kIconNumberProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(++icon)));
            }
        }
        if (model && model->adopt) model->adopt(window);
        return window;
    }
};

void DestroyReplayedTops() {
    for (HWND top : ReplayedTops()) {
        if (::IsWindow(top)) ::DestroyWindow(top);
    }
    ReplayedTops().clear();
}

Reply ReplayCapture(const WindowCapture& capture) {
    Reply reply;
    RunOnClientThread([&] {
        DestroyReplayedTops();
        Replay replay;
        replay.notes = capture.notes;
        for (const WindowNode& top : capture.windows) replay.Build(top, nullptr, "");
        reply.push_back("replayed " + std::to_string(replay.built) + " windows");
        for (const std::string& note : replay.notes) reply.push_back(note);
        Log(L"replayed " + std::to_wstring(replay.built) + L" windows");
    });
    reply.push_back("ok");
    return reply;
}

// The frame is the model's own, refitted; its toolbar, keyword box and MDI client are
// taken as the model's wherever the capture has them.
void RegisterFrameModels() {
    RegisterReplayModel({"AOL Frame25", "", nullptr,
                         [] {
                             ClientState& s = State();
                             s.toolbar = s.innerToolbar = s.combo = s.keyword = s.mdi = nullptr;
                             return s.frame;
                         },
                         nullptr});
    RegisterReplayModel({"AOL Toolbar", "AOL Frame25", nullptr, nullptr, [](HWND w) {
                             if (!State().toolbar) State().toolbar = w;
                         }});
    RegisterReplayModel({"_AOL_Toolbar", "AOL Toolbar", nullptr, nullptr, [](HWND w) {
                             if (!State().innerToolbar) State().innerToolbar = w;
                         }});
    RegisterReplayModel({"_AOL_Combobox", "_AOL_Toolbar", nullptr, nullptr, [](HWND w) {
                             if (!State().combo) State().combo = w;
                         }});
    // Children are taken before their parents, so the first keyword box built wins.
    RegisterReplayModel({"Edit", "_AOL_Combobox", nullptr, nullptr, [](HWND w) {
                             if (!State().keyword) AdoptKeywordBox(w);
                         }});
    RegisterReplayModel({"MDIClient", "AOL Frame25", nullptr, nullptr, [](HWND w) {
                             if (!State().mdi) State().mdi = w;
                         }});
    // Any other "AOL Child" is one of the client's windows that reset closes.
    RegisterReplayModel({"AOL Child", "MDIClient", nullptr, nullptr, [](HWND w) {
                             if (!State().children.count(w)) State().children[w] = {L"replayed", L"", nullptr};
                         }});
}

}  // namespace

void RegisterReplayModel(ReplayModel model) { Models().push_back(std::move(model)); }

void ForgetReplay() {
    Models().clear();
    Lists().clear();
    ReplayedTops().clear();
    for (const std::wstring& name : OwnClasses()) {
        ::UnregisterClassW(name.c_str(), ::GetModuleHandleW(nullptr));
    }
    OwnClasses().clear();
}

std::vector<std::string> ReplayFile(const std::string& path) {
    WindowCapture capture;
    std::string error;
    if (!quenwick::ReadCaptureFile(path, &capture, &error)) return {"error " + error};
    return ReplayCapture(capture);
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply ReplayCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error replay FILE"};
    return ReplayFile(ToUtf8(Rest(args, 1)));
}

}  // namespace

void RegisterReplayFamily() {
    RegisterFrameModels();
    RegisterReset(DestroyReplayedTops);
    RegisterCommands({
        {"replay", "replay FILE              builds the windows of a capture of quenwick-spy's\n"
                   "                         (write / or \\\\ for \\ in the path)",
         ReplayCommand},
    });
}

}  // namespace hostsim
