// The assistant's chat screen on the sample publication with a fake web view, against a stand-in
// AI service on the loopback: a question sent from the page streams its answer in and ends with
// the footer, a new question while an answer runs starts clean, a failure shows its message
// after what had arrived, and the page's codes are read and never loaded.
#include "../accountscreens/FakeAccountService.h"
#include "../support/ReaderPagesFixture.h"
#include "AnswerAreaSupport.h"

#include "annotations/AnnotationManager.h"
#include "assistant/AIManager.h"
#include "assistant/ProviderJson.h"
#include "context/Constants.h"
#include "tabs/AssistantAnswerLinks.h"
#include "tabs/AssistantChatViewController.h"
#include "common/ai/AIProvider.h"
#include "common/ai/AnswerFormatter.h"
#include "common/writer/PageEscapes.h"
#include "ios/AppLibraryIOS.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using app::AssistantChatViewController;
using common::String;

std::string chatEvent(const std::string& content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + content + "\"}}]}\n\n";
}

class AssistantChatTest : public readerpages::ReaderPagesFixture {
protected:
    void SetUp() override {
        ReaderPagesFixture::SetUp();
        if (IsSkipped()) return;
        platform::HttpClient::setCurrent(&client);
        rizezivor::Assistant& assistant = context()->getLibrary()->getAssistant();
        savedEnabled = assistant.isEnabled();
        assistant.setEnabled(true);
        provider = assistant.getProviders().add(common::AIProviderService::CUSTOM);
        provider->setCustomBaseUrl(String::fromUtf8(server.url("/v1/")));
        provider->setApiKey(String(u"sk-stand-in"));
        app::AIManager::shared().histories().clearChatHistory(app::Constants::CHAT_CONVERSATION_ID);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            chat.reset();
            app::AIManager::shared().stopChatMessage();
            app::AIManager::shared().histories().clearChatHistory(app::Constants::CHAT_CONVERSATION_ID);
            rizezivor::Assistant& assistant = context()->getLibrary()->getAssistant();
            assistant.getProviders().remove(provider.get());
            assistant.setEnabled(savedEnabled);
            queue().runPending();
            platform::HttpClient::setCurrent(nullptr);
        }
        ReaderPagesFixture::TearDown();
    }
    platform::FakeWebView* open() {
        chat = std::make_shared<AssistantChatViewController>();
        chat->loadViewIfNeeded();
        chat->viewWillAppear(false);
        auto* view = dynamic_cast<platform::FakeWebView*>(chat->webView());
        if (view) view->finishLoad();
        return view;
    }
    template <typename Condition>
    bool runUntil(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (!condition() && std::chrono::steady_clock::now() < until) {
            queue().waitAndRun(20ms);
            queue().advance(AssistantChatViewController::kFrame);
        }
        return condition();
    }
    /// Runs what reaches the main thread until the condition holds, the frames' clock standing.
    template <typename Condition>
    bool runWithinAFrame(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (!condition() && std::chrono::steady_clock::now() < until) queue().waitAndRun(20ms);
        return condition();
    }
    /// How the page calls end the answer: "done" or "failed" when the last call is the end
    /// alone (showFooter, hideCursor) or an update that carries it; else empty.
    static std::string endOf(const platform::FakeWebView& view) {
        if (view.calls().empty()) return "";
        const auto& last = view.calls().back();
        const std::string arguments = last.jsonArguments.toUtf8();
        if (last.functionName == u"showFooter" && arguments == "[]") return "done";
        if (last.functionName == u"hideCursor" && arguments == "[]") return "failed";
        if (last.functionName != u"extendResponseHtml") return "";
        for (const std::string end : {"done", "failed"}) {
            const std::string tail = ",\"" + end + "\"]";
            if (arguments.size() > tail.size() && arguments.compare(arguments.size() - tail.size(), tail.size(), tail) == 0) return end;
        }
        return "";
    }
    /// Sends the page's code for the question, as the page's script does; it is never loaded.
    void ask(platform::FakeWebView& view, const char16_t* encodedQuestion) {
        platform::NavigationRequest request;
        request.url = String(u"file:///assets/ASSISTANT-ASK-") + encodedQuestion;
        request.type = platform::NavigationType::Other;
        EXPECT_EQ(view.navigate(request), platform::NavigationDecision::Cancel) << "a code is never loaded";
    }
    /// The page calls from the index on, as "name argument".
    static std::vector<std::string> callsFrom(const platform::FakeWebView& view, std::size_t from) {
        std::vector<std::string> made;
        for (std::size_t i = from; i < view.calls().size(); ++i) {
            made.push_back(view.calls()[i].functionName.toUtf8() + " " + view.calls()[i].jsonArguments.toUtf8());
        }
        return made;
    }
    common::Messages history() const {
        return app::AIManager::shared().histories().getChatHistory(app::Constants::CHAT_CONVERSATION_ID);
    }

    LocalHttpServer server;
    platform::CurlHttpClient client;
    std::shared_ptr<common::AIProvider> provider;
    std::shared_ptr<AssistantChatViewController> chat;
    bool savedEnabled = false;
};

} // namespace

