// The assistant tab on the sample publication with a fake web view, against a stand-in AI
// service on the loopback: the chooser for the passage, a task's answer streamed into its page
// (page calls waiting for the page's load, one update a frame carrying only what the page
// lacks), the end with the footer, Stop,
// an error, a follow-up question with the conversation so far, and the page's link codes.
#include "../accountscreens/FakeAccountService.h"
#include "../support/PresentedFixture.h"
#include "../support/ReaderPagesFixture.h"
#include "AnswerAreaSupport.h"

#include "annotations/AnnotationManager.h"
#include "assistant/AIManager.h"
#include "assistant/ProviderJson.h"
#include "context/Constants.h"
#include "tabs/AssistantTabViewController.h"
#include "common/ai/AIProvider.h"
#include "common/ai/AnswerFormatter.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using app::AssistantTabViewController;
using common::String;

std::string sse(const std::string& content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + content + "\"}}]}\n\n";
}

class PassageContainer : public presentedtest::FakeTabContainer {
public:
    AssistantReferences getAssistantReferences() const override {
        return {rizezivor::Reference(String(u"C01"), String(u"JHN"), 3), std::nullopt};
    }
};

class AssistantTabTest : public readerpages::ReaderPagesFixture {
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
        task = assistant.getTasks().add();
        task->getTitle().addOrModifyDefault(String(u"Summarise the passage"));
        task->setPrompt(String(u"Summarise the passage."));
        assistant.getFeatures().setValue(String(u"task-follow-up-chat"), String(u"true"));
        container = std::make_shared<PassageContainer>();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            tab.reset();
            app::AIManager::shared().stopChatMessage();
            app::AIManager::shared().histories().clearChatHistory(app::Constants::CHAT_CONVERSATION_ID);
            rizezivor::Assistant& assistant = context()->getLibrary()->getAssistant();
            assistant.getProviders().remove(provider.get());
            assistant.getTasks().remove(task.get());
            assistant.getFeatures().removeFeature(String(u"task-follow-up-chat"));
            assistant.setEnabled(savedEnabled);
            queue().runPending();
            platform::HttpClient::setCurrent(nullptr);
        }
        ReaderPagesFixture::TearDown();
    }
    platform::FakeWebView* makeTab() {
        tab = std::make_shared<AssistantTabViewController>();
        tab->setTabPageDelegate(container);
        tab->loadViewIfNeeded();
        tab->viewWillAppear(false);
        return dynamic_cast<platform::FakeWebView*>(tab->webView());
    }
    /// Runs the main queue (frames included) until the condition holds (bounded).
    template <typename Condition>
    bool runUntil(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (!condition() && std::chrono::steady_clock::now() < until) {
            queue().waitAndRun(20ms);
            queue().advance(AssistantTabViewController::kFrame);
        }
        return condition();
    }
    static std::vector<std::string> calls(const platform::FakeWebView& view) {
        std::vector<std::string> names;
        for (const auto& call : view.calls()) names.push_back(call.functionName.toUtf8());
        return names;
    }
    /// Taps the page's task through its link code, as the page script sends it.
    void tapTask(platform::FakeWebView& view) {
        platform::NavigationRequest request;
        request.url = String(u"file:///assets/AT-") + String::number(context()->getLibrary()->getAssistant().getTasks().size() - 1);
        request.type = platform::NavigationType::Other;
        EXPECT_EQ(view.navigate(request), platform::NavigationDecision::Cancel) << "a code is never loaded";
    }

    /// A tab whose page has loaded, its task tapped and answered: its view, none when a step failed.
    platform::FakeWebView* tabAnsweringItsTask() {
        platform::FakeWebView* view = makeTab();
        if (!view) return nullptr;
        view->finishLoad();
        tapTask(*view);
        view->finishLoad();
        return runUntil([&] { return !tab->runningRequest(); }) ? view : nullptr;
    }
    /// Sends what the page's script sends for a question typed in it or a button (its link code
    /// `code`: "ASSISTANT-ASK-…", "ASSISTANT-RETRY").
    static void askInPage(platform::FakeWebView& view, const char16_t* code) {
        platform::NavigationRequest ask;
        ask.url = String(u"file:///assets/") + String(code);
        ask.type = platform::NavigationType::Other;
        view.navigate(ask);
    }

    LocalHttpServer server;
    platform::CurlHttpClient client;
    std::shared_ptr<common::AIProvider> provider;
    std::shared_ptr<rizezivor::AssistantTask> task;
    std::shared_ptr<PassageContainer> container;
    std::shared_ptr<AssistantTabViewController> tab;
    bool savedEnabled = false;
};

