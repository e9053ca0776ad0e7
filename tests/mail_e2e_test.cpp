// Mail across processes: the operations in this process against hostsim.exe, the
// simulated client as a program of its own, so every text and press crosses over as it
// does to the real client. The waits run on the test's yield and clock.
#include "mail/mail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quenwick;

namespace {

std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// hostsim.exe with its command channel on our pipes.
class Client {
public:
    bool Start() {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr, ourIn = nullptr, ourOut = nullptr;
        ::CreatePipe(&childIn, &ourIn, &inherit, 0);
        ::CreatePipe(&ourOut, &childOut, &inherit, 0);
        ::SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
        toChild_.reset(ourIn);
        fromChild_.reset(ourOut);
        UniqueHandle childInOwner(childIn), childOutOwner(childOut);
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = childIn;
        si.hStdOutput = childOut;
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        std::string command = "\"" + ProgramDirectory() + "hostsim.exe\"";
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &si, &pi)) {
            return false;
        }
        process_.reset(pi.hProcess);
        UniqueHandle thread(pi.hThread);
        return ReadLine() == "hostsim ready";
    }

    // One command; the reply's lines before its closing "ok" (or ending in "error ...").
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

    void Quit() {
        Command("quit");
        if (::WaitForSingleObject(process_.get(), 10000) != WAIT_OBJECT_0) {
            ::TerminateProcess(process_.get(), 1);
        }
    }

private:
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

    UniqueHandle process_, toChild_, fromChild_;
    std::string buffered_;
};

class MailAcrossProcesses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        client = new Client();
        ASSERT_TRUE(client->Start());
    }
    static void TearDownTestSuite() {
        client->Quit();
        delete client;
    }
    void SetUp() override {
        ASSERT_TRUE(client->Ok("reset"));
        // Each pass gives the other process a moment, and the clock a tenth of a second.
        auto now = std::make_shared<double>(2000.0);
        SetClock([now] { return *now; });
        SetYield([now] {
            MSG m;
            while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
            ::Sleep(2);
            *now += 0.1;
        });
    }
    void TearDown() override {
        SetYield(nullptr);
        SetClock(nullptr);
    }
    static Client* client;
};

Client* MailAcrossProcesses::client = nullptr;

}  // namespace

TEST_F(MailAcrossProcesses, SendMailReachesTheClient) {
    ASSERT_TRUE(client->Ok("compose-build 5"));
    SendMail(L"Bob, Ann", L"Across \u00e9", L"two\r\nlines");
    ASSERT_TRUE(client->Ok("wait-mails 1 10000"));
    EXPECT_EQ(client->Command("mails"),
              std::vector<std::string>{"Bob, Ann\tcc: none\tAcross \xc3\xa9\ttwo\\r\\nlines"});
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
}

TEST_F(MailAcrossProcesses, ScreenNameExistsReadsTheErrorWindowAndClosesEverything) {
    ASSERT_TRUE(client->Ok("mail-unknown \"Ghost Rider\""));
    EXPECT_FALSE(ScreenNameExists(L"ghostRider"));
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
    EXPECT_TRUE(ScreenNameExists(L"Bob"));
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
    EXPECT_TRUE(client->Command("mails").empty());
}

TEST_F(MailAcrossProcesses, ForwardMarksSendsAndClosesTheOpenMail) {
    ASSERT_TRUE(client->Ok("forward-presses 2"));
    ASSERT_TRUE(client->Ok("read-mail Ann Lunch \"see you at noon\""));
    ForwardMail(L"Bob", L"fyi", true);
    ASSERT_TRUE(client->Ok("wait-mails 1 10000"));
    EXPECT_EQ(client->Command("mails"),
              std::vector<std::string>{"Bob\tcc: none\tNuxley - Lunch\tfyi\tforwarded"});
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
}
