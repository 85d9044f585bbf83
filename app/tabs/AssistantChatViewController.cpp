/*
 * Turns link codes tapped in the chat page into questions, stops and retries, and streams the
 * answers back into that page. A question runs from webView_decidePolicyFor_decisionHandler
 * through onAssistantQuerySubmitted to ask, which starts the request; its text returns by
 * notification to handlePiece, its end by the completion handler to onRequestEnd. Both put text
 * into the shared AIManager's answer and mark it dirty, and flushAnswer sends the page the
 * difference, paced by mFrameTask. Calls made before the page has loaded wait in mWaitingCalls
 * until webView_didFinish. Deferred callbacks hold mAlive weakly and give up once the controller
 * is gone.
 */
#include "tabs/AssistantChatViewController.h"

#include "interfaces/RizezivorPageDelegate.h"
#include "platform/ui/NavigationController.h"
#include "tabs/AssistantAnswerLinks.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "annotations/AnnotationManager.h"
#include "assistant/AIManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "tabs/AssistantReferenceText.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Url.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/writer/AssistantDisplayWriter.h"

namespace app {

using common::String;

namespace {

// A page function takes its arguments as one JSON array, so a single text needs the brackets too:
// Try Again goes out as ["Try Again"].
String chatArguments(const String& text) { return String(u"[") + common::PageEscapes::jsonString(text) + u"]"; }

} // namespace

AssistantChatViewController::AssistantChatViewController() { navigationItem().title = u""; }

AssistantChatViewController::~AssistantChatViewController() {
    *mAlive = false;
    stopObserving();
    if (mFrameTask != 0) platform::mainQueue().cancel(mFrameTask);
    // The manager is shared, so its current request may not be this screen's; only the screen's
    // own is stopped.
    if (mRequest && AIManager::shared().currentRequest() == mRequest) AIManager::shared().stopChatMessage();
}

AssistantChatViewController::Link AssistantChatViewController::readLinkCode(const String& code) {
    Link link;
    if (code.startsWith(u"ASSISTANT-ASK-")) {
        // 14 is the length of "ASSISTANT-ASK-". What follows is decoded before it is measured, so
        // "Why%3F" counts as the four characters of "Why?" against the limit below.
        const String decoded = common::PercentEncoding::decodeStrict(code.substring(14));
        if (decoded.isNull() || decoded.isEmpty()) return link;
        link.action = Link::Action::Ask;
        link.question = decoded.length() > AIManager::kMaxQuestionLength
                            ? decoded.substring(0, AIManager::kMaxQuestionLength)
                            : decoded;
    } else if (code.startsWith(u"ASSISTANT-STOP")) {
        // Matched by its beginning, so anything after the word is ignored, while a retry must
        // match exactly.
        link.action = Link::Action::Stop;
    } else if (code == u"ASSISTANT-RETRY") {
        link.action = Link::Action::Retry;
    }
    return link;
}

// Works unit by unit. A carriage return is dropped rather than turned into a line feed, so a CR LF
// pair yields one "\n", not two.
String AssistantChatViewController::encodeForJavaScript(const String& text) {
    std::u16string out;
    for (const char16_t c : text.view()) {
        if (c == u'\\') out += u"\\\\";
        else if (c == u'"') out += u"\\\"";
        else if (c == u'\r') continue;
        else if (c == u'\n') out += u"\\n";
        else out += c;
    }
    return String(out);
}

String AssistantChatViewController::languageCode() const {
    auto language = config.getCurrentInterfaceLanguage();
    return language ? language->getCode() : String(u"en");
}

void AssistantChatViewController::viewDidLoad() {
    TabBaseViewController::viewDidLoad();
    initWebView_containerView(mWebContainer);
    setupWebViewDelegates();
    loadHtmlForChat();
    const auto& library = rizezivor->getLibrary();
    if (library) {
        const String title =
            library->getAssistant().getChatText(rizezivor::Assistant::CHAT_STANDALONE_APP_BAR_TITLE, languageCode());
        navigationItem().title = common::StringUtils::nullToEmpty(title);
    }
    // The back control: the publication's picture, or the desktop's icon; Escape and Alt+Left.
    std::weak_ptr<bool> alive = mAlive;
    setCustomBackButton([this, alive] {
        if (alive.lock()) backButtonPressedReturn();
    });
}

void AssistantChatViewController::viewWillAppear(bool animated) {
    TabBaseViewController::viewWillAppear(animated);
    // Safe to repeat on every appearance: startObserving returns when an observer is registered. A
    // second one would append each piece twice.
    startObserving();
}

void AssistantChatViewController::viewWillDisappear(bool animated) {
    stopAIManager();
    reportLeft();
    stopObserving();
    TabBaseViewController::viewWillDisappear(animated);
}

void AssistantChatViewController::startObserving() {
    if (mObserver != 0) return;
    std::weak_ptr<bool> alive = mAlive;
    mObserver = platform::NotificationCenter::defaultCenter().addObserver(
        AIManager::DID_RECEIVE_CHAT_DATA, [this, alive](const platform::Notification& notification) {
            if (!alive.lock()) return;
            auto found = notification.userInfo.find(AIManager::RESPONSE_DATA);
            // A notification without text under RESPONSE_DATA is passed over.
            if (found == notification.userInfo.end()) return;
            if (auto text = found->second.text()) handlePiece(*text);
        });
}

void AssistantChatViewController::stopObserving() {
    if (mObserver == 0) return;
    platform::NotificationCenter::defaultCenter().removeObserver(mObserver);
    // Zero means not observing, which lets the destructor call this again after viewWillDisappear
    // has.
    mObserver = 0;
}

void AssistantChatViewController::loadHtmlForChat() {
    const auto& library = rizezivor->getLibrary();
    if (!library) return;
    rizezivor::AssistantDisplayWriter writer(library, library->getAssistant());
    writer.setLangCode(languageCode());
    const String page = writer.getHtmlForAssistantChatPage(nullptr, String(u""), String(u""), true);
    // From here until webView_didFinish calls are queued, not sent to a page about to be replaced.
    // The record of what the page holds starts over with it, and an end or calls meant for the
    // former page are dropped.
    mPageReady = false;
    mPageAnswer.restart();
    mEnd = AnswerEnd::None;
    mWaitingCalls.clear();
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    // The slash at the end makes the base a directory, so the page's relative addresses resolve
    // inside the assets and not beside them.
    const String base = assets ? platform::Url::fromFilePath(assets->string() + "/") : String(u"");
    // Must come before the load: the guard has to know the base when the load's own navigation is
    // classified, or it could not be told from a foreign one.
    mGuard.expectLoad(base);
    loadPageHtml(common::StringUtils::nullToEmpty(page), base);
}

void AssistantChatViewController::webView_didFinish() {
    TabBaseViewController::webView_didFinish();
    mGuard.loadFinished();
    // Set before the waiting calls are replayed; otherwise callPage would put them back in the
    // queue.
    mPageReady = true;
    auto waiting = std::move(mWaitingCalls);
    mWaitingCalls.clear();
    // Replayed in the order they were made. A waiting answer update has no arguments of its own:
    // it only holds the place, and sendAnswerUpdate builds it now from the answer as it stands.
    for (const auto& [function, arguments] : waiting) {
        if (function == u"extendResponseHtml") sendAnswerUpdate();
        else callPage(function, arguments);
    }
    mRetry.pageLoaded(webView());
    reportPage(u"chat");
}

void AssistantChatViewController::callPage(const String& function, const String& arguments) {
    if (mPageReady) {
        if (webView()) webView()->callFunction(function, arguments);
        return;
    }
    // An answer update waiting for the page is made when the page has loaded, from the answer then.
    if (function == u"extendResponseHtml") {
        // One waiting update is enough, since it will cover everything that has arrived by then.
        // The newest takes the place at the back, behind the calls made before it.
        std::erase_if(mWaitingCalls, [](const auto& call) { return call.first == u"extendResponseHtml"; });
    }
    mWaitingCalls.emplace_back(function, arguments);
}

platform::NavigationDecision AssistantChatViewController::webView_decidePolicyFor_decisionHandler(
    const platform::NavigationRequest& request) {
    switch (mGuard.classify(request, webView() ? webView()->currentUrl() : String())) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::LinkTap:
            // Tried before the external opener, so a reference in an answer opens on the reading
            // screen and does not leave the app.
            if (openPassage(request.url)) return platform::NavigationDecision::Cancel;
            if (ExternalOpener::mayOpen(request.url)) ExternalOpener::shared().open(request.url);
            return platform::NavigationDecision::Cancel;
        case NavigationGuard::Verdict::PageCode: {
            if (openPassage(request.url)) return platform::NavigationDecision::Cancel;
            // Handled, then cancelled: loading the code would replace the chat with an error page.
            const int slash = request.url.lastIndexOf(u'/');
            // The code begins after the last slash, so a slash within a question must arrive
            // encoded: "ASSISTANT-ASK-a%2Fb" asks "a/b", whereas a bare slash would leave just
            // "b", which is no code and does nothing.
            const Link link = readLinkCode(slash >= 0 ? request.url.substring(slash + 1) : request.url);
            if (link.action == Link::Action::Ask) onAssistantQuerySubmitted(link.question);
            else if (link.action == Link::Action::Stop) stopAIManager();
            else if (link.action == Link::Action::Retry) retryLastQuestion();
            return platform::NavigationDecision::Cancel;
        }
        default: return platform::NavigationDecision::Cancel;
    }
}