// Calls made before the answer page has loaded wait for it (the latest answer only), then the
// answer streams in at most one update a frame and ends with the footer. The task's question and
// its answer both join the conversation.
TEST_F(AssistantTabTest, TaskAnswerStreamsIntoItsPage) {
    server.set("/v1/chat/completions", {200, sse("In the ") + sse("beginning") + sse(" was **the Word**.") + "data: [DONE]\n\n", {}, -1, true});
    platform::FakeWebView* view = makeTab();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->loads().size(), 1u);
    EXPECT_TRUE(view->loads()[0].content.contains(u"Summarise the passage"));
    view->finishLoad();
    tapTask(*view);
    ASSERT_EQ(view->loads().size(), 2u) << "the answer page";
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    EXPECT_TRUE(view->calls().empty()) << "nothing reaches a page that is still loading";
    view->finishLoad();
    ASSERT_EQ(calls(*view), (std::vector<std::string>{"extendResponseHtml", "showFooter"}));
    EXPECT_NE(view->calls()[0].jsonArguments.toUtf8().find("In the beginning was \\u003Cb\\u003Ethe Word\\u003C/b\\u003E."), std::string::npos) << view->calls()[0].jsonArguments.toUtf8();
    const common::Messages history =
        app::AIManager::shared().histories().getChatHistory(app::Constants::CHAT_CONVERSATION_ID);
    ASSERT_GE(history.size(), 2);
    EXPECT_EQ(history.get(history.size() - 2)->getRole(), common::Message::ROLE_USER);
    EXPECT_EQ(history.get(history.size() - 1)->getContent().toUtf8(), "In the beginning was **the Word**.");
}

// Stop ends a stalled answer at once: the page shows the cancellation after the partial answer
// and leaves its running state; a refused key shows the service's message the same way.
TEST_F(AssistantTabTest, StopAndErrorsEndTheAnswerWithTheirMessage) {
    server.set("/v1/chat/completions", {200, sse("Partial"), {}, -1, false}, {{}, true});
    platform::FakeWebView* view = makeTab();
    view->finishLoad();
    tapTask(*view);
    view->finishLoad();
    ASSERT_TRUE(runUntil([&] { return !view->calls().empty(); })) << "the first piece is shown";
    platform::NavigationRequest stop;
    stop.url = String(u"file:///assets/ASSISTANT-STOP");
    stop.type = platform::NavigationType::Other;
    view->navigate(stop);
    EXPECT_FALSE(tab->runningRequest()) << "Stop ends the answer at once";
    ASSERT_GE(view->calls().size(), 2u);
    EXPECT_EQ(calls(*view).back(), "hideCursor");
    const std::string last = view->calls()[view->calls().size() - 2].jsonArguments.toUtf8();
    EXPECT_NE(last.find("Partial"), std::string::npos);
    EXPECT_NE(last.find("cancelled"), std::string::npos);

    server.set("/v1/chat/completions", {401, "{\"error\":{\"message\":\"Incorrect API key provided\"}}", {}, -1, true});
    tapTask(*view);
    view->finishLoad();
    const std::size_t before = view->calls().size();
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    ASSERT_EQ(view->calls().size(), before + 3);
    EXPECT_NE(view->calls()[before].jsonArguments.toUtf8().find("Incorrect API key provided"), std::string::npos);
    EXPECT_EQ(calls(*view)[before + 1], "hideCursor");
    // A failure the reader did not ask for is offered again (a stop is not); Try Again runs the
    // task once more, on a page of its own.
    EXPECT_EQ(calls(*view).back(), "kavShowRetry");
    ASSERT_TRUE(tab->offersRetry());
    server.set("/v1/chat/completions", {200, sse("Again.") + "data: [DONE]\n\n", {}, -1, true});
    const std::size_t loads = view->loads().size();
    platform::NavigationRequest retry;
    retry.url = String(u"file:///assets/ASSISTANT-RETRY");
    retry.type = platform::NavigationType::Other;
    EXPECT_EQ(view->navigate(retry), platform::NavigationDecision::Cancel);
    EXPECT_EQ(view->loads().size(), loads + 1) << "the task's answer page anew";
    view->finishLoad();
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    EXPECT_EQ(calls(*view).back(), "showFooter");
    EXPECT_FALSE(tab->offersRetry());
    EXPECT_EQ(server.requests().size(), 3u);
}