// A question from the page: shown as typed, its answer streamed into the answer area, then the
// footer; question and answer join the conversation. The next question is sent with them. An
// answer whole within one frame reaches the page in one call that also shows the footer.
TEST_F(AssistantChatTest, QuestionStreamsItsAnswerAndJoinsTheConversation) {
    server.set("/v1/chat/completions", {200, chatEvent("Grace is ") + chatEvent("**a gift**.") + "data: [DONE]\n\n", {}, -1, true});
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    ask(*view, u"What%20is%20%22grace%22%3F");
    ASSERT_TRUE(chat->runningRequest());
    ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
    const auto made = callsFrom(*view, 0);
    ASSERT_EQ(made.size(), 2u) << testing::PrintToString(made);
    EXPECT_EQ(made[0], "addChatQuestion [\"What is \\\"grace\\\"?\"]");
    EXPECT_NE(made[1].find("Grace is \\u003Cb\\u003Ea gift\\u003C/b\\u003E."), std::string::npos) << made[1];
    EXPECT_EQ(endOf(*view), "done") << made[1];
    queue().advance(AssistantChatViewController::kFrame);
    EXPECT_EQ(view->calls().size(), 2u) << "nothing follows at the frame's end";
    const auto kept = history();
    ASSERT_GE(kept.size(), 2);
    EXPECT_EQ(kept.get(kept.size() - 1)->getContent().toUtf8(), "Grace is **a gift**.");

    server.set("/v1/chat/completions", {200, chatEvent("Yes.") + "data: [DONE]\n\n", {}, -1, true});
    ask(*view, u"And%20mercy%3F");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].body.find("Grace is **a gift**."), std::string::npos) << "the earlier answer goes along";
}

// A new question while an answer streams: the first is stopped, and neither its pieces still on
// their way nor its cancellation reach the new answer, which starts clean, ends with the footer
// and alone joins the conversation.
TEST_F(AssistantChatTest, NewQuestionWhileAnswerRunsStartsClean) {
    server.set("/v1/chat/completions", {200, chatEvent("Old part"), {}, -1, false},
               {{{0ms, chatEvent(" old more")}}, true});
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    ask(*view, u"First");
    ASSERT_TRUE(runUntil([&] { return view->calls().size() >= 2; })) << "the first piece is shown";
    server.set("/v1/chat/completions", {200, chatEvent("New answer.") + "data: [DONE]\n\n", {}, -1, true});
    const std::size_t before = view->calls().size();
    ask(*view, u"Second");
    ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
    // An update went out in this frame: the second answer and its end go at the frame's end.
    EXPECT_EQ(endOf(*view), "");
    queue().advance(AssistantChatViewController::kFrame);
    const auto made = callsFrom(*view, before);
    ASSERT_FALSE(made.empty());
    const auto second = std::find(made.begin(), made.end(), "addChatQuestion [\"Second\"]");
    ASSERT_NE(second, made.end()) << testing::PrintToString(made);
    for (auto call = second + 1; call != made.end(); ++call) {
        EXPECT_EQ(call->find("Old part"), std::string::npos) << *call;
        EXPECT_EQ(call->find("old more"), std::string::npos) << *call;
        EXPECT_EQ(call->find("hideCursor"), std::string::npos) << "the first answer's end is not the second's";
    }
    EXPECT_EQ(endOf(*view), "done") << made.back();
    EXPECT_NE(made.back().find("New answer."), std::string::npos);
    const auto kept = history();
    ASSERT_GE(kept.size(), 1);
    EXPECT_EQ(kept.get(kept.size() - 1)->getContent().toUtf8(), "New answer.");
}

