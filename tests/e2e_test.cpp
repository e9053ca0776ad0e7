// End to end, across processes: the real quenwick.exe against hostsim.exe, the
// simulated client as a program of its own, driven through its command channel.
#include "account/account.h"
#include "host/handles.h"
#include "host/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quenwick::UniqueHandle;

namespace {

std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// A program started by the test; with a channel, its standard input and output are ours.
class Program {
public:
    bool Start(const std::string& exe, bool channel) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        HANDLE childIn = nullptr, childOut = nullptr, ourIn = nullptr, ourOut = nullptr;
        if (channel) {
            ::CreatePipe(&childIn, &ourIn, &inherit, 0);
            ::CreatePipe(&ourOut, &childOut, &inherit, 0);
            ::SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
            ::SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
            toChild_.reset(ourIn);
            fromChild_.reset(ourOut);
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdInput = childIn;
            si.hStdOutput = childOut;
            si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        }
        UniqueHandle childInOwner(childIn), childOutOwner(childOut);
        std::string command = "\"" + ProgramDirectory() + exe + "\"";
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, channel ? TRUE : FALSE, 0,
                              nullptr, nullptr, &si, &pi)) {
            return false;
        }
        process_.reset(pi.hProcess);
        UniqueHandle thread(pi.hThread);
        return true;
    }

    std::string ReadLine() {
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            char chunk[4096];
            DWORD got = 0;
            if (!::ReadFile(fromChild_.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) {
                return "error the channel closed";
            }
            buffered_.append(chunk, got);
        }
    }

    // One command; the reply's lines before its closing "ok" (or "error ..." last).
    std::vector<std::string> Command(const std::string& line) {
        const std::string out = line + "\n";
        DWORD written = 0;
        ::WriteFile(toChild_.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
        std::vector<std::string> reply;
        for (;;) {
            std::string l = ReadLine();
            if (l == "ok") return reply;
            reply.push_back(l);
            if (l.rfind("error", 0) == 0) return reply;
        }
    }

    bool Ok(const std::string& line) {
        const auto reply = Command(line);
        return reply.empty() || reply.back().rfind("error", 0) != 0;
    }

    bool WaitForExit(DWORD ms) { return ::WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0; }
    void Kill() {
        if (process_ && !WaitForExit(0)) ::TerminateProcess(process_.get(), 1);
    }

private:
    UniqueHandle process_, toChild_, fromChild_;
    std::string buffered_;
};

const char* kAwayEscaped =
    "Sorry, i am currently away \\r\\nfrom my computer. i will get \\r\\nback to you A.S.A.P. "
    "This will \\r\\nautomatically record your \\r\\nmessage so please leave a message.\\r\\n";

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        client = new Program();
        responder = new Program();
        ASSERT_TRUE(client->Start("hostsim.exe", true));
        ASSERT_EQ(client->ReadLine(), "hostsim ready");
        ASSERT_TRUE(responder->Start("quenwick.exe", false));
        ASSERT_TRUE(client->Ok("wait-responder 30000"));
    }
    static void TearDownTestSuite() {
        client->Command("desk close");
        const bool ended = responder->WaitForExit(20000);
        responder->Kill();
        client->Command("quit");
        client->WaitForExit(10000);
        client->Kill();
        delete responder;
        delete client;
        EXPECT_TRUE(ended) << "quenwick.exe did not end when its window was closed";
    }
    void SetUp() override { ASSERT_TRUE(client->Ok("reset")); }

    static Program* client;
    static Program* responder;
};

Program* EndToEnd::client = nullptr;
Program* EndToEnd::responder = nullptr;

}  // namespace

TEST_F(EndToEnd, WindowIsTopmostAtTheCornerWithItsCaption) {
    const auto window = client->Command("desk window");
    ASSERT_EQ(window.size(), 4u);
    EXPECT_EQ(window[0], "caption Quenwick - By: Velloran");
    EXPECT_EQ(window[1].rfind("rect 0 0 ", 0), 0u) << window[1];
    EXPECT_EQ(window[3], "topmost yes");
}