// An answer streamed without chunking or a length whose body stops inside an event, before the
// service's end: the page keeps what came, shows the failure and offers Try Again.
TEST_F(AssistantTabTest, AnAnswerCutOffBeforeItsEndIsAFailureOfferedAgain) {
    server.set("/v1/chat/completions",
               {200, sse("Partial ") + "data: {\"choices\":[{\"delta\":{\"content\":\"cu", {}, -1, false});
    platform::FakeWebView* view = makeTab();
    view->finishLoad();
    tapTask(*view);
    view->finishLoad();
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    std::string shown;
    for (const auto& call : view->calls()) shown += call.functionName.toUtf8() + " " + call.jsonArguments.toUtf8() + "\n";
    EXPECT_NE(shown.find("Partial"), std::string::npos) << shown;
    EXPECT_NE(shown.find("The answer was cut off before its end."), std::string::npos) << shown;
    EXPECT_EQ(calls(*view).back(), "kavShowRetry") << shown;
    EXPECT_TRUE(tab->offersRetry());
}

// A follow-up typed in the page: the question is shown as typed and sent with the conversation.
TEST_F(AssistantTabTest, FollowUpQuestionIsAnsweredWithTheConversation) {
    server.set("/v1/chat/completions", {200, sse("First answer.") + "data: [DONE]\n\n", {}, -1, true});
    platform::FakeWebView* view = makeTab();
    view->finishLoad();
    tapTask(*view);
    view->finishLoad();
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    askInPage(*view, u"ASSISTANT-ASK-Who%20is%20%22the%20Word%22%3F%20%C3%A9");
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    std::size_t question = 0;
    for (; question < view->calls().size(); ++question) {
        if (view->calls()[question].functionName == u"addChatQuestion") break;
    }
    ASSERT_LT(question, view->calls().size());
    EXPECT_EQ(view->calls()[question].jsonArguments.toUtf8(), "[\"Who is \\\"the Word\\\"? \xC3\xA9\"]");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].body.find("First answer."), std::string::npos) << "the earlier answer goes with the question";
    EXPECT_NE(requests[1].body.find("Who is \\\"the Word\\\"?"), std::string::npos);
}

// A follow-up goes with the conversation only for the account the task ran under: once another
// account has signed in, or after a sign-out, it starts the conversation anew, without the task's
// answer the other reader was given.
TEST_F(AssistantTabTest, AFollowUpUnderAnotherAccountStartsTheConversationAnew) {
    struct Case {
        const char* label;
        const char16_t* second;
        bool carried;
    };
    const Case cases[] = {
        {"the same account", u"ada@example.org", true},
        {"another account signed in", u"bea@example.org", false},
        {"signed out since", u"", false},
    };
    auto service = std::make_shared<accounttest::FakeAccountService>();
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->addAccount(u"bea@example.org", u"secret2", u"Bea");
    app::AnnotationManager& store = app::AnnotationManager::sharedInstance();
    store.initializeAnnotationManager(service, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service->currentEmail = u"ada@example.org";
        server.set("/v1/chat/completions", {200, sse("The task's answer.") + "data: [DONE]\n\n", {}, -1, true});
        platform::FakeWebView* view = tabAnsweringItsTask();
        ASSERT_TRUE(view);
        service->currentEmail = c.second;
        server.set("/v1/chat/completions", {200, sse("Yes.") + "data: [DONE]\n\n", {}, -1, true});
        askInPage(*view, u"ASSISTANT-ASK-And%20then%3F");
        ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        const std::string& body = requests.back().body;
        EXPECT_NE(body.find("And then?"), std::string::npos) << body;
        EXPECT_EQ(body.find("The task's answer.") != std::string::npos, c.carried) << body;
    }
    store.initializeAnnotationManager(nullptr, nullptr);
}

