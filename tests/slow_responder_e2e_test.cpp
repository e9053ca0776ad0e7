// The answering machine against a slow client, across processes: the real quenwick.exe
// against hostsim.exe whose thread is busy inside each step of the answer in turn. Every
// message gets one answer and one log line, however the client dawdles, and the window
// goes on handling its own messages meanwhile.
#include "responder/form1_ids.h"
#include "support/program.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using testprogram::Program;

namespace {

class SlowResponder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        client = new Program();
        ASSERT_TRUE(client->StartClient());
        responder = new Program();
        ASSERT_TRUE(responder->Start("quenwick.exe"));
        ASSERT_TRUE(client->Ok("wait-responder 30000"));
    }
    static void TearDownTestSuite() {
        client->Command("unhang");
        client->Command("desk close");
        const bool ended = responder->WaitForExit(20000);
        responder->Kill();
        client->Quit();
        delete responder;
        delete client;
        EXPECT_TRUE(ended);
    }
    void SetUp() override { ASSERT_TRUE(client->Ok("reset")); }

    // The names the client sent replies to, in order.
    static std::vector<std::string> RepliedTo() {
        std::vector<std::string> names;
        for (const std::string& line : client->Command("sent")) names.push_back(line.substr(0, line.find('\t')));
        return names;
    }

    static Program* client;
    static Program* responder;
};

Program* SlowResponder::client = nullptr;
Program* SlowResponder::responder = nullptr;

struct Step {
    const char* kind;
    int k;
};

}  // namespace

TEST_F(SlowResponder, EachStepOfTheAnswerWaitedForGivesOneAnswerAndOneLogLine) {
    // The conversation's read, the keyword's text, space and Return, the reply's text,
    // the press and the release; slow (1.5 s) and once past the hung test (6 s).
    struct Case { Step step; int ms; };
    const Case cases[] = {
        {{"gettextlength", 1}, 1500}, {{"gettext", 1}, 1500}, {{"settext", 1}, 1500},
        {{"char", 1}, 1500},          {{"char", 2}, 1500},    {{"settext", 2}, 1500},
        {{"lbuttondown", 1}, 1500},   {{"lbuttonup", 1}, 1500}, {{"settext", 2}, 6000},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.step.kind) + " " + std::to_string(c.step.k) + " " +
                                  std::to_string(c.ms) + " ms";
        ASSERT_TRUE(client->Ok("reset")) << label;
        const std::size_t logged = client->Command("desk log").size();
        ASSERT_TRUE(client->Ok("busy " + std::string(c.step.kind) + " " + std::to_string(c.step.k) +
                               " " + std::to_string(c.ms)));
        // A name of its own each time: five answers to one name within a minute would
        // hold it as another answering machine.
        const std::string sender = "Sly" + std::to_string(&c - cases);
        ASSERT_TRUE(client->Ok("im " + sender + " hello there"));
        ASSERT_TRUE(client->Ok("wait-event busy over 30000")) << label;
        ASSERT_TRUE(client->Ok("wait-sent 1 30000")) << label;
        ASSERT_TRUE(client->Ok("wait-ims 0 30000")) << label;
        EXPECT_FALSE(client->Ok("wait-sent 2 1500")) << label << ": answered twice";
        EXPECT_EQ(RepliedTo(), std::vector<std::string>{sender}) << label;
        const auto log = client->Command("desk log");
        ASSERT_EQ(log.size(), logged + 1) << label;
        EXPECT_EQ(log.back(), sender + ": hello there") << label;
    }
}

TEST_F(SlowResponder, TheWindowHandlesItsOwnMessagesWhileTheClientIsBusy) {
    // The client's thread busy 8 s inside the reply's text: a message posted to the
    // responder's away box is handled while the spell is still under way.
    HWND form = ::FindWindowA(quenwick::kForm1Class, nullptr);
    ASSERT_NE(form, nullptr);
    HWND text1 = ::FindWindowExA(form, nullptr, "EDIT", nullptr);
    ASSERT_NE(text1, nullptr);
    ASSERT_TRUE(client->Ok("busy settext 2 8000"));
    ASSERT_TRUE(client->Ok("im Busy hello"));
    ASSERT_TRUE(client->Ok("wait-hung 30000"));  // (the event log waits for the client's thread)
    ::Sleep(500);  // the responder is inside its send by now
    ::PostMessageA(text1, EM_SETSEL, 3, 3);
    bool handled = false;
    for (int i = 0; i < 300 && !handled; ++i) {
        DWORD start = 0;
        DWORD_PTR selection = 0;
        ::SendMessageTimeoutA(text1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0, SMTO_NORMAL,
                              1000, &selection);
        handled = LOWORD(selection) == 3;
        if (!handled) ::Sleep(10);
    }
    EXPECT_TRUE(handled);
    EXPECT_TRUE(client->Ok("wait-hung 0")) << "the posted message waited for the client";
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
}