// True means the address has been dealt with, even if no passage opened; callers then try nothing
// else with it.
bool AssistantChatViewController::openPassage(const String& url) {
    if (!AssistantAnswerLinks::isReferenceAddress(url)) return false;
    const auto passage = rizezivor ? AssistantAnswerLinks::referenceOf(*rizezivor, url) : std::nullopt;
    if (!passage) {
        // A link made before the reader changed the collection: said, and nothing moves.
        AssistantAnswerLinks::tellNoPassage();
        return true;
    }
    auto reader = rizezivorPageDelegate.lock();
    if (!reader) return true;
    // Back to the reading screen, at the passage.
    if (auto navigation = navigationController()) navigation->popViewController(true);
    // The pop may release this controller, so only the locals reader and passage are used after
    // it.
    reader->gotoReference(*passage, true);
    return true;
}

// Leaves mRequest set. The stopped request still reports its end, and onRequestEnd clears the
// member and closes the answer on the page.
void AssistantChatViewController::stopAIManager() {
    if (mRequest && AIManager::shared().currentRequest() == mRequest) AIManager::shared().stopChatMessage();
}

void AssistantChatViewController::onAssistantQuerySubmitted(const String& question) {
    KAV_LOG_DEBUG(u"AssistantChatViewController: onAssistantQuerySubmitted: query: " + question);
    // The running answer is stopped first, so it stays stopped even when a missing library or
    // provider ends this method early.
    stopAIManager();
    const auto& library = rizezivor->getLibrary();
    if (!library) return;
    AIManager& manager = AIManager::shared();
    manager.askUnder(AnnotationManager::sharedInstance().accountNow());
    const String referenceText = assistantReferenceText(*rizezivor, reference ? &*reference : nullptr);
    auto provider = manager.getProviderForQuestion(library->getAssistant(), question, referenceText, languageCode());
    if (!provider) return;
    ask(provider, question);
}