// A task's answer and a follow-up's, each streamed over several frames: every update carries
// the lines completed since the one before and the change of the unfinished end, so each answer
// area, extended as the page extends it, holds its answer formatted whole; the follow-up's first
// update, already holding a settled block, starts from nothing.
TEST_F(AssistantTabTest, StreamedUpdatesCarryOnlyWhatThePageLacks) {
    const std::vector<std::vector<std::string>> answers = {{"## Word\\n\\nIn the ", "**beginning**.\\n\\n- one", "\\n- two é"},
                                                           {"Life and light.\\n\\nIn ", "him.\\n\\n> so", "\\n\\nEnd 🙏."}};
    std::vector<std::string> shown;
    platform::FakeWebView* view = makeTab();
    ASSERT_TRUE(view);
    view->finishLoad();
    for (std::size_t a = 0; a < answers.size(); ++a) {
        LocalHttpServer::Timing drip;
        for (std::size_t i = 1; i < answers[a].size(); ++i) drip.steps.push_back({30ms, sse(answers[a][i])});
        drip.steps.push_back({30ms, "data: [DONE]\n\n"});
        server.set("/v1/chat/completions", {200, sse(answers[a][0]), {}, -1, false}, drip);
        const std::size_t before = view->calls().size();
        if (a == 0) {
            tapTask(*view);
            view->finishLoad();
        } else {
            askInPage(*view, u"ASSISTANT-ASK-And%3F");
        }
        ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
        answerarea::AnswerArea area;
        for (std::size_t c = before; c < view->calls().size(); ++c) {
            const auto& call = view->calls()[c];
            if (call.functionName != u"extendResponseHtml") continue;
            ASSERT_TRUE(area.take(call.jsonArguments) && area.end.empty()) << call.jsonArguments.toUtf8();
        }
        EXPECT_GE(area.updates, 2) << "the answer came over several frames";
        shown.push_back(String(area.html()).toUtf8());
    }
    // The events carry JSON escapes; each answer is their text.
    for (std::size_t a = 0; a < answers.size(); ++a) {
        std::string text;
        for (const auto& piece : answers[a]) text += piece;
        std::string answer;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
                answer += '\n';
                ++k;
            } else {
                answer += text[k];
            }
        }
        EXPECT_EQ(shown[a], common::AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(answer)).toUtf8()) << a;
    }
}

