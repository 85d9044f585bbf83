// The assistant's chat screen in the built program's window, on the sample publication with an
// assistant whose provider points at a stand-in AI service on the loopback: the chat opens from
// the assistant tab, a question sent with Enter streams its answer in, Enter while it runs stops
// it, the next question is answered, and Escape and Alt+Left leave. With the service down (a
// loopback port where nothing listens) the answer says so in a sentence for the reader, the
// transport's own text going to the log, and the page's Try Again sends the question again.
// An answer whose stream stops between two events, before its end, shows what came marked as
// cut off, with Try Again. The references of an answer are links in the forms readers write
// ("Psalm 23:1", "Ps 23:2"), and a click on one shows its passage. With KAV_SCREENSHOT_DIR set the pictures are written there (the ones
// kept beside this test).
#include "ReaderProgram.h"
#include "ChatAssistantDefinition.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"

#include "platform/tests/support/LocalHttpServer.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

using windowtest::pointOf;

using namespace std::chrono_literals;
using ChatLine = ReaderProgram::Line;

std::string chatStreamEvent(const std::string& content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + content + "\"}}]}\n\n";
}

/// The sample publication with an assistant that offers the chat: every file linked, the
/// definition extended.
std::filesystem::path writeChatPublication(const std::filesystem::path& folder, const std::string& base) {
    const std::filesystem::path sample = testenv::sourceDir() / "samples" / "web";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() != "Config.xml") {
            std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
    }
    std::ifstream in(sample / "Config.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string assistant = windowtest::chatAssistantDefinition(base);
    text.insert(text.rfind("</app-definition>"), assistant);
    std::ofstream(folder / "Config.xml") << text;
    return folder;
}

/// A loopback port bound and never listened on, while it lives: a connection to it is refused.
class RefusingPort {
public:
    RefusingPort() : mSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mSocket >= 0 && ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            mPort = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        if (mSocket >= 0) ::close(mSocket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return mPort; }

private:
    int mSocket;
    int mPort = 0;
};

class AssistantChatWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }
    static std::filesystem::path pictureFolder(const TempDataHome& home) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return keep ? std::filesystem::path(keep) : home.path;
    }
    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }
    /// Opens the chat from the assistant tab's chooser and answers the chat page's report. The
    /// chooser's line is read once: the tab's page stays as it was while a chat is open.
    static std::optional<ChatLine> openChat(ReaderProgram& program, std::optional<ChatLine>& chooser) {
        if (!chooser) {
            chooser = program.waitFor("assistant-page", [](const ChatLine& line) {
                return line["page"] == "chooser" && pointOf(line["assistant-chat"]).has_value();
            });
        }
        // Only a chat page line written after the click tells of this chat: a chat left before
        // wrote lines too, and its screen is gone.
        program.dropLinesRead("assistant-chat-page");
        if (!chooser || !clickAt(program, (*chooser)["assistant-chat"])) return std::nullopt;
        return program.waitFor("assistant-chat-page", [](const ChatLine& line) {
            return line["page"] == "chat" && pointOf(line["assistant-query"]).has_value();
        });
    }
    /// Starts the program on a publication whose assistant's service is at that address and
    /// opens the chat from the assistant tab's chooser (kept for later openings): the chat page's
    /// line, none when a step failed.
    std::optional<ChatLine> startInAChat(ReaderProgram& program, const std::string& base, std::optional<ChatLine>& chooser) {
        program.setAssets(writeChatPublication(home.path / "publication", base));
        if (!program.start()) return std::nullopt;
        auto bar = program.waitFor("tab-bar", [](const ChatLine& line) { return line["buttons"] == "2"; }, 30s);
        if (!bar || !clickAt(program, (*bar)["button-1"])) return std::nullopt;
        return openChat(program, chooser);
    }
    /// The same, then the question sent with Enter.
    void askInANewChat(ReaderProgram& program, const std::string& base, const std::string& question) {
        std::optional<ChatLine> chooser;
        auto chat = startInAChat(program, base, chooser);
        ASSERT_TRUE(chat) << program.linesOf("assistant-page") << program.linesOf("assistant-chat-page") << program.log();
        ASSERT_TRUE(program.clickToType(*chat, "assistant-chat-page", "assistant-query"))
            << program.linesOf("assistant-chat-page");
        ASSERT_TRUE(program.driver().type(question));
        program.dropLinesRead("assistant-chat-page");
        ASSERT_TRUE(program.driver().key("Return"));
    }
    static std::optional<ChatLine> answerEnd(ReaderProgram& program) {
        return program.waitFor("assistant-chat-answer", [](const ChatLine& line) { return line["state"] != "streaming"; }, 20s);
    }

    TempDataHome home;
    LocalHttpServer server;
};