void AssistantChatViewController::retryLastQuestion() {
    // mAsked only shows that there was a question; its provider is not reused, as the call below
    // makes a new one with the present account, reference and language.
    if (!mRetry.shown() || !mAsked || mRequest) return;
    // Asked anew: the failed question has left the conversation.
    onAssistantQuerySubmitted(mAskedQuestion);
}

void AssistantChatViewController::ask(const std::shared_ptr<AIChatProvider>& provider, const String& question) {
    AIManager& manager = AIManager::shared();
    hideRetry();
    mAsked = provider;
    // On a retry, question refers to mAskedQuestion itself, so that member must not be cleared or
    // changed before this method is done with it.
    mAskedQuestion = question;
    // The earlier answer's pieces still queued are not this one's.
    manager.histories().resetPendingAssistantResponse(Constants::CHAT_CONVERSATION_ID);
    // An end waiting for its frame belongs to the answer before this question.
    if (mAnswerDirty && mEnd != AnswerEnd::None) flushAnswer();
    else sendEnd();
    // Sent after the earlier answer's last update or end, which would otherwise land in the new
    // question's answer area. That area is empty, hence the restart below.
    callPage(u"addChatQuestion", chatArguments(question));
    mAnswerUpdates = 0;
    mPageAnswer.restart();
    // The handler must know which request it belongs to, but that exists only once sendMessage has
    // returned, so it is filled in afterwards. The pointer is weak so that a request does not keep
    // itself alive through its own handler.
    auto holder = std::make_shared<std::weak_ptr<AIRequest>>();
    std::weak_ptr<bool> alive = mAlive;
    mRequest = manager.sendMessage(provider, [this, alive, holder](const AIResult& result) {
        auto request = holder->lock();
        if (!alive.lock()) {
            // The screen has gone: the history still learns how the answer ended.
            if (result.success) {
                // Nothing of the controller may be touched in this branch, only the shared
                // manager.
                AIManager::shared().histories().finalizeAssistantResponse(Constants::CHAT_CONVERSATION_ID, MAX_CHAT_MESSAGES);
            } else {
                AIManager::shared().histories().dropUnansweredUserMessage(Constants::CHAT_CONVERSATION_ID);
            }
            return;
        }
        if (request) onRequestEnd(request, result);
    });
    *holder = mRequest;
}

