// wintree.cpp — the capture's JSON file, through nlohmann's JSON library.
#include "capture/wintree.h"

#include "base/handles.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quenwick {

namespace {

using Json = nlohmann::ordered_json;

// CaptureToJson writes these two as the head of each capture, before the root and the windows.
constexpr const char* kFormat = "quenwick window capture";
constexpr int kFormatVersion = 1;
// 64 shifted left by 20 is 67,108,864 bytes; a file of exactly that size still passes the check in
// ReadCaptureFile.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The digits are a least width, not a cut: with 8, the value 0x10 becomes "0x00000010", while a
// handle needing more than eight digits is printed whole. Even 16 digits with the prefix and the
// ending null take 19 of the 32 bytes.
std::string Hex(std::uint64_t value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return buffer;
}

// Builds the object depth first, one recursion for each level of windows. The ordered JSON type
// keeps keys in the order they are assigned, so the order of these statements is the order in the
// file.
Json NodeToJson(const WindowNode& node) {
    Json j;
    j["class"] = node.className;
    j["caption"] = ToUtf8(node.caption);
    j["text"] = ToUtf8(node.text);
    j["style"] = Hex(node.style, 8);
    j["exStyle"] = Hex(node.exStyle, 8);
    j["rect"] = {{"x", node.x}, {"y", node.y}, {"width", node.width}, {"height", node.height}};
    j["id"] = node.id;
    j["handle"] = Hex(node.handle, 8);
    // An empty list still gets its "itemCount" and "items", and Reader::Node takes either key as
    // the sign of a list, so isList survives a round trip without a key of its own.
    if (node.isList) {
        j["itemCount"] = node.itemCount;
        Json items = Json::array();
        for (const std::wstring& item : node.items) items.push_back(ToUtf8(item));
        j["items"] = std::move(items);
    }
    if (!node.cut.empty()) j["cut"] = node.cut;
    Json children = Json::array();
    for (const WindowNode& child : node.children) children.push_back(NodeToJson(child));
    j["children"] = std::move(children);
    return j;
}

// The deepest nesting of arrays and objects in a JSON text, counted without parsing
// it, so that a file nested past any sensible depth is turned away before a parser
// (or anything after it) can recurse that deep.
std::size_t NestingDepth(const std::string& text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

// A node at window depth d lies at nesting 3 + 2d (the file's object, its "windows",
// the top-level windows at d = 0), and its lists and rectangle one deeper.
constexpr std::size_t kMaxNesting = 4 + 2 * kCaptureDepthLimit;

// One Reader serves a whole file, so `windows` runs across all the top-level trees and the window
// limit holds for the capture, not for each tree. The methods return false on failure with the
// reason left in `error`, and callers pass that false straight up.
struct Reader {
    std::vector<std::string>* notes = nullptr;
    std::size_t windows = 0;
    bool windowsCut = false;
    std::string error;

    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    // A missing or null key is no error and leaves both *out and *cut as the caller set them. The
    // length is measured after the conversion to UTF-16, so the limit counts wide characters and
    // not UTF-8 bytes.
    bool Text(const Json& j, const char* key, const std::string& where, std::wstring* out,
              bool* cut) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" is not a text");
        *out = FromUtf8(it->get<std::string>());
        *cut = CutText(out);
        return true;
    }

    // Accepts a JSON integer or a text holding one; a fraction such as 1.5 is refused. A missing
    // or null key leaves *out alone, so the caller's starting value acts as the default.
    bool Number(const Json& j, const char* key, const std::string& where, std::int64_t* out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (it->is_number_integer()) {
            *out = it->get<std::int64_t>();
            return true;
        }
        if (it->is_string()) {
            // Styles and handles are written as hexadecimal texts ("0x94000000").
            const std::string s = it->get<std::string>();
            char* end = nullptr;
            // Base 0 lets the prefix choose: "0x94000000" is read as hexadecimal, "12" as decimal
            // and "010" as octal 8. The end pointer must reach the terminator, so "12px" is
            // refused instead of being read as 12.
            const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
            if (!s.empty() && end && *end == '\0') {
                *out = static_cast<std::int64_t>(v);
                return true;
            }
        }
        return Fail(where, std::string("\"") + key + "\" is not a number");
    }

    // Reads into 64 bits first so that a value too large for an int is refused instead of wrapped:
    // 3000000000 fails here. Starting from *out keeps the field's default when the key is absent.
    bool Int(const Json& j, const char* key, const std::string& where, int* out) {
        std::int64_t v = *out;
        if (!Number(j, key, where, &v)) return false;
        if (v < INT32_MIN || v > INT32_MAX) return Fail(where, std::string("\"") + key + "\" is out of range");
        *out = static_cast<int>(v);
        return true;
    }

