#include "tabs/AssistantTabViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "annotations/AnnotationManager.h"
#include "assistant/AIManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "tabs/AssistantAnswerLinks.h"
#include "tabs/AssistantReferenceText.h"
#include "common/ai/AIProvider.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Url.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/AssistantDisplayWriter.h"

#include <algorithm>
#include <limits>

namespace app {

using common::String;

namespace {

String jsonArguments(const String& text) { return String(u"[") + common::PageEscapes::jsonString(text) + u"]"; }

bool startsWith(const String& text, const char16_t* prefix) { return text.startsWith(prefix); }

} // namespace

AssistantTabViewController::AssistantTabViewController() = default;

AssistantTabViewController::~AssistantTabViewController() {
    *mAlive = false;
    stopObserving();
    if (mFrameTask != 0) platform::mainQueue().cancel(mFrameTask);
    if (mRequest) AIManager::shared().stopChatMessage();
}

AssistantTabViewController::Link AssistantTabViewController::readLinkCode(const String& code) {
    Link link;
    if (startsWith(code, u"AT-")) {
        const String rest = code.substring(3);
        // A position of at most nine ASCII digits always fits a 32-bit integer.
        if (rest.isEmpty() || rest.length() > 9) return link;
        int position = 0;
        for (char16_t c : rest.view()) {
            if (c < u'0' || c > u'9') return link;
            position = position * 10 + (c - u'0');
        }
        link.action = Link::Action::Task;
        link.task = position;
    } else if (startsWith(code, u"ASSISTANT-button-back")) {
        link.action = Link::Action::Back;
    } else if (startsWith(code, u"ASSISTANT-CHAT")) {
        link.action = Link::Action::Chat;
    } else if (startsWith(code, u"ASSISTANT-button-ask")) {
        link.action = Link::Action::Ask;
    } else if (startsWith(code, u"ASSISTANT-ASK-")) {
        link.action = Link::Action::AskResponse;
        const String received = code.substring(14);
        const String decoded = common::PercentEncoding::decodeStrict(received);
        link.question = decoded.isNull() ? received : decoded;
        if (link.question.length() > AIManager::kMaxQuestionLength) {
            link.question = link.question.substring(0, AIManager::kMaxQuestionLength);
        }
    } else if (startsWith(code, u"ASSISTANT-STOP")) {
        link.action = Link::Action::Stop;
    } else if (code == u"ASSISTANT-RETRY") {
        link.action = Link::Action::Retry;
    }
    return link;
}

rizezivor::Assistant* AssistantTabViewController::assistant() const {
    const auto& library = rizezivor->getLibrary();
    return library ? &library->getAssistant() : nullptr;
}

std::pair<std::optional<rizezivor::Reference>, std::optional<rizezivor::Reference>>
AssistantTabViewController::references() const {
    auto container = tabPageDelegate.lock();
    return container ? container->getAssistantReferences() : TabPageDelegate::AssistantReferences{};
}

String AssistantTabViewController::languageCode() const {
    auto language = config.getCurrentInterfaceLanguage();
    return language ? language->getCode() : String(u"en");
}

void AssistantTabViewController::viewDidLoad() {
    TabBaseViewController::viewDidLoad();
    initWebView_containerView(mWebContainer);
    setupWebViewDelegates();
    // The container shows and hides its pages without telling them they appear: the pieces of
    // this tab's answers are heard from the start (another screen's are not this tab's).
    startObserving();
    loadHtmlForTaskPage();
}

void AssistantTabViewController::viewWillAppear(bool animated) {
    TabBaseViewController::viewWillAppear(animated);
    startObserving();
}

void AssistantTabViewController::viewWillDisappear(bool animated) {
    AIManager::shared().stopChatMessage();
    stopObserving();
    TabBaseViewController::viewWillDisappear(animated);
}

void AssistantTabViewController::startObserving() {
    if (mObserver != 0) return;
    std::weak_ptr<bool> alive = mAlive;
    mObserver = platform::NotificationCenter::defaultCenter().addObserver(
        AIManager::DID_RECEIVE_CHAT_DATA, [this, alive](const platform::Notification& notification) {
            if (!alive.lock()) return;
            auto found = notification.userInfo.find(AIManager::RESPONSE_DATA);
            if (found == notification.userInfo.end()) return;
            if (auto text = found->second.text()) handlePiece(*text);
        });
}

void AssistantTabViewController::stopObserving() {
    if (mObserver == 0) return;
    platform::NotificationCenter::defaultCenter().removeObserver(mObserver);
    mObserver = 0;
}

void AssistantTabViewController::setActiveTab(bool active) {
    activeTab = active;
    if (active) loadHtmlForTaskPage();
    else AIManager::shared().stopChatMessage();
}

void AssistantTabViewController::gotoViewAtReference(int64_t, const String&, bool) {
    AIManager::shared().stopChatMessage();
    loadHtmlForTaskPage();
}

void AssistantTabViewController::loadPage(const String& html) {
    // A new page holds no offer to ask again.
    mRetry.forget();
    mPageReady = false;
    mPageAnswer.restart();
    mWaitingCalls.clear();
    mAnswerDirty = false;
    if (mFrameTask != 0) platform::mainQueue().cancel(mFrameTask);
    mFrameTask = 0;
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    const String base = assets ? platform::Url::fromFilePath(assets->string() + "/") : String(u"");
    mGuard.expectLoad(base);
    loadPageHtml(html, base);
}

void AssistantTabViewController::loadHtmlForTaskPage() {
    rizezivor::Assistant* configured = assistant();
    if (!configured) return;
    rizezivor::AssistantDisplayWriter writer(rizezivor->getLibrary(), *configured);
    writer.setLangCode(languageCode());
    const auto pair = references();
    mPageKind = u"chooser";
    loadPage(writer.getHtmlForAssistantTasksPage(pair.first ? &*pair.first : nullptr));
}

void AssistantTabViewController::webView_didFinish() {
    TabBaseViewController::webView_didFinish();
    mGuard.loadFinished();
    mPageReady = true;
    auto waiting = std::move(mWaitingCalls);
    mWaitingCalls.clear();
    for (const auto& [function, arguments] : waiting) {
        if (function == u"extendResponseHtml") sendAnswerUpdate();
        else callPage(function, arguments);
    }
    mRetry.pageLoaded(webView());
    reportPage(mPageKind);
}

void AssistantTabViewController::callPage(const String& function, const String& arguments) {
    if (mPageReady) {
        if (webView()) webView()->callFunction(function, arguments);
        return;
    }
    // An answer update waiting for the page is made when the page has loaded, from the answer then.
    if (function == u"extendResponseHtml") {
        std::erase_if(mWaitingCalls, [](const auto& call) { return call.first == u"extendResponseHtml"; });
    }
    mWaitingCalls.emplace_back(function, arguments);
}

platform::NavigationDecision AssistantTabViewController::webView_decidePolicyFor_decisionHandler(
    const platform::NavigationRequest& request) {
    switch (mGuard.classify(request, webView() ? webView()->currentUrl() : String())) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::LinkTap:
            if (openPassage(request.url)) return platform::NavigationDecision::Cancel;
            if (ExternalOpener::mayOpen(request.url)) ExternalOpener::shared().open(request.url);
            return platform::NavigationDecision::Cancel;
        case NavigationGuard::Verdict::PageCode: {
            if (openPassage(request.url)) return platform::NavigationDecision::Cancel;
            // A code is read and never loaded: no error page, no file of that name.
            const int slash = request.url.lastIndexOf(u'/');
            handleLink(readLinkCode(slash >= 0 ? request.url.substring(slash + 1) : request.url));
            return platform::NavigationDecision::Cancel;
        }
        default: return platform::NavigationDecision::Cancel;
    }
}