void AssistantChatViewController::showRetry() {
    // While the page is loading, mRetry gets no web view; webView_didFinish hands it one through
    // pageLoaded.
    mRetry.show(mPageReady ? webView() : nullptr, chatArguments(String(u"Try Again")));
}

void AssistantChatViewController::hideRetry() { mRetry.hide(mPageReady ? webView() : nullptr); }

void AssistantChatViewController::handlePiece(const String& piece) {
    // A notification does not say which request its piece is from, so pieces count only while this
    // screen's request is unfinished and the manager's current one.
    if (!mRequest || mRequest->isCompleted() || AIManager::shared().currentRequest() != mRequest) return;
    // The piece is stored twice: in the history for the conversation, and in the manager's answer,
    // from which the page is updated.
    AIManager::shared().histories().appendAssistantResponse(Constants::CHAT_CONVERSATION_ID, piece);
    AIManager::shared().appendAnswerPiece(piece);
    scheduleAnswerUpdate();
}

void AssistantChatViewController::scheduleAnswerUpdate() {
    mAnswerDirty = true;
    // With no frame running, the one armed next has carried no update yet, and endAnswer may cut
    // it short.
    if (mFrameTask == 0) mUpdateInFrame = false;
    armFrame();
}

// Example with 16 ms frames: a piece at 0 arms the timer, pieces at 5 and 12 just keep the answer
// dirty, and at 16 one update carries all three and arms the next frame. A piece at 20 waits until
// 32. If none comes, that frame sends nothing and arms no other.
void AssistantChatViewController::armFrame() {
    if (mFrameTask != 0) return;
    std::weak_ptr<bool> alive = mAlive;
    mFrameTask = platform::mainQueue().postDelayed(kFrame, [this, alive] {
        if (!alive.lock()) return;
        // Cleared before onFrame, because armFrame does nothing while a task is set and the pacing
        // would end after one update.
        mFrameTask = 0;
        mUpdateInFrame = false;
        onFrame();
    });
}

void AssistantChatViewController::onFrame() {
    // An update takes a pending end along, so the end goes alone only when there is no new text.
    if (mAnswerDirty) flushAnswer();
    else if (mEnd != AnswerEnd::None) sendEnd();
}

void AssistantChatViewController::flushAnswer() {
    if (!mAnswerDirty) return;
    mAnswerDirty = false;
    ++mAnswerUpdates;
    if (mPageReady) sendAnswerUpdate();
    else callPage(u"extendResponseHtml", String());
    // onRequestEnd clears mRequest before the last flush, so the final update is not reported as
    // streaming.
    if (mRequest) reportAnswer("streaming", String(u""));
    // Whatever comes next waits for this frame's end.
    armFrame();
    mUpdateInFrame = true;
}