    // Fills a node the caller has already placed in the tree, then recurses into its children. On
    // false the node may be half filled, and CaptureFromJson then drops the whole tree. `where` is
    // the node's path for messages, and `depth` is 0 for a top-level window.
    bool Node(const Json& j, const std::string& where, int depth, WindowNode* node) {
        if (!j.is_object()) return Fail(where, "a window is not an object");
        auto cls = j.find("class");
        // The class is the one field a window must have; the others keep their defaults when
        // absent.
        if (cls == j.end() || !cls->is_string()) return Fail(where, "\"class\" is missing or not a text");
        node->className = cls->get<std::string>();
        // The class name stays a narrow string, so here the limit counts bytes.
        if (node->className.size() > kCaptureTextLimit) {
            node->className.resize(kCaptureTextLimit);
            node->cut.push_back("class");
        }
        bool cut = false;
        if (!Text(j, "caption", where, &node->caption, &cut)) return false;
        if (cut) node->cut.push_back("caption");
        if (!Text(j, "text", where, &node->text, &cut)) return false;
        if (cut) node->cut.push_back("text");
        // Style values go through Number and not Int because they use the top bit: 0x94000000 is
        // above INT32_MAX and Int would refuse it. The cast then keeps the low 32 bits.
        std::int64_t v = 0;
        if (!Number(j, "style", where, &v)) return false;
        node->style = static_cast<std::uint32_t>(v);
        // Number leaves v alone when the key is missing, so without this reset a window lacking
        // "exStyle" would take over its style's value. The same holds for the handle below.
        v = 0;
        if (!Number(j, "exStyle", where, &v)) return false;
        node->exStyle = static_cast<std::uint32_t>(v);
        v = 0;
        if (!Number(j, "handle", where, &v)) return false;
        node->handle = static_cast<std::uint64_t>(v);
        if (!Int(j, "id", where, &node->id)) return false;
        auto rect = j.find("rect");
        if (rect != j.end() && !rect->is_null()) {
            if (!rect->is_object()) return Fail(where, "\"rect\" is not an object");
            if (!Int(*rect, "x", where, &node->x) || !Int(*rect, "y", where, &node->y) ||
                !Int(*rect, "width", where, &node->width) || !Int(*rect, "height", where, &node->height)) {
                return false;
            }
        }
        auto items = j.find("items");
        // A null "items" does not make a list, but an "itemCount" key does even when null, with
        // the count then left at 0. The count is not checked against the items read: a list that
        // answered 5000 keeps that figure beside at most 1000 items.
        if (j.contains("itemCount") || (items != j.end() && !items->is_null())) {
            node->isList = true;
            if (!Int(j, "itemCount", where, &node->itemCount)) return false;
            if (items != j.end() && !items->is_null()) {
                if (!items->is_array()) return Fail(where, "\"items\" is not a list");
                for (const Json& item : *items) {
                    if (node->items.size() >= kCaptureItemLimit) {
                        node->cut.push_back("items");
                        break;
                    }
                    if (!item.is_string()) return Fail(where, "an item is not a text");
                    std::wstring text = FromUtf8(item.get<std::string>());
                    CutText(&text);
                    node->items.push_back(std::move(text));
                }
            }
        }
        // Marks already in the file join those made during this reading, so a capture cut when it
        // was taken still says so. Entries that are not texts are skipped, and the check against 8
        // keeps a long list in the file from growing the vector further.
        auto cuts = j.find("cut");
        if (cuts != j.end() && cuts->is_array()) {
            for (const Json& c : *cuts) {
                if (c.is_string() && node->cut.size() < 8) node->cut.push_back(c.get<std::string>());
            }
        }
        auto children = j.find("children");
        if (children == j.end() || children->is_null()) return true;
        if (!children->is_array()) return Fail(where, "\"children\" is not a list");
        // A window at depth 64 is itself kept, but nothing beneath it is read, which bounds this
        // recursion. An empty list loses nothing and so gets no mark.
        if (depth >= kCaptureDepthLimit && !children->empty()) {
            node->cut.push_back("children");
            return true;
        }
        // Capped at the window limit so that a list with a huge number of entries cannot claim
        // memory for windows that would never be read.
        node->children.reserve(std::min(children->size(), kCaptureWindowLimit));
        std::size_t i = 0;
        for (const Json& child : *children) {
            ++i;
            // The count is taken on entering a window, before its descendants, so earlier subtrees
            // use up the allowance first: if the first top-level window holds 1,499 descendants,
            // 500 windows remain for the rest. Ancestors with children still to read meet this
            // same check as the recursion unwinds and are marked too.
            if (windows >= kCaptureWindowLimit) {
                windowsCut = true;
                node->cut.push_back("children");
                break;
            }
            ++windows;
            node->children.emplace_back();
            // The path counts from 1, so "window 1.2.3" is the third child of the second child of
            // the first top-level window. The pointer to back() stays valid during the call, since
            // the recursion adds to the child's own vector and not to this one.
            if (!Node(child, where + "." + std::to_string(i), depth + 1, &node->children.back())) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

bool CutText(std::wstring* text) {
    // A text of exactly 4096 characters is left whole and not reported as cut; one of 4097 loses
    // its last.
    if (text->size() <= kCaptureTextLimit) return false;
    text->resize(kCaptureTextLimit);
    return true;
}

// The capture's notes are not written, as they describe one reading of a file; the cut marks on
// the nodes are.
std::string CaptureToJson(const WindowCapture& capture) {
    Json j;
    j["format"] = kFormat;
    j["version"] = kFormatVersion;
    j["root"] = capture.root;
    Json windows = Json::array();
    for (const WindowNode& node : capture.windows) windows.push_back(NodeToJson(node));
    j["windows"] = std::move(windows);
    // A text that is not valid in UTF-8 (it cannot come from the conversions here) is
    // written with replacement characters rather than failing the whole capture.
    return j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool CaptureFromJson(const std::string& json, WindowCapture* capture, std::string* error) {
    *capture = WindowCapture{};
    std::string ignored;
    // From here on the reason can be written without a null check at each return.
    if (!error) error = &ignored;
    // This has to come before the parse, while the text is still flat and its depth costs no
    // stack.
    if (NestingDepth(json) > kMaxNesting) {
        *error = "the capture is nested too deeply (windows at most " +
                 std::to_string(kCaptureDepthLimit) + " deep)";
        return false;
    }
    Json j;
    try {
        j = Json::parse(json);
    } catch (const std::exception& e) {
        *error = std::string("not JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        *error = "not a window capture (not a JSON object)";
        return false;
    }
    auto windows = j.find("windows");
    if (windows == j.end() || !windows->is_array()) {
        *error = "not a window capture (no \"windows\" list)";
        return false;
    }
    // The root is a description and not needed to read the tree, so a missing one, or one that is
    // not a text, is passed over.
    auto root = j.find("root");
    if (root != j.end() && root->is_string()) capture->root = root->get<std::string>();
    Reader reader;
    reader.notes = &capture->notes;
    std::size_t i = 0;
    for (const Json& window : *windows) {
        ++i;
        // The same counter as in Reader::Node, so top-level windows are also left out once the
        // trees before them have used up the limit.
        if (reader.windows >= kCaptureWindowLimit) {
            reader.windowsCut = true;
            break;
        }
        ++reader.windows;
        capture->windows.emplace_back();
        bool read = false;
        try {
            read = reader.Node(window, "window " + std::to_string(i), 0, &capture->windows.back());
        } catch (const std::exception& e) {  // the library's own checks, or memory
            reader.error = "window " + std::to_string(i) + ": " + e.what();
        }
        if (!read) {
            *error = reader.error;
            // Windows read before the bad one go as well, so a caller that gets false is not left
            // with part of a tree.
            capture->windows.clear();
            return false;
        }
    }
    // One note covers the whole file, however many branches were cut, and the reading still counts
    // as a success.
    if (reader.windowsCut) {
        capture->notes.push_back("windows past " + std::to_string(kCaptureWindowLimit) +
                                 " were left out");
    }
    return true;
}

// `error` must point to a string here; the null that CaptureFromJson accepts is not handled on
// these paths.
bool ReadCaptureFile(const std::string& path, WindowCapture* capture, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    // The size is taken by seeking to the end, in binary mode so that it matches the bytes read,
    // and is checked before the buffer is allocated.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        *error = path + " is larger than 64 MB";
        return false;
    }
    file.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(&text[0], static_cast<std::streamsize>(size));
    return CaptureFromJson(text, capture, error);
}

namespace {

// Compares a window's own fields before its children, depth first, and stops at the first
// mismatch, so the difference reported is the one nearest the start of the tree.
bool SameNode(const WindowNode& a, const WindowNode& b, const std::string& where,
              std::string* difference) {
    auto differs = [&](const std::string& what) {
        if (difference) *difference = where + " (" + a.className + "): " + what + " differs";
        return false;
    };
    if (a.className != b.className) return differs("class (" + b.className + ")");
    if (a.caption != b.caption) return differs("caption");
    if (a.text != b.text) return differs("text");
    if (a.style != b.style) return differs("style (" + Hex(a.style, 8) + " and " + Hex(b.style, 8) + ")");
    if (a.exStyle != b.exStyle) return differs("exStyle (" + Hex(a.exStyle, 8) + " and " + Hex(b.exStyle, 8) + ")");
    if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height) return differs("rect");
    if (a.isList != b.isList || a.itemCount != b.itemCount || a.items != b.items) return differs("list");
    if (a.cut != b.cut) return differs("cut");
    // Equal counts must be settled first, because the loop below indexes b by a's size.
    if (a.children.size() != b.children.size()) return differs("number of children");
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        // Adding 1 gives the same paths that Reader uses in its messages, so a reported difference
        // can be found in the file the same way.
        if (!SameNode(a.children[i], b.children[i], where + "." + std::to_string(i + 1), difference)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SameWindows(const std::vector<WindowNode>& a, const std::vector<WindowNode>& b,
                 std::string* difference) {
    // *difference is written on a mismatch and left untouched when the trees match.
    if (a.size() != b.size()) {
        if (difference) *difference = "number of top-level windows differs";
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameNode(a[i], b[i], "window " + std::to_string(i + 1), difference)) return false;
    }
    return true;
}

}  // namespace quenwick