void AssistantTabViewController::handleLink(const Link& link) {
    switch (link.action) {
        case Link::Action::Task: onTaskSelected(link.task); break;
        case Link::Action::Back: loadHtmlForTaskPage(); break;
        case Link::Action::Chat: onChatSelected(); break;
        case Link::Action::Ask: onAssistantAskSelected(); break;
        case Link::Action::AskResponse: onAssistantAskResponse(link.question); break;
        case Link::Action::Stop: stopAIManager(); break;
        case Link::Action::Retry: retryLastQuestion(); break;
        case Link::Action::None: break;
    }
}

void AssistantTabViewController::onTaskSelected(int position) {
    rizezivor::Assistant* configured = assistant();
    auto provider = configured ? configured->getFirstEnabledProvider() : nullptr;
    if (!provider || position < 0 || position >= configured->getTasks().size()) return;
    const auto task = configured->getTasks().get(position);
    stopAIManager();
    mSaveForFollowUp = configured->isTaskFollowUpChatEnabled();
    const auto pair = references();
    const rizezivor::Reference* passage = pair.first ? &*pair.first : nullptr;
    const rizezivor::Reference* selected = pair.second ? &*pair.second : passage;
    auto messages = std::make_shared<common::Messages>(
        rizezivor->getLibrary()->buildAssistantPromptMessages(*task, selected, languageCode()));
    if (mSaveForFollowUp && messages->size() > 0) {
        // The task's question joins the conversation, so that a follow-up has its context.
        AIManager::shared().askUnder(AnnotationManager::sharedInstance().accountNow());
        AIManager::shared().histories().clearChatHistory(Constants::CHAT_CONVERSATION_ID);
        const String role = provider->hasAssistantId() ? String(u"") : configured->getRoleInstructions();
        AIManager::shared().histories().addUserMessageToHistory(
            Constants::CHAT_CONVERSATION_ID, messages->get(messages->size() - 1)->getContent(),
            common::StringUtils::nullToEmpty(role));
    }
    rizezivor::AssistantDisplayWriter writer(rizezivor->getLibrary(), *configured);
    writer.setLangCode(languageCode());
    mAskedTask = position;
    mPageKind = u"response";
    mAnswerUpdates = 0;
    loadPage(writer.getHtmlForAssistantResponsePage(*task, passage, String(u"")));
    sendQuery(provider, messages);
}