void AssistantChatViewController::sendAnswerUpdate() {
    // Each update costs what arrived since the last, not the whole answer again.
    const std::u16string_view end = mEnd == AnswerEnd::None ? u"" : mEnd == AnswerEnd::Done ? u"done" : u"failed";
    // next also moves on its record of what the page holds, so its result must reach the page,
    // once and in order; callers therefore come here only when the page is ready. If the page
    // holds the unfinished end "Hel" and it is now "Hello", the arguments are ["",3,"lo"], with
    // "done" as a fourth when the answer has ended.
    callPage(u"extendResponseHtml", mPageAnswer.next(rizezivor.get(), AIManager::shared().answer(), end));
    // reportEnd also clears mEnd, which keeps the next frame from sending the same end again.
    if (mEnd != AnswerEnd::None) reportEnd();
}

// A piece at 0 and the end at 10 ms: nothing has gone out, so the timer is cancelled and text and
// end leave together at 10. If an update went out at 16 and the end comes at 20, it waits for the
// frame's end at 32.
void AssistantChatViewController::endAnswer(AnswerEnd end, const String& message) {
    mEnd = end;
    mEndMessage = message;
    if (mAnswerDirty && !mUpdateInFrame) {
        // No update went out in this frame: the last goes now, carrying the end.
        if (mFrameTask != 0) platform::mainQueue().cancel(mFrameTask);
        // flushAnswer arms a new frame, which it can do only when no task is set.
        mFrameTask = 0;
        flushAnswer();
    } else if (mFrameTask == 0) {
        sendEnd();
    }
    // Else an update went out in this frame: at its end go the last update carrying the end,
    // or the end alone when the page holds the whole answer.
}

void AssistantChatViewController::sendEnd() {
    // Lets ask call this without knowing whether an end is pending.
    if (mEnd == AnswerEnd::None) return;
    callPage(mEnd == AnswerEnd::Done ? u"showFooter" : u"hideCursor", u"[]");
    reportEnd();
}

void AssistantChatViewController::reportEnd() {
    const bool failed = mEnd == AnswerEnd::Failed;
    mEnd = AnswerEnd::None;
    reportAnswer(failed ? "error" : "done", failed ? mEndMessage : String(u""));
    reportPage(u"chat");
}

void AssistantChatViewController::onRequestEnd(const std::shared_ptr<AIRequest>& request, const AIResult& result) {
    // A stopped request that ends late changes nothing of the one after it.
    if (request != mRequest) return;
    // Cleared first: retryLastQuestion refuses while a request is set.
    mRequest.reset();
    AIManager& manager = AIManager::shared();
    if (!result.success) {
        KAV_LOG_INFO(u"Assistant Failed to get response: " + result.error.domain + u" " + String::number(result.error.code));
        // The unanswered question leaves the conversation: later questions do not begin with it.
        manager.histories().dropUnansweredUserMessage(Constants::CHAT_CONVERSATION_ID);
        // A blank line parts the message from the text that had arrived; with no text the message
        // stands alone.
        if (!manager.answerHtml().isEmpty()) manager.appendAnswerPiece(String(u"\n\n"));
        manager.appendAnswerPiece(result.error.message());
        // Marked without arming a frame, since endAnswer decides when the last update goes.
        mAnswerDirty = true;
        const AIError stopped = AIRequest::cancelledError();
        // Stopping ends a request with the cancelled error, known by domain and code together; any
        // other failure offers a retry.
        if (result.error.domain != stopped.domain || result.error.code != stopped.code) showRetry();
        endAnswer(AnswerEnd::Failed, result.error.message());
        return;
    }
    manager.histories().finalizeAssistantResponse(Constants::CHAT_CONVERSATION_ID, MAX_CHAT_MESSAGES);
    // Text carried by the result itself is added whole, to the history and to the answer; when it
    // is empty, the pieces already appended are the answer.
    if (!result.text.isEmpty()) {
        manager.histories().addAssistantMessageToHistory(Constants::CHAT_CONVERSATION_ID, result.text, MAX_CHAT_MESSAGES);
        manager.appendAnswerPiece(result.text);
        mAnswerDirty = true;
    }
    endAnswer(AnswerEnd::Done, String(u""));
}

} // namespace app