// A refused key and a service error page: the message after what had arrived, the busy state
// ended; neither the unanswered question nor anything of the answer stays in the conversation,
// so the next question does not begin with it. Stop from the page's send control ends a stalled
// answer with the cancellation shown, and its question leaves the conversation too.
TEST_F(AssistantChatTest, FailuresShowTheirMessageAndLeaveNoUnansweredQuestion) {
    struct Case {
        LocalHttpServer::Response response;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{401, "{\"error\":{\"message\":\"Incorrect API key provided\"}}", {}, -1, true}, "Incorrect API key provided"},
        {{500, "<html>Internal error</html>", {}, -1, true}, "The service answered with status 500."},
        {{200, chatEvent("Half an") + chatEvent(" answer"), {}, static_cast<long>(chatEvent("Half an").size() + 20), true},
         "Half an"},
    };
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        server.set("/v1/chat/completions", c.response);
        const std::size_t before = view->calls().size();
        ask(*view, u"Why%3F");
        ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
        queue().advance(AssistantChatViewController::kFrame);
        auto made = callsFrom(*view, before);
        // The offer to ask again comes with each failure; the next question takes it away.
        const auto offers = std::erase_if(made, [](const std::string& call) { return call.rfind("kavShowRetry ", 0) == 0; });
        EXPECT_EQ(offers, 1u);
        EXPECT_TRUE(chat->offersRetry());
        std::erase_if(made, [](const std::string& call) { return call == "kavHideRetry []"; });
        ASSERT_EQ(made.size(), 2u) << "the question, then the message and the end in one call";
        EXPECT_NE(made.back().find(c.shown), std::string::npos) << made.back();
        EXPECT_EQ(endOf(*view), "failed") << made.back();
        for (const auto& message : history()) {
            EXPECT_EQ(message->getRole(), common::Message::ROLE_SYSTEM) << message->getContent().toUtf8();
        }
    }
    server.set("/v1/chat/completions", {200, chatEvent("Partial"), {}, -1, false}, {{}, true});
    ask(*view, u"Stall");
    ASSERT_TRUE(runUntil([&] { return view->calls().back().functionName == u"extendResponseHtml"; }));
    platform::NavigationRequest stop;
    stop.url = String(u"file:///assets/ASSISTANT-STOP");
    stop.type = platform::NavigationType::Other;
    EXPECT_EQ(view->navigate(stop), platform::NavigationDecision::Cancel);
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    queue().advance(AssistantChatViewController::kFrame);
    EXPECT_EQ(endOf(*view), "failed");
    const std::string last = view->calls().back().jsonArguments.toUtf8();
    EXPECT_NE(last.find("Partial"), std::string::npos) << last;
    EXPECT_NE(last.find("cancelled"), std::string::npos) << last;
    EXPECT_FALSE(chat->offersRetry()) << "an answer the reader stopped is not offered again";
    server.set("/v1/chat/completions", {200, chatEvent("Yes.") + "data: [DONE]\n\n", {}, -1, true});
    ask(*view, u"Next");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    const std::string next = server.requests().back().body;
    for (const char* earlier : {"Why?", "Stall"}) EXPECT_EQ(next.find(earlier), std::string::npos) << next;
}