void AssistantTabViewController::onAssistantAskSelected() {
    callPage(u"showTaskChatControls", u"[]");
    reportPage(mPageKind);
}

void AssistantTabViewController::onAssistantAskResponse(const String& question) {
    stopAIManager();
    rizezivor::Assistant* configured = assistant();
    auto provider = configured ? configured->getFirstEnabledProvider() : nullptr;
    if (!provider || common::StringUtils::isBlank(question)) return;
    // A typed question names the passage it is about, as in the chat screen.
    const auto pair = references();
    const auto& passage = pair.second ? pair.second : pair.first;
    const String prompt = AIManager::buildAssistantChatPrompt(
        question, *configured, assistantReferenceText(*rizezivor, passage ? &*passage : nullptr), languageCode());
    const String role = provider->hasAssistantId() ? String(u"")
                                                   : common::StringUtils::nullToEmpty(configured->getRoleInstructions());
    mAskedTask.reset();
    mAskedQuestion = question;
    mAskedPrompt = prompt;
    mAskedRole = role;
    mAskedProvider = provider;
    askFollowUp();
}

void AssistantTabViewController::askFollowUp() {
    // The question joins the conversation again on each try: a failed one has left it.
    AIManager::shared().askUnder(AnnotationManager::sharedInstance().accountNow());
    auto messages = std::make_shared<common::Messages>(AIManager::shared().histories().addUserMessageToHistory(
        Constants::CHAT_CONVERSATION_ID, mAskedPrompt, mAskedRole));
    mSaveForFollowUp = true;
    mAnswerUpdates = 0;
    hideRetry();
    callPage(u"addChatQuestion", jsonArguments(mAskedQuestion));
    sendQuery(mAskedProvider, messages);
}

void AssistantTabViewController::retryLastQuestion() {
    if (!mRetry.shown() || mRequest) return;
    if (mAskedTask) {
        onTaskSelected(*mAskedTask);
        return;
    }
    if (mAskedProvider) askFollowUp();
}

void AssistantTabViewController::showRetry() {
    mRetry.show(mPageReady ? webView() : nullptr, jsonArguments(String(u"Try Again")));
}

void AssistantTabViewController::hideRetry() { mRetry.hide(mPageReady ? webView() : nullptr); }

void AssistantTabViewController::onChatSelected() {
    auto container = tabPageDelegate.lock();
    auto reader = container ? container->getRizezivorPageDelegate() : nullptr;
    if (!reader) return;
    const auto pair = references();
    const auto& reference = pair.second ? pair.second : pair.first;
    reader->openAssistantChat(reference ? &*reference : nullptr);
}

bool AssistantTabViewController::openPassage(const String& url) {
    if (!AssistantAnswerLinks::isReferenceAddress(url)) return false;
    const auto passage = rizezivor ? AssistantAnswerLinks::referenceOf(*rizezivor, url) : std::nullopt;
    if (!passage) {
        // A link made before the reader changed the collection: said, and nothing moves.
        AssistantAnswerLinks::tellNoPassage();
        return true;
    }
    auto container = tabPageDelegate.lock();
    if (auto reader = container ? container->getRizezivorPageDelegate() : nullptr) reader->gotoReference(*passage, true);
    return true;
}

