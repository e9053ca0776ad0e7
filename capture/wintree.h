// wintree.h — the capture format: a captured window tree and its JSON file, what
// quenwick-spy writes and the simulated client's replay reads. No window is touched here.
#pragma once
#include "base/unicode.h"
#include <cstdint>
#include <string>
#include <vector>

namespace quenwick {

// Bounds on every capture, written and read alike, so neither a hostile client nor a
// hostile file can make a capture or a replay unbounded.
constexpr std::size_t kCaptureTextLimit = 4096;   // characters of one caption, text or item
constexpr std::size_t kCaptureItemLimit = 1000;   // items of one list
constexpr int kCaptureDepthLimit = 64;            // windows nested under a top-level one
constexpr std::size_t kCaptureWindowLimit = 2000; // windows in one capture

// One window as captured. Texts are UTF-16, as everywhere in the program.
struct WindowNode {
    std::string className;
    std::wstring caption;          // the caption the system keeps (GetWindowText)
    std::wstring text;             // the control's own text (WM_GETTEXT)
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;  // relative to the parent's client area
                                              // (to the screen for a top-level window)
    int id = 0;                    // GetDlgCtrlID
    std::uint64_t handle = 0;      // the window's handle when it was captured
    bool isList = false;           // answered the list box's count
    int itemCount = 0;             // the list's count as it answered
    std::vector<std::wstring> items;
    std::vector<std::string> cut;  // what a bound shortened: "caption", "text", "items",
                                   // "children"
    std::vector<WindowNode> children;
};

struct WindowCapture {
    std::string root;                 // how the top-level windows were chosen
    std::vector<WindowNode> windows;  // top-level windows
    std::vector<std::string> notes;   // what a bound cut from the file as it was read
};

// The capture as a JSON text (UTF-8, indented).
std::string CaptureToJson(const WindowCapture& capture);
// Reads a capture from a JSON text. Gives false and a one-line reason for a text that
// is not JSON, not a capture, or has a field of the wrong kind; fields it does not
// know are passed over. Texts, lists and trees past the bounds above are cut, and
// each cut noted in `notes`.
bool CaptureFromJson(const std::string& json, WindowCapture* capture, std::string* error);
// Reads a capture file (at most 64 MB).
bool ReadCaptureFile(const std::string& path, WindowCapture* capture, std::string* error);

// Whether two trees are the same, window ids and handles aside; *difference (when
// given) says where the first difference lies.
bool SameWindows(const std::vector<WindowNode>& a, const std::vector<WindowNode>& b,
                 std::string* difference = nullptr);

// Shortens a text to the capture's bound; true when it was cut.
bool CutText(std::wstring* text);

}  // namespace quenwick
