// The window-tree capture and its replay, against the simulated client on its own
// thread: the library finds the same windows in a replayed client as in the modelled
// one, the replayed windows keep the model's behaviour, and no capture file, however
// bad, does worse than a clear error or a bounded replay.
#include "im/im.h"
#include "sim/sim.h"
#include "tools/spy/capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

using namespace quenwick;

namespace {

class SpyTest : public ::testing::Test {
protected:
    // A fresh client for every test: a replay replaces the model's frame contents.
    void SetUp() override { hostsim::Start(); }
    void TearDown() override {
        hostsim::Stop();
        std::remove(path_.c_str());
    }

    // Writes a capture file and replays it; the reply's lines.
    std::vector<std::string> Replay(const std::string& json) {
        std::ofstream(path_, std::ios::binary) << json;
        return hostsim::ReplayFile(path_);
    }

    std::string path_ = "spy_test_capture.json";
};

std::string ClassOf(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// Where a window lies in its tree: each ancestor's class and place among its siblings,
// from the top-level window down; the same in two trees however the handles differ.
std::string PathOf(HWND window) {
    if (!window) return "none";
    std::string path;
    for (HWND w = window; w; w = (::GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr) {
        int place = 0;
        for (HWND s = ::GetWindow(w, GW_HWNDFIRST); s && s != w; s = ::GetWindow(s, GW_HWNDNEXT)) ++place;
        const bool top = !(::GetWindowLongA(w, GWL_STYLE) & WS_CHILD);
        path = "/" + ClassOf(w) + (top ? "" : "#" + std::to_string(place)) + path;
    }
    return path;
}

HWND SendWindow() { return FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message"); }

// The windows the library's look-ups find, and the texts its reads give.
std::map<std::string, std::string> LookUps() {
    HWND incoming = FindInstantMessage().value;
    HWND send = SendWindow();
    HWND conversation = FindChild(incoming, "RICHCNTL");
    return {
        {"frame", PathOf(ClientFrame())},
        {"mdi", PathOf(ClientMdi())},
        {"keyword box", PathOf(KeywordBox())},
        {"toolbar icon 1", PathOf(ToolbarIcon(1))},
        {"toolbar icon 12", PathOf(ToolbarIcon(12))},
        {"incoming", PathOf(incoming)},
        {"incoming reply box", PathOf(FindChild(incoming, "RICHCNTL", conversation))},
        {"incoming icon 9", PathOf(NthChild(incoming, "_AOL_Icon", 9))},
        {"sender", quenwick::ToUtf8(InstantMessageSender().value)},
        {"conversation", quenwick::ToUtf8(InstantMessageText().value)},
        {"last line", quenwick::ToUtf8(InstantMessageLastLine().value)},
        {"send window", PathOf(send)},
        {"send message box", PathOf(FindChild(send, "RICHCNTL"))},
        {"send icon 9", PathOf(NthChild(send, "_AOL_Icon", 9))},
    };
}

// Lets the client's thread run until `n` messages were sent (or a bound of passes).
bool SentReaches(std::size_t n) {
    for (int pass = 0; pass < 2000; ++pass) {
        if (hostsim::SentMessages().size() >= n) return true;
        ::Sleep(5);
    }
    return false;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST_F(SpyTest, ReplayedClientAnswersTheLibraryAsTheModelledOneAndKeepsItsBehaviour) {
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    hostsim::OpenChildWindow(L"Welcome, SimUser!", L"");
    OpenKeyword(L"aol://9293:Carol");
    ASSERT_NE(SendWindow(), nullptr);
    const auto modelled = LookUps();
    // The MDI client works out its scroll bars from messages of its own, after its
    // children move: each tree is captured once the client has handled what is pending.
    hostsim::Settle();
    WindowCapture capture;
    capture.windows.push_back(CaptureWindow(ClientFrame()));

    const auto reply = Replay(CaptureToJson(capture));
    ASSERT_EQ(reply.back(), "ok") << reply.front();
    EXPECT_NE(FindInstantMessage().value, nullptr);
    EXPECT_EQ(LookUps(), modelled);
    hostsim::Settle();
    std::string difference;
    EXPECT_TRUE(SameWindows(capture.windows, {CaptureWindow(ClientFrame())}, &difference)) << difference;

    // The replayed windows behave as the model's: the incoming window's ninth icon
    // sends its reply, the replayed Send Instant Message window's sends its message,
    // a new message joins the replayed conversation, and the keyword box opens links.
    ReplyInstantMessage(L"thanks");
    ASSERT_TRUE(SentReaches(1));
    SetControlText(FindChild(SendWindow(), "RICHCNTL"), L"from the replay");
    ClickControl(NthChild(SendWindow(), "_AOL_Icon", 9));
    ASSERT_TRUE(SentReaches(2));
    hostsim::DeliverInstantMessage(L"Bob", L"again");
    EXPECT_EQ(hostsim::OpenInstantMessageCount(), 1);
    EXPECT_EQ(InstantMessageLastLine().value, L"again");
    SendInstantMessage(L"Dave", L"hi there");
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].to + L"|" + sent[0].text, L"Bob|thanks");
    EXPECT_EQ(sent[1].to + L"|" + sent[1].text, L"Carol|from the replay");
    EXPECT_EQ(sent[2].to + L"|" + sent[2].text, L"Dave|hi there");
    // Reset closes the replayed windows as it closes the model's.
    hostsim::Reset();
    EXPECT_EQ(FindChild(ClientMdi(), "AOL Child"), nullptr);
}

TEST_F(SpyTest, CaptureIsCutAtItsBoundsAndReadsLists) {
    HWND child = hostsim::OpenChildWindow(std::wstring(65536, L'c'), L"");
    HWND list = nullptr;
    hostsim::RunOnClientThread([&] {
        list = ::CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 50, 50, child,
                                 nullptr, nullptr, nullptr);
        for (int i = 0; i < 1005; ++i) {
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        }
        HWND parent = child;  // a chain of 80 windows under the child
        for (int i = 0; i < 80; ++i) {
            parent = ::CreateWindowExA(0, "Static", "deep", WS_CHILD, 0, 0, 5, 5, parent, nullptr,
                                       nullptr, nullptr);
        }
    });
    const WindowNode frame = CaptureWindow(ClientFrame());
    const WindowNode& captured = frame.children.at(1).children.at(0);  // frame > MDI > child
    EXPECT_EQ(captured.caption, std::wstring(kCaptureTextLimit, L'c'));
    EXPECT_EQ(captured.cut, (std::vector<std::string>{"caption", "text"}));
    const WindowNode* listNode = nullptr;
    const WindowNode* deepest = &captured;
    int depth = 2;
    for (const WindowNode& c : captured.children) {
        if (c.className == "ListBox") listNode = &c;
        if (c.className == "Static") deepest = &c;
        EXPECT_EQ(c.isList, c.className == "ListBox") << c.className;
    }
    ASSERT_NE(listNode, nullptr);
    EXPECT_EQ(listNode->itemCount, 1005);
    ASSERT_EQ(listNode->items.size(), kCaptureItemLimit);
    EXPECT_EQ(listNode->items[999], L"999");
    EXPECT_EQ(listNode->cut, std::vector<std::string>{"items"});
    for (++depth; !deepest->children.empty(); ++depth) deepest = &deepest->children[0];
    EXPECT_EQ(depth, kCaptureDepthLimit);
    EXPECT_EQ(deepest->cut, std::vector<std::string>{"children"});
    // With --no-texts, texts and items stay out; captions stay in.
    const WindowNode bare = CaptureWindow(ClientFrame(), CaptureOptions{false});
    EXPECT_FALSE(bare.children.at(1).children.at(0).children.at(0).isList);
}

TEST_F(SpyTest, BadCaptureFilesGiveAClearErrorOrABoundedReplay) {
    auto nested = [](int depth) {
        std::string json = "{\"windows\":[";
        for (int i = 0; i < depth; ++i) json += "{\"class\":\"QwDeep\",\"children\":[";
        for (int i = 0; i < depth; ++i) json += "]}";
        return json + "]}";
    };
    std::string wide = "{\"windows\":[{\"class\":\"QwWide\",\"children\":[";
    for (int i = 0; i < 10000; ++i) wide += std::string(i ? "," : "") + "{\"class\":\"QwWideChild\"}";
    wide += "]}]}";
    const std::string longCaption =
        "{\"windows\":[{\"class\":\"QwLong\",\"caption\":\"" + std::string(65536, 'x') + "\"}]}";
    struct Case {
        const char* name;
        std::string json;
        const char* reply;  // a line the reply holds; its last line is "ok" unless it is an error
    };
    const Case cases[] = {
        {"half a file", "{\"windows\": [", "error not JSON"},
        {"plain text", "hello", "error not JSON"},
        {"binary", std::string("\xff\xfe\x00\x01", 4), "error not JSON"},
        {"a list", "[1, 2]", "error not a window capture"},
        {"no windows", "{\"format\": \"x\"}", "error not a window capture"},
        {"no class", "{\"windows\":[{\"caption\":\"x\"}]}", "error window 1: \"class\""},
        {"style a list", "{\"windows\":[{\"class\":\"QwBad\",\"style\":[1]}]}", "error window 1: \"style\""},
        {"child not an object", "{\"windows\":[{\"class\":\"QwBad\",\"children\":[7]}]}", "error window 1.1:"},
        {"10,000 deep", nested(10000), "error the capture is nested too deeply"},
        {"10,000 wide", wide, "windows past 2000 were left out"},
        {"64 KB caption", longCaption, "replayed 1 windows"},
        {"class name of 300 characters",
         "{\"windows\":[{\"class\":\"" + std::string(300, 'k') + "\"}]}", "could not be registered"},
        {"a place of two billion pixels",
         "{\"windows\":[{\"class\":\"QwHuge\",\"rect\":{\"x\":2000000000,\"y\":-2000000000,"
         "\"width\":2147483647,\"height\":2147483647}}]}",
         "replayed 1 windows"},
        {"two frames",
         "{\"windows\":[{\"class\":\"AOL Frame25\",\"children\":[{\"class\":\"MDIClient\"}]},"
         "{\"class\":\"AOL Frame25\",\"caption\":\"second\"}]}",
         "replayed 3 windows"},
        {"unknown fields",
         "{\"windows\":[{\"class\":\"QwExtra\",\"colour\":\"red\",\"more\":{\"a\":[1,{}]},\"children\":[]}],"
         "\"comment\":\"from a later spy\"}",
         "replayed 1 windows"},
    };
    for (const Case& c : cases) {
        const auto reply = Replay(c.json);
        EXPECT_TRUE(HasLine(reply, c.reply)) << c.name << ": " << reply.front();
        const bool error = std::string(c.reply).rfind("error", 0) == 0;
        EXPECT_EQ(reply.back().rfind("error", 0) == 0, error) << c.name;
        EXPECT_EQ(hostsim::Command("ims").back(), "ok") << c.name;  // the client is still there
    }
    // The 64 KB caption is replayed cut to the bound; the wide tree to its window bound
    // (a replay first takes away the top-level windows of the one before).
    Replay(longCaption);
    HWND longWindow = FindTopWindow("QwLong");
    ASSERT_NE(longWindow, nullptr);
    EXPECT_EQ(WindowCaption(longWindow).value.size(), kCaptureTextLimit);
    Replay(wide);
    const WindowNode replayedWide = CaptureWindow(FindTopWindow("QwWide"));
    EXPECT_EQ(replayedWide.children.size(), kCaptureWindowLimit - 1);
}

TEST(CaptureFile, KeepsEveryFieldAndTextThroughJson) {
    WindowCapture capture;
    capture.root = "test";
    WindowNode node;
    node.className = "_AOL_Listbox";
    node.caption = L"Caf\u00e9 \u263a";
    node.text = L"line\r\n\ttab \"quoted\" \\";
    node.style = 0x94000000u;
    node.exStyle = 0x200u;
    node.x = -4; node.y = 7; node.width = 300; node.height = 20;
    node.id = 1005;
    node.handle = 0x1234;
    node.isList = true;
    node.itemCount = 3;
    node.items = {L"a", L"", L"\u00fc"};
    node.children.push_back(WindowNode{});
    node.children[0].className = "Static";
    capture.windows.push_back(node);
    WindowCapture back;
    std::string error;
    ASSERT_TRUE(CaptureFromJson(CaptureToJson(capture), &back, &error)) << error;
    std::string difference;
    EXPECT_TRUE(SameWindows(capture.windows, back.windows, &difference)) << difference;
    EXPECT_EQ(back.windows[0].id, 1005);
    EXPECT_EQ(back.windows[0].handle, 0x1234u);
    EXPECT_EQ(back.root, "test");
    // Ids and handles aside: two trees differing only in those are the same.
    back.windows[0].id = 7;
    back.windows[0].handle = 9;
    EXPECT_TRUE(SameWindows(capture.windows, back.windows));
    back.windows[0].children[0].caption = L"x";
    EXPECT_FALSE(SameWindows(capture.windows, back.windows, &difference));
    EXPECT_EQ(difference, "window 1.1 (Static): caption differs");
}

TEST_F(SpyTest, ShippedCapturesReplayAndTheLibraryFindsTheirWindows) {
    const std::string folder = QUENWICK_CAPTURES;
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(::FindFirstFileA((folder + "/*.json").c_str(), &found));
    ASSERT_TRUE(search) << folder;
    int files = 0;
    do {
        const auto reply = hostsim::ReplayFile(folder + "/" + found.cFileName);
        EXPECT_EQ(reply.back(), "ok") << found.cFileName << ": " << reply.front();
        EXPECT_NE(KeywordBox(), nullptr) << found.cFileName;
        ++files;
    } while (::FindNextFileA(search.get(), &found));
    EXPECT_GE(files, 1);
    ASSERT_EQ(hostsim::ReplayFile(folder + "/hostsim-all.json").back(), "ok");
    EXPECT_NE(FindInstantMessage().value, nullptr);
    EXPECT_EQ(InstantMessageSender().value, L"Carol");
    EXPECT_EQ(InstantMessageLastLine().value, L"hi there\r\nsecond line");
    EXPECT_NE(NthChild(SendWindow(), "_AOL_Icon", 9), nullptr);
    EXPECT_NE(FindChild(FindTopWindow("#32770", L"America Online"), "Button"), nullptr);
}