void AssistantTabViewController::stopAIManager() {
    if (mRequest) AIManager::shared().stopChatMessage();
}

void AssistantTabViewController::sendQuery(const std::shared_ptr<common::AIProvider>& provider,
                                           std::shared_ptr<common::Messages> messages) {
    AIManager& manager = AIManager::shared();
    auto holder = std::make_shared<std::weak_ptr<AIRequest>>();
    std::weak_ptr<bool> alive = mAlive;
    // A new answer, in a new answer area: the page holds none of it.
    mPageAnswer.restart();
    mRequest = manager.sendMessage(manager.getProvider(provider, std::move(messages)),
                                   [this, alive, holder](const AIResult& result) {
                                       if (!alive.lock()) return;
                                       if (auto request = holder->lock()) onRequestEnd(request, result);
                                   });
    *holder = mRequest;
}

void AssistantTabViewController::handlePiece(const String& piece) {
    // Pieces of another screen's request, or of one already stopped, are not this answer's.
    if (!mRequest || mRequest->isCompleted() || AIManager::shared().currentRequest() != mRequest) return;
    if (mSaveForFollowUp) AIManager::shared().histories().appendAssistantResponse(Constants::CHAT_CONVERSATION_ID, piece);
    AIManager::shared().appendAnswerPiece(piece);
    scheduleAnswerUpdate();
}

void AssistantTabViewController::scheduleAnswerUpdate() {
    mAnswerDirty = true;
    if (mFrameTask != 0) return;
    std::weak_ptr<bool> alive = mAlive;
    mFrameTask = platform::mainQueue().postDelayed(kFrame, [this, alive] {
        if (!alive.lock()) return;
        mFrameTask = 0;
        flushAnswer();
    });
}

void AssistantTabViewController::flushAnswer() {
    if (!mAnswerDirty) return;
    mAnswerDirty = false;
    ++mAnswerUpdates;
    if (mPageReady) sendAnswerUpdate();
    else callPage(u"extendResponseHtml", String());
    if (mRequest) reportAnswer("streaming", String(u""));
}

void AssistantTabViewController::sendAnswerUpdate() {
    // Each update costs what arrived since the last, not the whole answer again.
    callPage(u"extendResponseHtml", mPageAnswer.next(rizezivor.get(), AIManager::shared().answer()));
}

void AssistantTabViewController::onRequestEnd(const std::shared_ptr<AIRequest>& request, const AIResult& result) {
    // An earlier request that ends late changes nothing of the current one.
    if (request != mRequest) return;
    mRequest.reset();
    flushAnswer();
    AIManager& manager = AIManager::shared();
    if (!result.success) {
        KAV_LOG_INFO(u"Assistant Failed to get response: " + result.error.domain + u" " + String::number(result.error.code));
        // The unanswered question leaves the conversation: later questions do not begin with it.
        if (mSaveForFollowUp) manager.histories().dropUnansweredUserMessage(Constants::CHAT_CONVERSATION_ID);
        writeErrorMessageToViewer(result.error.message());
        const AIError stopped = AIRequest::cancelledError();
        if (result.error.domain != stopped.domain || result.error.code != stopped.code) showRetry();
        reportAnswer("error", result.error.message());
        reportPage(mPageKind);
        return;
    }
    if (mSaveForFollowUp) {
        manager.histories().finalizeAssistantResponse(Constants::CHAT_CONVERSATION_ID, MAX_CHAT_MESSAGES);
        // An answer received whole joins the conversation too.
        if (!result.text.isEmpty()) {
            manager.histories().addAssistantMessageToHistory(Constants::CHAT_CONVERSATION_ID, result.text,
                                                             MAX_CHAT_MESSAGES);
        }
    }
    if (!result.text.isEmpty()) {
        manager.appendAnswerPiece(result.text);
        mAnswerDirty = true;
        flushAnswer();
    }
    callPage(u"showFooter", u"[]");
    reportAnswer("done", String(u""));
    reportPage(mPageKind);
}

void AssistantTabViewController::writeErrorMessageToViewer(const String& text) {
    AIManager& manager = AIManager::shared();
    // The message goes after any part of the answer already shown, as a paragraph of its own.
    if (!manager.answerHtml().isEmpty()) manager.appendAnswerPiece(String(u"\n\n"));
    manager.appendAnswerPiece(text);
    mAnswerDirty = true;
    flushAnswer();
    callPage(u"hideCursor", u"[]");
}

}  // namespace app