TEST_F(AssistantChatWindowTest, AReaderChatsWithTheAssistant) {
    LocalHttpServer::Timing drip;
    const char* words[] = {"Grace ", "is ", "**God's ", "favour**, ", "given ", "freely.", "\\n\\n- It ", "cannot ",
                           "be ", "earned.", "\\n- It ", "is ", "received ", "in ", "faith."};
    for (const char* word : words) drip.steps.push_back({150ms, chatStreamEvent(word)});
    drip.steps.push_back({50ms, "data: [DONE]\n\n"});
    server.set("/v1/chat/completions", {200, "", {{"Content-Type", "text/event-stream"}}, -1, false}, drip);

    ReaderProgram program(home.path);
    std::optional<ChatLine> chooser;
    auto chat = startInAChat(program, server.url("/v1/"), chooser);
    ASSERT_TRUE(chat) << program.linesOf("assistant-page") << program.linesOf("assistant-chat-page") << program.log();

    ASSERT_TRUE(program.clickToType(*chat, "assistant-chat-page", "assistant-query")) << program.linesOf("assistant-chat-page");
    ASSERT_TRUE(program.driver().type("What is grace?"));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("assistant-chat-answer", [](const ChatLine& line) {
        return line["state"] == "streaming" && std::stoi(line["updates"]) >= 3;
    }, 20s)) << program.linesOf("assistant-chat-answer") << program.log();
    auto done = answerEnd(program);
    ASSERT_TRUE(done) << program.log();
    EXPECT_EQ((*done)["state"], "done") << (*done)["message"];
    ASSERT_TRUE(program.saveSettledPicture(pictureFolder(home) / "assistant-chat-answer.png"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("What is grace?"), std::string::npos) << requests[0].body;

    // Enter while an answer runs stops it; the next question is answered with the conversation.
    // Only answer lines written after each key count: the first answer's streaming lines would
    // let the stopping Enter come before the second question is under way, and send it again.
    server.set("/v1/chat/completions", {200, chatStreamEvent("Still "), {}, -1, false}, {{}, true});
    ASSERT_TRUE(program.driver().type("And mercy?"));
    program.dropLinesRead("assistant-chat-answer");
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("assistant-chat-answer", [](const ChatLine& line) { return line["state"] == "streaming"; }, 20s));
    program.dropLinesRead("assistant-chat-answer");
    ASSERT_TRUE(program.driver().key("Return"));
    auto stopped = answerEnd(program);
    ASSERT_TRUE(stopped) << program.log();
    EXPECT_EQ((*stopped)["state"], "error");
    EXPECT_EQ((*stopped)["message"], "cancelled");
    server.set("/v1/chat/completions", {200, chatStreamEvent("Mercy is kindness.") + "data: [DONE]\n\n", {}, -1, true});
    ASSERT_TRUE(program.driver().type("And mercy, again?"));
    program.dropLinesRead("assistant-chat-answer");
    ASSERT_TRUE(program.driver().key("Return"));
    auto next = answerEnd(program);
    ASSERT_TRUE(next) << program.log();
    EXPECT_EQ((*next)["state"], "done") << (*next)["message"];
    requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[2].body.find("Grace is **God's favour**"), std::string::npos) << "the first answer goes along";

    // Escape leaves; so does Alt+Left from a chat opened again.
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("assistant-chat-screen", [](const ChatLine& line) { return line["state"] == "left"; }, 10s))
        << program.log();
    // The chat tells it leaves before the reading screen hides the bar the chat showed: the
    // chooser is back at its place only once the window has settled.
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(openChat(program, chooser)) << program.linesOf("assistant-page") << program.linesOf("assistant-chat-page");
    ASSERT_TRUE(program.driver().key("alt+Left"));
    ASSERT_TRUE(program.waitFor("assistant-chat-screen", [](const ChatLine& line) { return line["state"] == "left"; }, 10s))
        << program.linesOf("gesture") << program.log();
    EXPECT_EQ(program.log().find("sk-stand-in-chat-key"), std::string::npos) << "the key is never logged";
}