// After a failed answer the page's Try Again sends the same question once more, the question
// shown again and kept once in the conversation; the answer then joins it.
TEST_F(AssistantChatTest, TryAgainAfterAFailureSendsTheQuestionOnceMore) {
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    server.set("/v1/chat/completions", {500, "<html>Internal error</html>", {}, -1, true});
    ask(*view, u"Why%3F");
    ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
    queue().advance(AssistantChatViewController::kFrame);
    ASSERT_TRUE(chat->offersRetry());
    const int questions = history().size();
    server.set("/v1/chat/completions", {200, chatEvent("Because.") + "data: [DONE]\n\n", {}, -1, true});
    const std::size_t before = view->calls().size();
    platform::NavigationRequest retry;
    retry.url = String(u"file:///assets/ASSISTANT-RETRY");
    retry.type = platform::NavigationType::Other;
    EXPECT_EQ(view->navigate(retry), platform::NavigationDecision::Cancel);
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    queue().advance(AssistantChatViewController::kFrame);
    const auto made = callsFrom(*view, before);
    ASSERT_GE(made.size(), 3u) << testing::PrintToString(made);
    EXPECT_EQ(made[0], "kavHideRetry []");
    EXPECT_EQ(made[1], "addChatQuestion [\"Why?\"]");
    EXPECT_EQ(endOf(*view), "done");
    EXPECT_FALSE(chat->offersRetry());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, requests[0].body) << "the same question, as it was sent";
    const auto kept = history();
    ASSERT_EQ(kept.size(), questions + 2) << "the question once, then the answer";
    EXPECT_EQ(kept.get(kept.size() - 2)->getRole(), common::Message::ROLE_USER);
    EXPECT_EQ(kept.get(kept.size() - 1)->getContent().toUtf8(), "Because.");
    // A second Try Again with nothing failed does nothing.
    EXPECT_EQ(view->navigate(retry), platform::NavigationDecision::Cancel);
    queue().runPending();
    EXPECT_EQ(server.requests().size(), 2u);
}

// An answer streamed over several frames: each page update carries the blocks settled since the
// last one and the open end, so no settled block is sent twice, and the updates applied as the
// page applies them give the answer formatted whole.
TEST_F(AssistantChatTest, StreamedUpdatesCarryOnlyWhatThePageLacks) {
    const std::vector<std::string> pieces = {"## Grace\\n\\nGrace is ", "**a gift**.\\n\\n- first", " item\\n  - nested é",
                                             "\\n- last\\n\\nAfter ", "the list 🙏 &amp; more.\\r", "\\n> quoted"};
    std::string whole;
    LocalHttpServer::Timing drip;
    for (std::size_t i = 1; i < pieces.size(); ++i) drip.steps.push_back({30ms, chatEvent(pieces[i])});
    drip.steps.push_back({30ms, "data: [DONE]\n\n"});
    for (const auto& piece : pieces) whole += piece;
    server.set("/v1/chat/completions", {200, chatEvent(pieces[0]), {}, -1, false}, drip);
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    ask(*view, u"Grace%3F");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    answerarea::AnswerArea area;
    for (const auto& call : view->calls()) {
        if (call.functionName != u"extendResponseHtml") continue;
        ASSERT_TRUE(area.take(call.jsonArguments)) << call.jsonArguments.toUtf8();
        ASSERT_TRUE(area.end.empty() || &call == &view->calls().back()) << "only the last update carries the end";
    }
    EXPECT_GE(area.updates, 2) << "the answer came over several frames";
    // The events carry JSON escapes; the answer is their text.
    std::string answer;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (whole[k] == '\\' && k + 1 < whole.size()) {
            answer += whole[k + 1] == 'n' ? '\n' : whole[k + 1] == 'r' ? '\r' : whole[k + 1];
            ++k;
        } else {
            answer += whole[k];
        }
    }
    EXPECT_EQ(String(area.html()).toUtf8(), common::AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(answer)).toUtf8());
    EXPECT_EQ(area.lines.size(), app::AIManager::shared().answer().completeLength()) << "each complete line sent once";
    EXPECT_EQ(endOf(*view), "done");
}