TEST(AssistantTabLinkTest, LinkCodes) {
    using Action = AssistantTabViewController::Link::Action;
    struct Case {
        const char16_t* code;
        Action action;
        int task;
        const char* question;
    };
    const Case cases[] = {
        {u"AT-4", Action::Task, 4, ""},
        {u"AT-0", Action::Task, 0, ""},
        {u"AT-x", Action::None, -1, ""},
        {u"AT-99999999999", Action::None, -1, ""},
        {u"AT-", Action::None, -1, ""},
        {u"ASSISTANT-button-back", Action::Back, -1, ""},
        {u"ASSISTANT-CHAT", Action::Chat, -1, ""},
        {u"ASSISTANT-button-ask", Action::Ask, -1, ""},
        {u"ASSISTANT-ASK-a%2Fb%23c", Action::AskResponse, -1, "a/b#c"},
        {u"ASSISTANT-ASK-100%", Action::AskResponse, -1, "100%"},
        {u"ASSISTANT-STOP", Action::Stop, -1, ""},
        {u"ASSISTANT-RETRY", Action::Retry, -1, ""},
        {u"ASSISTANT-RETRY-1", Action::None, -1, ""},
        {u"assistant-stop", Action::None, -1, ""},
    };
    for (const auto& c : cases) {
        const auto link = AssistantTabViewController::readLinkCode(String(c.code));
        EXPECT_EQ(link.action, c.action) << String(c.code).toUtf8();
        EXPECT_EQ(link.task, c.task) << String(c.code).toUtf8();
        EXPECT_EQ(link.question.toUtf8(), c.question) << String(c.code).toUtf8();
    }
    const auto longest = AssistantTabViewController::readLinkCode(String(u"ASSISTANT-ASK-") + String(std::u16string(5000, u'q')));
    EXPECT_EQ(longest.question.length(), app::AIManager::kMaxQuestionLength);
}

}  // namespace

class VersesContainer : public PassageContainer {
public:
    AssistantReferences getAssistantReferences() const override {
        return {rizezivor::Reference(String(u"C01|JHN.3")), rizezivor::Reference(String(u"C01|JHN.3.2,6"))};
    }
};

// With two verses selected, a follow-up question names them and is sent, as the task was, with
// the role instructions first.
TEST_F(AssistantTabTest, FollowUpNamesTheSelectedVersesAndKeepsTheRoleInstructions) {
    container = std::make_shared<VersesContainer>();
    server.set("/v1/chat/completions", {200, sse("First answer.") + "data: [DONE]\n\n", {}, -1, true});
    platform::FakeWebView* view = tabAnsweringItsTask();
    ASSERT_TRUE(view);
    askInPage(*view, u"ASSISTANT-ASK-Who%20came%3F");
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string opening = "\"messages\":[{\"role\":\"system\",\"content\":" +
                                app::ProviderJson::quoted(rizezivor::Assistant::getDefaultRoleInstructions()) + "}";
    for (const auto& request : requests) EXPECT_NE(request.body.find(opening), std::string::npos) << request.body;
    EXPECT_NE(requests[1].body.find("First answer."), std::string::npos);
    EXPECT_NE(requests[1].body.find("Who came?"), std::string::npos);
    EXPECT_NE(requests[1].body.find("Reference: John 3:2, 6.\"}]"), std::string::npos) << requests[1].body;
}

