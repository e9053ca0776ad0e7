// Instant messages and chat against a slow client: the client's thread busy inside each
// acting step of SendInstantMessage, ReplyInstantMessage and SendChatText in turn. Slow,
// the operation waits and ends whole; past the system's hung test, nothing acts after
// the step the client did not take, and no chat line is lost from the middle.
#include "chat/chat.h"
#include "im/im.h"
#include "sim/chat.h"
#include "slow_client.h"

#include <gtest/gtest.h>

using namespace quenwick;
using slowclient::kHungMs;
using slowclient::kSlowMs;
using slowclient::Step;

namespace {

class SlowImTest : public slowclient::SlowClientTest {};

std::vector<std::wstring> ChatTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : hostsim::ChatLines()) texts.push_back(line.text);
    return texts;
}

const std::wstring kFourLines = L"line one\r\nline two\r\nline three\r\nline four";
const std::vector<std::wstring> kSentLines = {L"line one", L"line two", L"line three", L"line four"};

}  // namespace

TEST_F(SlowImTest, SendInstantMessageWaitsForASlowClientAndSendsOnce) {
    // The keyword's text, its space and Return, the message, the press and release.
    const Step steps[] = {{"settext", 1}, {"char", 1}, {"char", 2}, {"settext", 2},
                          {"lbuttondown", 1}, {"lbuttonup", 1}};
    for (const Step& step : steps) {
        BusyAt(step, kSlowMs);
        EXPECT_TRUE(SendInstantMessage(L"Bob", L"back soon")) << slowclient::Describe(step, kSlowMs);
        ASSERT_TRUE(SpellCameAndWent()) << slowclient::Describe(step, kSlowMs);
        testclient::Eventually([] { return !hostsim::SentMessages().empty(); });
        const auto sent = hostsim::SentMessages();
        ASSERT_EQ(sent.size(), 1u) << slowclient::Describe(step, kSlowMs);
        EXPECT_EQ(sent[0].to, L"Bob");
        EXPECT_EQ(sent[0].text, L"back soon");
        hostsim::Reset();
    }
}

TEST_F(SlowImTest, SendInstantMessageToAHungClientPressesNothingAndClosesItsWindow) {
    BusyAt({"settext", 2}, kHungMs);  // the message
    EXPECT_FALSE(SendInstantMessage(L"Bob", L"back soon"));
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_TRUE(hostsim::SentMessages().empty());
    for (const auto& e : EventsAfterTheSpell()) EXPECT_NE(e.find(L"pressed icon"), 0u) << ToUtf8(e);
    EXPECT_TRUE(testclient::Eventually([] {
        return !FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
    }));
}

TEST_F(SlowImTest, ReplyWaitsForASlowClientAndIsNeverPressedOnATextNotTaken) {
    for (const Step& step : {Step{"settext", 1}, Step{"lbuttondown", 1}}) {
        hostsim::DeliverInstantMessage(L"Bob", L"hello");
        BusyAt(step, kSlowMs);
        EXPECT_TRUE(ReplyInstantMessage(L"hi Bob")) << slowclient::Describe(step, kSlowMs);
        ASSERT_TRUE(SpellCameAndWent());
        testclient::Eventually([] { return !hostsim::SentMessages().empty(); });
        ASSERT_EQ(hostsim::SentMessages().size(), 1u) << slowclient::Describe(step, kSlowMs);
        EXPECT_EQ(hostsim::SentMessages()[0].text, L"hi Bob");
        hostsim::Reset();
    }
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    BusyAt({"settext", 1}, kHungMs);
    EXPECT_FALSE(ReplyInstantMessage(L"hi Bob"));
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_TRUE(hostsim::SentMessages().empty());
}

TEST_F(SlowImTest, ChatTextThroughASlowClientLosesNoLine) {
    // Each line's text and each line's Return in turn.
    const Step steps[] = {{"settext", 1}, {"settext", 2}, {"settext", 3},
                          {"char", 1},    {"char", 2},    {"char", 3}};
    for (const Step& step : steps) {
        Run("chat-room Lobby");
        BusyAt(step, kSlowMs);
        EXPECT_TRUE(SendChatText(kFourLines)) << slowclient::Describe(step, kSlowMs);
        ASSERT_TRUE(SpellCameAndWent()) << slowclient::Describe(step, kSlowMs);
        EXPECT_EQ(ChatTexts(), kSentLines) << slowclient::Describe(step, kSlowMs);
        hostsim::Reset();
    }
}

TEST_F(SlowImTest, ChatTextToAHungClientStopsAtTheLineNotTaken) {
    // Past the hung test on line 2's text: line 1 went, line 2's late text stays in the
    // box unsent, and lines 3 and 4 never go (nothing after it, no line with a hole).
    Run("chat-room Lobby");
    BusyAt({"settext", 2}, kHungMs);
    EXPECT_FALSE(SendChatText(kFourLines));
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"line one"});
}