// A list answer streamed a word a frame, the list open to its end (so none of it settles
// before): the page's updates together are a small multiple of the answer, for a long list as
// for a short one, never its square, and the area they make is the answer formatted and linked.
TEST_F(AssistantChatTest, AStreamedListsUpdatesTogetherAreASmallMultipleOfIt) {
    // The stream stays open while the pieces are handed to the screen.
    LocalHttpServer::Timing stalled;
    stalled.stall = true;
    server.set("/v1/chat/completions", {200, "", {}, -1, false}, stalled);
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    for (const int items : {40, 320}) {
        SCOPED_TRACE(std::to_string(items) + " items");
        // Words with their leading space and the line ends, one piece each.
        std::vector<std::string> pieces;
        for (int i = 0; i < items; ++i) {
            for (const char* word : {"-", " **John", " 3:16**", " tells", " of", " love,", " item", " "}) pieces.push_back(word);
            pieces.back() += std::to_string(i) + ".";
            pieces.push_back(i % 8 == 7 ? "\n  - nested Romans 5:1\n" : "\n");
        }
        ask(*view, u"Love%3F");
        ASSERT_TRUE(chat->runningRequest());
        const std::size_t before = view->calls().size();
        std::string markdown;
        for (const auto& piece : pieces) {
            chat->handlePiece(String::fromUtf8(piece));
            markdown += piece;
            queue().advance(AssistantChatViewController::kFrame);
        }
        answerarea::AnswerArea area;
        for (std::size_t c = before; c < view->calls().size(); ++c) {
            if (view->calls()[c].functionName == u"extendResponseHtml") {
                ASSERT_TRUE(area.take(view->calls()[c].jsonArguments)) << view->calls()[c].jsonArguments.toUtf8();
            }
        }
        EXPECT_EQ(area.updates, static_cast<int>(pieces.size())) << "an update a piece";
        app::AssistantAnswerLinks links;
        const String whole = links.link(*context(), common::AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(markdown)));
        ASSERT_NE(whole.toUtf8().find("ASSISTANT-REF-JHN.3.16"), std::string::npos) << "the answer has links";
        EXPECT_EQ(String(area.html()).toUtf8(), whole.toUtf8());
        // The answer sent whole once, as the page's script takes it, against the updates' sum.
        const std::size_t answerBytes = static_cast<std::size_t>(common::PageEscapes::jsonString(whole).view().size()) * 2;
        EXPECT_LE(area.bytes, 4 * answerBytes) << area.bytes << " bytes of updates for " << answerBytes;
        chat->stopAIManager();
        ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    }
}

