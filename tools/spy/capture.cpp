// capture.cpp — the window walk behind quenwick-spy.
#include "tools/spy/capture.h"

#include <algorithm>
#include <cctype>

namespace quenwick {

namespace {

std::string ClassOf(HWND window) {
    char name[257] = {};
    const int n = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A text cut to the capture's bound, the cut noted under `what`.
void Keep(std::wstring text, std::wstring* out, std::vector<std::string>* cut, const char* what) {
    if (CutText(&text)) cut->push_back(what);
    *out = std::move(text);
}

void ReadWindow(HWND window, const CaptureOptions& options, WindowNode* node) {
    node->className = ClassOf(window);
    node->handle = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window));
    Keep(CaptionOf(window), &node->caption, &node->cut, "caption");
    if (options.texts) Keep(ControlText(window).value, &node->text, &node->cut, "text");
    node->style = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_STYLE));
    node->exStyle = static_cast<std::uint32_t>(::GetWindowLongA(window, GWL_EXSTYLE));
    RECT r{};
    ::GetWindowRect(window, &r);
    HWND parent = (node->style & WS_CHILD) ? ::GetParent(window) : nullptr;
    if (parent) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    node->x = r.left;
    node->y = r.top;
    node->width = r.right - r.left;
    node->height = r.bottom - r.top;
    node->id = ::GetDlgCtrlID(window);
    if (!options.texts || !ReadsAsList(window, node->className)) return;
    node->isList = true;
    node->itemCount = ListCount(window).value;
    const int items = std::min<int>(node->itemCount, static_cast<int>(kCaptureItemLimit));
    for (int i = 0; i < items; ++i) {
        std::wstring item = ListItemText(window, i).value;
        CutText(&item);
        node->items.push_back(std::move(item));
    }
    if (node->itemCount > items) node->cut.push_back("items");
}

// The window's children in the system's order, at most `limit` of them (more is
// noted as a cut by the caller).
std::vector<HWND> Children(HWND window, std::size_t limit) {
    std::vector<HWND> out;
    for (HWND child = ::GetWindow(window, GW_CHILD); child && out.size() <= limit;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        out.push_back(child);
    }
    return out;
}

}  // namespace

bool ReadsAsList(HWND window, const std::string& className) {
    const std::string lower = Lower(className);
    const bool listLike = lower.find("list") != std::string::npos ||
                          lower.find("tree") != std::string::npos;
    const Sent count = SendToClientW(window, LB_GETCOUNT, 0, 0);
    if (!count.Done() || count.value == LB_ERR || count.value < 0) return false;
    if (listLike) return true;
    // Any other window is a list only when it says it has items and the first one's
    // length reads back (a window that knows nothing of lists answers 0 to both).
    if (count.value == 0) return false;
    const Sent length = SendToClientW(window, LB_GETTEXTLEN, 0, 0);
    return length.Done() && length.value != LB_ERR && length.value > 0;
}

WindowNode CaptureWindow(HWND window, const CaptureOptions& options) {
    WindowNode root;
    if (!WindowExists(window)) return root;
    struct Pending {
        HWND window;
        WindowNode* node;
        int depth;
    };
    // Depth first, in child order, by a stack of its own: a tree of any depth costs
    // no more of the program's stack than a flat one. Each node's children are sized
    // before any of them is visited, so the pointers held on the stack stay valid.
    std::vector<Pending> stack{{window, &root, 0}};
    std::size_t windows = 1;
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        ReadWindow(at.window, options, at.node);
        const std::size_t room = kCaptureWindowLimit - windows;
        std::vector<HWND> children = Children(at.window, room);
        if (children.empty()) continue;
        if (at.depth >= kCaptureDepthLimit || children.size() > room) {
            at.node->cut.push_back("children");
            if (at.depth >= kCaptureDepthLimit) continue;
            children.resize(room);
        }
        windows += children.size();
        at.node->children.resize(children.size());
        for (std::size_t i = children.size(); i-- > 0;) {
            stack.push_back({children[i], &at.node->children[i], at.depth + 1});
        }
    }
    return root;
}

namespace {

struct Search {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK AddIfOfProcess(HWND top, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(top, &process);
    if (process == s->process && ::IsWindowVisible(top)) s->found.push_back(top);
    return s->found.size() < kCaptureWindowLimit;
}

}  // namespace

std::vector<HWND> ProcessTopWindows(HWND window) {
    Search search{0, {}};
    ::GetWindowThreadProcessId(window, &search.process);
    if (!search.process) return {};
    ::EnumWindows(AddIfOfProcess, reinterpret_cast<LPARAM>(&search));
    if (std::find(search.found.begin(), search.found.end(), window) == search.found.end()) {
        search.found.insert(search.found.begin(), window);
    }
    return search.found;
}

}  // namespace quenwick