// A task failing at once, while its answer page still loads (the service down): once the page
// has loaded it shows the failure with Try Again. Neither the failed task's question nor a failed
// follow-up stays in the conversation: a later question begins with neither, and Try Again of a
// follow-up sends it with the conversation once.
TEST_F(AssistantTabTest, AFailedTurnLeavesTheConversationAndIsOfferedAgain) {
    server.set("/v1/chat/completions", {503, "<html>Down</html>", {}, -1, true});
    platform::FakeWebView* view = makeTab();
    ASSERT_TRUE(view);
    view->finishLoad();
    tapTask(*view);
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    view->finishLoad();
    ASSERT_FALSE(calls(*view).empty());
    EXPECT_EQ(calls(*view).back(), "kavShowRetry") << testing::PrintToString(calls(*view));
    EXPECT_TRUE(tab->offersRetry());
    for (const auto& message : app::AIManager::shared().histories().getChatHistory(app::Constants::CHAT_CONVERSATION_ID)) {
        EXPECT_NE(message->getRole(), common::Message::ROLE_USER) << message->getContent().toUtf8();
    }

    askInPage(*view, u"ASSISTANT-ASK-Who%20came%3F");
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    server.set("/v1/chat/completions", {200, sse("Nicodemus.") + "data: [DONE]\n\n", {}, -1, true});
    askInPage(*view, u"ASSISTANT-RETRY");
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    EXPECT_EQ(calls(*view).back(), "showFooter");
    askInPage(*view, u"ASSISTANT-ASK-Who%20came%3F");
    ASSERT_TRUE(runUntil([&] { return !tab->runningRequest(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t r = 1; r < requests.size(); ++r) {
        EXPECT_EQ(requests[r].body.find("Summarise the passage."), std::string::npos) << requests[r].body;
    }
    const std::string& last = requests[3].body;
    EXPECT_NE(last.find("Nicodemus."), std::string::npos) << last;
    const auto first = last.find("Who came?");
    ASSERT_NE(first, std::string::npos) << last;
    EXPECT_NE(last.find("Who came?", first + 1), std::string::npos) << "asked, answered, asked again";
    EXPECT_EQ(last.find("Who came?", last.find("Who came?", first + 1) + 1), std::string::npos) << last;
}

// References in an answer open their passage: one named with its book and a Markdown link to a
// passage in the app's link form become links whose tap sends the reading screen there; a
// Markdown link to anything else keeps its text, a number alone is no reference, and a tapped
// code naming no book of the publication opens nothing.
TEST_F(AssistantTabTest, ReferencesInTheAnswerOpenTheirPassage) {
    server.set("/v1/chat/completions",
               {200, sse("Read John 3:16 and [Romans 5:1](kav://ROM.5.1), not [this](kav://NOSUCH.1) or [that](https://example.org), for 5 days. Genesis 51:1 is none.") +
                         "data: [DONE]\n\n", {}, -1, true});
    container->screen = referenceReader;
    platform::FakeWebView* view = tabAnsweringItsTask();
    ASSERT_TRUE(view);
    answerarea::AnswerArea area;
    for (const auto& call : view->calls()) {
        if (call.functionName == u"extendResponseHtml") {
            ASSERT_TRUE(area.take(call.jsonArguments));
        }
    }
    const std::string shown = String(area.html()).toUtf8();
    const std::string john = "<a href=\"ASSISTANT-REF-";
    const auto first = shown.find(john);
    ASSERT_NE(first, std::string::npos) << shown;
    EXPECT_NE(shown.find("JHN.3.16\">John 3:16</a>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("ROM.5.1\">Romans 5:1</a>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("not this or that, for 5 days."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("kav://"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("GEN.51"), std::string::npos) << "a chapter the book lacks is no link\n" << shown;

    const struct {
        const char16_t* url;
        const char* opened;
    } cases[] = {
        {u"file:///assets/ASSISTANT-REF-JHN.3.16", "JHN 3"},
        {u"file:///assets/ASSISTANT-REF-C01%7CROM.5.1", "ROM 5"},
        {u"file:///assets/ASSISTANT-REF-NOSUCH.1", nullptr},
        {u"file:///assets/ASSISTANT-REF-%ZZ", nullptr},
        {u"file:///assets/ASSISTANT-REF-GEN.51.1", nullptr},
    };
    std::vector<String> banners;
    const auto banner = platform::NotificationCenter::defaultCenter().addObserver(
        app::Constants::ErrorBannerNotification, [&banners](const platform::Notification& notification) {
            const auto text = notification.userInfo.find(app::Constants::ErrorBannerTextKey);
            if (text != notification.userInfo.end() && text->second.text()) banners.push_back(*text->second.text());
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.url).toUtf8());
        referenceReader->references.clear();
        banners.clear();
        EXPECT_EQ(view->navigate(tap(String(c.url))), platform::NavigationDecision::Cancel);
        if (!c.opened) {
            EXPECT_TRUE(referenceReader->references.empty()) << "the reading screen is not moved";
            EXPECT_EQ(banners.size(), 1u) << "the reader is told the link goes nowhere";
            continue;
        }
        EXPECT_TRUE(banners.empty());
        EXPECT_EQ(referenceReader->references.size(), 1u);
        if (referenceReader->references.empty()) continue;
        const auto& opened = referenceReader->references[0];
        EXPECT_EQ(opened.getBookId().toUtf8() + " " + std::to_string(opened.getChapterNumber()), c.opened);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(banner);
}