// An answer whose last update went out in this frame ends at the frame's end, not in the same
// frame: the footer alone when the page holds the whole answer, else one update carrying the
// rest and the end. A question asked before then gets that end on the answer before.
TEST_F(AssistantChatTest, AnEndAfterThisFramesUpdateWaitsForTheFramesEnd) {
    struct Case {
        std::string tail;  // what comes after the frame's update
        const char16_t* next;  // a question asked before the frame's end, or none
    };
    const std::vector<Case> cases = {{"data: [DONE]\n\n", u""},
                                     {"data: [DONE]\n\n", u"Again%3F"},
                                     {chatEvent(" More.") + "data: [DONE]\n\n", u""},
                                     {chatEvent(" More.") + "data: [DONE]\n\n", u"Again%3F"}};
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        const bool more = c.tail.find("More") != std::string::npos;
        SCOPED_TRACE(std::string(more ? "more, " : "") + (*c.next ? "asked" : "not asked"));
        server.set("/v1/chat/completions", {200, chatEvent("Grace."), {}, -1, false}, {{{300ms, c.tail}}});
        ask(*view, u"Grace%3F");
        ASSERT_TRUE(runWithinAFrame([&] { return !app::AIManager::shared().answerHtml().isEmpty(); }));
        queue().advance(AssistantChatViewController::kFrame);
        ASSERT_TRUE(chat->runningRequest()) << "the end comes after the frame's update";
        ASSERT_EQ(view->calls().back().functionName.toUtf8(), "extendResponseHtml");
        const std::size_t updated = view->calls().size();
        ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
        EXPECT_EQ(view->calls().size(), updated) << callsFrom(*view, updated).front();
        if (*c.next) ask(*view, c.next);
        else queue().advance(AssistantChatViewController::kFrame);
        const auto made = callsFrom(*view, updated);
        ASSERT_EQ(made.size(), *c.next ? 2u : 1u) << testing::PrintToString(made);
        if (more) {
            EXPECT_EQ(made[0].rfind("extendResponseHtml ", 0), 0u) << made[0];
            EXPECT_NE(made[0].find("More."), std::string::npos) << made[0];
            EXPECT_EQ(made[0].substr(made[0].size() - 8), ",\"done\"]") << made[0];
        } else {
            EXPECT_EQ(made[0], "showFooter []");
        }
        if (*c.next) { EXPECT_EQ(made[1], "addChatQuestion [\"Again?\"]"); }
        ASSERT_TRUE(runWithinAFrame([&] { return !chat->runningRequest(); }));
        queue().advance(AssistantChatViewController::kFrame);
    }
}

// The page's codes and the escaping of a question for a script string.
TEST(AssistantChatCodesTest, LinkCodesAndScriptEscaping) {
    using Action = AssistantChatViewController::Link::Action;
    struct Case {
        const char16_t* code;
        Action action;
        std::string question;
    };
    const std::vector<Case> cases = {
        {u"ASSISTANT-ASK-Who%20wrote%20Psalm%2023%3F", Action::Ask, "Who wrote Psalm 23?"},
        {u"ASSISTANT-ASK-%E6%81%A9", Action::Ask, "\xE6\x81\xA9"},
        {u"ASSISTANT-ASK-", Action::None, ""},
        {u"ASSISTANT-ASK-100%", Action::None, ""},
        {u"ASSISTANT-ASK-%ZZ", Action::None, ""},
        {u"ASSISTANT-STOP", Action::Stop, ""},
        {u"ASSISTANT-RETRY", Action::Retry, ""},
        {u"ASSISTANT-RETRYX", Action::None, ""},
        {u"index.html", Action::None, ""},
        {u"", Action::None, ""},
    };
    for (const auto& c : cases) {
        const auto link = AssistantChatViewController::readLinkCode(String(c.code));
        EXPECT_EQ(link.action, c.action) << String(c.code).toUtf8();
        if (c.action == Action::Ask) { EXPECT_EQ(link.question.toUtf8(), c.question); }
    }
    EXPECT_EQ(AssistantChatViewController::encodeForJavaScript(String(u"a\\b \"q\"\r\nnext\t'x'")).toUtf8(),
              "a\\\\b \\\"q\\\"\\nnext\t'x'");
}