TEST_F(AssistantChatWindowTest, WithTheServiceDownTheAnswerSaysSoAndTryAgainAsksAgain) {
    RefusingPort down;
    ASSERT_NE(down.port(), 0);
    ReaderProgram program(home.path);
    ASSERT_NO_FATAL_FAILURE(askInANewChat(program, "http://127.0.0.1:" + std::to_string(down.port()) + "/v1/", "What is grace?"));
    auto failed = answerEnd(program);
    ASSERT_TRUE(failed) << program.log();
    EXPECT_EQ((*failed)["state"], "error");
    const std::string sentence =
        "The connection to the assistant failed. Check the internet connection and try again.";
    EXPECT_EQ((*failed)["message"], sentence) << "a sentence for the reader, not the transport's text";
    const std::string reached = "the assistant's service was not reached: ";
    EXPECT_NE(program.log().find(reached), std::string::npos) << "the transport's text goes to the log\n" << program.log();

    // The page offers to ask again; its button sends the question once more.
    auto offered = program.waitFor("assistant-chat-page", [](const ChatLine& line) {
        return pointOf(line["assistant-retry"]).has_value();
    });
    ASSERT_TRUE(offered) << program.linesOf("assistant-chat-page");
    program.dropLinesRead("assistant-chat-answer");
    program.dropLinesRead("assistant-chat-page");
    ASSERT_TRUE(clickAt(program, (*offered)["assistant-retry"]));
    auto again = answerEnd(program);
    ASSERT_TRUE(again) << "Try Again sent nothing\n" << program.log();
    EXPECT_EQ((*again)["message"], sentence);
    const std::string log = program.log();
    std::size_t tries = 0;
    for (auto at = log.find(reached); at != std::string::npos; at = log.find(reached, at + 1)) ++tries;
    EXPECT_EQ(tries, 2u) << log;
    ASSERT_TRUE(program.waitFor("assistant-chat-page", [](const ChatLine& line) {
        return pointOf(line["assistant-retry"]).has_value();
    })) << "offered again after the second failure\n" << program.linesOf("assistant-chat-page");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The service's stream closes after whole events without its end ("[DONE]"): the answer shows
// what came and says it was cut off, and the page offers Try Again, which asks once more.
TEST_F(AssistantChatWindowTest, AnAnswerWhoseStreamStopsBeforeItsEndIsToldAsCutOff) {
    LocalHttpServer::Timing drip;
    for (const char* word : {"Grace ", "is ", "**God's ", "favour**, "}) drip.steps.push_back({100ms, chatStreamEvent(word)});
    server.set("/v1/chat/completions", {200, "", {{"Content-Type", "text/event-stream"}}, -1, false}, drip);
    ReaderProgram program(home.path);
    ASSERT_NO_FATAL_FAILURE(askInANewChat(program, server.url("/v1/"), "What is grace?"));
    auto cut = answerEnd(program);
    ASSERT_TRUE(cut) << program.log();
    const std::string sentence = "The answer was cut off before its end. Try again.";
    EXPECT_EQ((*cut)["state"], "error") << "a half answer was shown as whole";
    EXPECT_EQ((*cut)["message"], sentence);

    // The window shows what came, then the mark, and offers to ask again.
    auto offered = program.waitFor("assistant-chat-page", [&sentence](const ChatLine& line) {
        return pointOf(line["assistant-retry"]).has_value() && line["answer"].ends_with(sentence);
    });
    ASSERT_TRUE(offered) << program.linesOf("assistant-chat-page");
    EXPECT_EQ((*offered)["answer"], "Grace is God's favour, " + sentence);
    EXPECT_EQ((*offered)["cursor"], "hidden");
    ASSERT_TRUE(program.saveSettledPicture(pictureFolder(home) / "assistant-chat-cut-off.png"));
    server.set("/v1/chat/completions", {200, chatStreamEvent("Grace is a gift.") + "data: [DONE]\n\n", {}, -1, true});
    program.dropLinesRead("assistant-chat-answer");
    ASSERT_TRUE(clickAt(program, (*offered)["assistant-retry"]));
    auto again = answerEnd(program);
    ASSERT_TRUE(again) << "Try Again sent nothing\n" << program.log();
    EXPECT_EQ((*again)["state"], "done") << (*again)["message"];
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(program.close(), 0) << program.log();
}

// An answer that names passages in the forms readers write: each is a link, and a click on the
// first leaves the chat for the reading screen at its passage.
TEST_F(AssistantChatWindowTest, ThePassagesAnAnswerNamesAsReadersWriteThemAreLinks) {
    server.set("/v1/chat/completions",
               {200, chatStreamEvent("Read Psalm 23:1, then Ps 23:2 and Psalms 23:3.") + "data: [DONE]\n\n", {}, -1, true});
    ReaderProgram program(home.path);
    ASSERT_NO_FATAL_FAILURE(askInANewChat(program, server.url("/v1/"), "Which psalm?"));
    auto done = answerEnd(program);
    ASSERT_TRUE(done) << program.log();
    ASSERT_EQ((*done)["state"], "done") << (*done)["message"];
    auto shown = program.waitFor("assistant-chat-page", [](const ChatLine& line) { return pointOf(line["answer-link"]).has_value(); });
    ASSERT_TRUE(shown) << program.linesOf("assistant-chat-page");
    EXPECT_EQ((*shown)["links"], "Psalm 23:1|Ps 23:2|Psalms 23:3");
    program.dropLinesWritten("page");
    ASSERT_TRUE(clickAt(program, (*shown)["answer-link"]));
    EXPECT_TRUE(program.waitFor("page", [](const ChatLine& line) { return line["book"] == "PSA" && line["chapter"] == "23"; }))
        << program.linesOf("page") << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