TEST_F(EndToEnd, ArrivingMessageIsAnsweredLoggedAndClosed) {
    ASSERT_TRUE(client->Ok("im Bob hello"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(client->Command("sent"), std::vector<std::string>{std::string("Bob\t") + kAwayEscaped});
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(client->Command("desk log"), std::vector<std::string>{"Bob: hello"});
}

TEST_F(EndToEnd, IgnoredNameGetsTheIgnoreMessageAndNoLogLine) {
    const std::size_t logged = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("desk ignore Carol"));
    ASSERT_TRUE(client->Ok("desk ignore-message \"not now, Carol\""));
    ASSERT_TRUE(client->Ok("im Carol hi"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(client->Command("sent"), std::vector<std::string>{"Carol\tnot now, Carol"});
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(client->Command("desk log").size(), logged);
    ASSERT_TRUE(client->Ok("desk ignore \"Person you want to ignore.\""));
}

TEST_F(EndToEnd, AfterStopNothingIsAnsweredAfterStartItIs) {
    ASSERT_TRUE(client->Ok("desk press Stop"));
    ASSERT_TRUE(client->Ok("im Dave \"are you there?\""));
    // Stopped: a second and a half (fifteen ticks) passes with nothing sent.
    EXPECT_FALSE(client->Ok("wait-sent 1 1500"));
    EXPECT_EQ(client->Command("ims"), std::vector<std::string>{"1"});
    ASSERT_TRUE(client->Ok("desk press Start"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    const auto sent = client->Command("sent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("Dave\t", 0), 0u);
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    const auto log = client->Command("desk log");
    EXPECT_EQ(log.back(), "Dave: are you there?");
}

// ---- The toolbar's popups across processes: the keys posted to hostsim.exe's popup
// menu reach its entries, as on Windows. (Its menu bar cannot be driven from here under
// Wine, which does not share menus between processes; the menu tests run in-process.)

namespace {

// Each yield lets hostsim.exe run and moves the injected clock 10 ms.
class InjectedTime {
public:
    InjectedTime() {
        quenwick::SetClock([this] { return static_cast<double>(ticks_) / 100.0; });
        quenwick::SetYield([this] { ::Sleep(1); ++ticks_; });
    }
    ~InjectedTime() {
        quenwick::SetYield(nullptr);
        quenwick::SetClock(nullptr);
    }
private:
    long ticks_ = 100000;
};

// Whether the client logs the event within a few seconds (its choice is run after the
// popup has closed, on its own time).
bool ClientLogs(Program* client, const std::string& event) {
    for (int i = 0; i < 250; ++i) {
        for (const std::string& e : client->Command("events")) {
            if (e == event) return true;
        }
        ::Sleep(20);
    }
    return false;
}

}  // namespace

TEST_F(EndToEnd, PopupKeysReachTheClientsEntriesAcrossProcesses) {
    struct Case { void (*pick)(); const char* entry; };
    const Case cases[] = {
        {quenwick::ToolbarPopupDown5, "Log Manager"},
        {quenwick::ToolbarPopupDown4, "Offline Mail"},
        {quenwick::ToolbarPopupUpRight, "Open File"},
        {quenwick::ToolbarPopupDown2, "Favorite Places"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(client->Ok("reset"));
        ::SetCursorPos(222, 111);
        {
            InjectedTime time;
            c.pick();
        }
        POINT p{};
        ::GetCursorPos(&p);
        EXPECT_EQ(p.x, 222) << c.entry;
        EXPECT_EQ(p.y, 111) << c.entry;
        EXPECT_TRUE(ClientLogs(client, std::string("popup chose ") + c.entry)) << c.entry;
    }
}

TEST_F(EndToEnd, MailPreferencesAreSetAcrossProcesses) {
    ASSERT_TRUE(client->Ok("mail-prefs-boxes 101010"));
    {
        InjectedTime time;
        quenwick::SetMailPreferences();
    }
    EXPECT_TRUE(ClientLogs(client, "mail preferences saved 011010"));
    EXPECT_TRUE(ClientLogs(client, "closed Preferences"));
}