// A question about selected verses names them, and every request of the conversation opens with
// the role instructions, the follow-up's as the first's.
TEST_F(AssistantChatTest, QuestionsNameTheirVersesAndKeepTheRoleInstructions) {
    server.set("/v1/chat/completions", {200, chatEvent("One.") + "data: [DONE]\n\n", {}, -1, true});
    chat = std::make_shared<AssistantChatViewController>();
    chat->reference = rizezivor::Reference(String(u"C01|JHN.3.2,6"));
    chat->loadViewIfNeeded();
    chat->viewWillAppear(false);
    auto* view = dynamic_cast<platform::FakeWebView*>(chat->webView());
    ASSERT_TRUE(view);
    view->finishLoad();
    ask(*view, u"Who%20came%3F");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    ask(*view, u"And%20then%3F");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string opening = "\"messages\":[{\"role\":\"system\",\"content\":" +
                                app::ProviderJson::quoted(rizezivor::Assistant::getDefaultRoleInstructions()) + "}";
    for (const auto& request : requests) EXPECT_NE(request.body.find(opening), std::string::npos) << request.body;
    EXPECT_NE(requests[0].body.find("Reference: John 3:2, 6.\"}]"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[1].body.find("And then?"), std::string::npos);
    EXPECT_NE(requests[1].body.find("Reference: John 3:2, 6.\"}]"), std::string::npos) << requests[1].body;
}

// The conversation is the account's it was typed under: a question asked once another account
// has signed in, or after a sign-out, starts it anew, so that nothing one reader typed reaches the
// service with another's question; one typed signed out goes on with the account that signs in.
TEST_F(AssistantChatTest, AQuestionUnderAnotherAccountStartsTheConversationAnew) {
    struct Case {
        const char* label;
        const char16_t* first;
        const char16_t* second;
        bool carried;
    };
    const Case cases[] = {
        {"the same account", u"ada@example.org", u"ada@example.org", true},
        {"another account signed in", u"ada@example.org", u"bea@example.org", false},
        {"signed out since", u"ada@example.org", u"", false},
        {"typed signed out, then signed in", u"", u"ada@example.org", true},
    };
    auto service = std::make_shared<accounttest::FakeAccountService>();
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->addAccount(u"bea@example.org", u"secret2", u"Bea");
    app::AnnotationManager& store = app::AnnotationManager::sharedInstance();
    store.initializeAnnotationManager(service, nullptr);
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service->currentEmail = c.first;
        server.set("/v1/chat/completions", {200, chatEvent("First answer.") + "data: [DONE]\n\n", {}, -1, true});
        ask(*view, u"Typed%20by%20the%20first");
        ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
        service->currentEmail = c.second;
        server.set("/v1/chat/completions", {200, chatEvent("Second answer.") + "data: [DONE]\n\n", {}, -1, true});
        ask(*view, u"Typed%20by%20the%20second");
        ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        const std::string& body = requests.back().body;
        EXPECT_NE(body.find("Typed by the second"), std::string::npos) << body;
        EXPECT_EQ(body.find("Typed by the first") != std::string::npos, c.carried) << body;
        EXPECT_EQ(body.find("First answer.") != std::string::npos, c.carried) << body;
        app::AIManager::shared().histories().clearChatHistory(app::Constants::CHAT_CONVERSATION_ID);
    }
    store.initializeAnnotationManager(nullptr, nullptr);
}

// A reference in a chat answer is a link; its tap sends the reading screen that opened the chat
// to the passage.
TEST_F(AssistantChatTest, AReferenceInTheAnswerOpensItsPassage) {
    server.set("/v1/chat/completions", {200, chatEvent("See Romans 5:1.") + "data: [DONE]\n\n", {}, -1, true});
    platform::FakeWebView* view = open();
    ASSERT_TRUE(view);
    chat->rizezivorPageDelegate = referenceReader;
    ask(*view, u"Peace%3F");
    ASSERT_TRUE(runUntil([&] { return !chat->runningRequest(); }));
    // The answer may reach the page over several frames, its end apart (on a loaded machine):
    // the area the updates make holds the link.
    answerarea::AnswerArea area;
    for (const auto& call : view->calls()) {
        if (call.functionName == u"extendResponseHtml") {
            ASSERT_TRUE(area.take(call.jsonArguments));
        }
    }
    EXPECT_NE(String(area.html()).toUtf8().find("ASSISTANT-REF-ROM.5.1\">Romans 5:1</a>"), std::string::npos)
        << testing::PrintToString(callsFrom(*view, 0));
    EXPECT_EQ(view->navigate(tap(String(u"file:///assets/ASSISTANT-REF-ROM.5.1"))), platform::NavigationDecision::Cancel);
    ASSERT_EQ(referenceReader->references.size(), 1u);
    EXPECT_EQ(referenceReader->references[0].getBookId().toUtf8(), "ROM");
}
