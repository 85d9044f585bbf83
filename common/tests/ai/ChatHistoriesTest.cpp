#include "common/ai/ChatHistories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::ChatHistories;
using common::Message;
using common::Messages;
using common::String;

namespace {

const String kChat(u"assistant-chat");

std::vector<std::string> roles(const Messages& messages) {
    std::vector<std::string> out;
    for (const auto& message : messages) out.push_back(message->getRole().toUtf8() + ":" + message->getContent().toUtf8());
    return out;
}

} // namespace

// The same rules hold for both owners; only the trimming of the finished answer differs.
class ChatHistoriesTest : public ::testing::TestWithParam<ChatHistories::Trim> {};

TEST_P(ChatHistoriesTest, SystemMessageIsFixedWhenTheHistoryIsMade) {
    ChatHistories histories(GetParam());
    EXPECT_EQ(roles(histories.addUserMessageToHistory(kChat, String(u"q1"), String(u"R"))),
              (std::vector<std::string>{"system:R", "user:q1"}));
    const Messages copy = histories.addUserMessageToHistory(kChat, String(u"q2"), String(u"other"));
    EXPECT_EQ(roles(copy), (std::vector<std::string>{"system:R", "user:q1", "user:q2"}));
    histories.appendAssistantResponse(kChat, String(u" an"));
    histories.appendAssistantResponse(kChat, String(u"swer \n"));
    histories.finalizeAssistantResponse(kChat, 20);
    EXPECT_EQ(copy.size(), 3) << "a handed-out copy does not change";
    EXPECT_EQ(roles(histories.getChatHistory(kChat)).back(), "assistant:answer");
    histories.clearChatHistory(kChat);
    EXPECT_EQ(roles(histories.addUserMessageToHistory(kChat, String(u"q"), String(u"new"))).front(), "system:new");
    ChatHistories blank(GetParam());
    EXPECT_EQ(roles(blank.addUserMessageToHistory(kChat, String(u"q"), String(u"  "))),
              (std::vector<std::string>{"user:q"}));
}

TEST_P(ChatHistoriesTest, TrimmingKeepsTheSystemMessage) {
    struct Case {
        bool system;
        int messages;
        int expected;
    };
    for (const Case c : {Case{true, 25, 21}, Case{false, 21, 20}, Case{true, 10, 10}}) {
        ChatHistories histories(GetParam());
        Messages list;
        if (c.system) list.add(Message::ROLE_SYSTEM, String(u"S"));
        for (int k = list.size(); k < c.messages; ++k) list.add(Message::ROLE_USER, String::number(k));
        histories.setChatHistory(kChat, list);
        histories.trimChatHistory(kChat, 20);
        const Messages trimmed = histories.getChatHistory(kChat);
        ASSERT_EQ(trimmed.size(), c.expected) << c.messages;
        EXPECT_EQ(trimmed.get(0)->getContent().toUtf8(), c.system ? "S" : String::number(c.messages - c.expected).toUtf8());
        EXPECT_EQ(trimmed.get(trimmed.size() - 1)->getContent(), String::number(c.messages - 1));
    }
}

TEST_P(ChatHistoriesTest, BlankAnswersAreNotKept) {
    ChatHistories histories(GetParam());
    histories.addUserMessageToHistory(kChat, String(u"q"), String());
    histories.appendAssistantResponse(kChat, String(u" \r\n\t"));
    histories.finalizeAssistantResponse(kChat, 20);
    EXPECT_EQ(histories.getChatHistory(kChat).size(), 1);
    EXPECT_TRUE(histories.getPendingAssistantResponse(kChat).isEmpty());
    histories.appendAssistantResponse(kChat, String(u"stopped"));
    histories.resetPendingAssistantResponse(kChat);
    histories.finalizeAssistantResponse(kChat, 20);
    EXPECT_EQ(histories.getChatHistory(kChat).size(), 1);
}

// A question whose answer failed leaves the history with the answer's pieces; an answered one,
// the system message and another conversation stay.
TEST_P(ChatHistoriesTest, AnUnansweredQuestionLeavesTheHistory) {
    ChatHistories histories(GetParam());
    histories.addUserMessageToHistory(kChat, String(u"q1"), String(u"R"));
    histories.appendAssistantResponse(kChat, String(u"a1"));
    histories.finalizeAssistantResponse(kChat, 20);
    histories.addUserMessageToHistory(kChat, String(u"q2"), String(u"R"));
    histories.appendAssistantResponse(kChat, String(u"half"));
    histories.addUserMessageToHistory(String(u"other"), String(u"x"), String());
    histories.dropUnansweredUserMessage(kChat);
    EXPECT_EQ(roles(histories.getChatHistory(kChat)), (std::vector<std::string>{"system:R", "user:q1", "assistant:a1"}));
    EXPECT_TRUE(histories.getPendingAssistantResponse(kChat).isEmpty());
    histories.dropUnansweredUserMessage(kChat);
    EXPECT_EQ(histories.getChatHistory(kChat).size(), 3) << "an answered question stays";
    EXPECT_EQ(histories.getChatHistory(String(u"other")).size(), 1);
    histories.dropUnansweredUserMessage(String(u"none"));
    EXPECT_TRUE(histories.getChatHistory(String(u"none")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothOwners, ChatHistoriesTest,
                         ::testing::Values(ChatHistories::Trim::Ascii, ChatHistories::Trim::Unicode));

// Only the app's rule trims the ideographic space and the no-break space of an answer.
TEST(ChatHistoriesTrimTest, UnicodeWhiteSpace) {
    for (auto trim : {ChatHistories::Trim::Ascii, ChatHistories::Trim::Unicode}) {
        ChatHistories histories(trim);
        histories.appendAssistantResponse(kChat, String(u"\u3000answer\u00a0"));
        histories.finalizeAssistantResponse(kChat, 20);
        EXPECT_EQ(histories.getChatHistory(kChat).get(0)->getContent(),
                  trim == ChatHistories::Trim::Unicode ? String(u"answer") : String(u"\u3000answer\u00a0"));
    }
}
