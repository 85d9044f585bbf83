/*
 * Runs a quiz book's pane as a loop between the quiz runner and a web page. A load puts the
 * runner's HTML into the web view, and once it has finished, audio and timer may start. A tap or a
 * page script then moves to a code address; the policy step cancels the move and gives the code to
 * handleQuizLink, which calls the runner. The runner can reach back through the delegate methods,
 * for another load or a page function. mWebPageLoaded marks the time in which page functions may
 * be called: cleared when a load begins, set when it ends.
 */
#include "webpanes/QuizPaneViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "plans/MainQueueQuizClock.h"
#include "plans/QuizManager.h"
#include "screenkit/ScreenWebViews.h"
#include "screenkit/WholeDecimal.h"
#include "webpanes/QuizPaneSpots.h"
#include "common/lang/Log.h"
#include "ios/PopupHandlerResult.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/quiz/Quiz.h"

#include <utility>

namespace app {

using common::String;

namespace {

String quizBaseAddress() {
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    if (!assets) return String();
    // The closing slash makes the path a folder, so relative addresses in the page resolve inside
    // it and not beside it.
    return platform::Url::fromFilePath(assets->string() + "/");
}

/// The address as it may be logged: what an unlock code carries stays out of the log.
std::string loggable(const String& address) {
    // The code from linkCode is logged, not the whole address: Q-UNLOCK-1234 appears as
    // Q-UNLOCK-(code), Q-ANSWER-2 as it stands.
    const String code = NavigationGuard::linkCode(address);
    if (code.startsWith(u"Q-UNLOCK-")) return "Q-UNLOCK-(code)";
    return code.toUtf8();
}

}  // namespace

// The runner gets its delegate later, in initializeQuizView, because shared_from_this cannot be
// used in a constructor.
QuizPaneViewController::QuizPaneViewController(std::shared_ptr<QuizClock> clock)
    : mQuizManager(QuizManager::create(std::move(clock))) {
    mClassName = "QuizPaneViewController";
}

QuizPaneViewController::~QuizPaneViewController() {
    // The runner is held by a shared pointer and could outlive the pane, so its timer is stopped
    // explicitly. A page file whose load did not finish is still named in mHtmlFileName and is
    // deleted below.
    mQuizManager->stopQuestionTimer();
    if (mWebView) {
        mWebView->setPolicyHandler({});
        mWebView->setLoadFinished({});
    }
    deleteHtmlFile(mHtmlFileName);
    KAV_LOG_INFO(u"QuizPaneController: **** DEINIT ****");
}

bool QuizPaneViewController::makeWebView() {
    // A repeated call keeps the view already made. On false the pane goes on without a view, which
    // the methods using it test for.
    if (mWebView) return true;
    mWebView = ScreenWebViews::make();
    if (!mWebView) return false;
    // A timed question changes its countdown ten times a second: composed in layers, each change
    // has the engine's compositor draw the whole view again (on the processor where there is no
    // graphics driver, most of the pane's time); drawn without layers it costs half as much.
    mWebView->setLayerCompositing(false);
    // The pane owns the view and the view keeps these handlers, so they hold the pane weakly to
    // avoid a cycle. Once the pane is gone, a request is cancelled.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mWebView->setPolicyHandler([weak](const platform::NavigationRequest& request) {
        auto pane = std::static_pointer_cast<QuizPaneViewController>(weak.lock());
        return pane ? pane->webView_decidePolicyFor(request) : platform::NavigationDecision::Cancel;
    });
    mWebView->setLoadFinished([weak] {
        if (auto pane = std::static_pointer_cast<QuizPaneViewController>(weak.lock())) pane->webView_didFinish();
    });
    return true;
}

void QuizPaneViewController::viewDidLoad() {
    BasePaneViewController::viewDidLoad();
    makeWebView();
    // The chapter page loads its panes without an appearance of their own: the first page
    // loads with the view.
    loadQuizBookHtml();
    mLoadedWithView = true;
}

void QuizPaneViewController::viewWillAppear(bool animated) {
    BasePaneViewController::viewWillAppear(animated);
    // The mark is read and cleared in one step, so a later appearance builds the page again from
    // the runner's state.
    if (std::exchange(mLoadedWithView, false)) return;
    loadQuizBookHtml();
}

void QuizPaneViewController::viewWillDisappear(bool animated) {
    BasePaneViewController::viewWillDisappear(animated);
    // Cleared here as well, so that a pane which leaves with the mark still set loads its page on
    // return.
    mLoadedWithView = false;
    mQuizManager->stopQuestionTimer();
}

void QuizPaneViewController::initializeQuizView() {
    // The mark is set at the very end: while the book or its quiz is missing, the next load tries
    // again. After a success this does nothing, so reloads keep the runner's place in the quiz.
    if (mQuizManagerInitialized) return;
    auto book = getBook();
    if (!book || !book->isQuizBook() || !book->getQuiz()) return;
    // Needs the pane to be owned by a shared pointer already.
    mQuizManager->setQuizDelegate(std::static_pointer_cast<QuizPaneViewController>(shared_from_this()));
    book->getQuiz()->initialize();
    mQuizManager->resetCurrentQuizQuestion();
    mQuizManagerInitialized = true;
}

void QuizPaneViewController::loadQuizBookHtml() {
    initializeQuizView();
    String html = mQuizManager->getHtmlForCurrentQuizPage();
    // A null page is loaded as an empty one, so the page shown before does not stay.
    if (html.isNull()) html = String(u"");
    if (!mWebView) return;
    const String base = quizBaseAddress();
    // The new page's functions exist only once it has loaded.
    mWebPageLoaded = false;
    // The guard hears of the address before the load starts, so that the policy step can tell the
    // pane's own load from a move of the page and allow it.
    mGuard.expectLoad(base);
    // Removes the file of an earlier load that this one overtakes before it finished.
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = loadHtmlString(html, base, mWebView.get());
    // When the page went through a file, the view asks for the file's address and not for the
    // base, so that is expected as well. Its name is known once loadHtmlString has returned.
    if (auto folder = pageFileFolder(); folder && !mHtmlFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mHtmlFileName.toUtf8()).string()));
    }
}

void QuizPaneViewController::webView_didFinish() {
    mGuard.loadFinished();
    // The view has read the page by now. The name is emptied too, so the next load and the
    // destructor have no old file to delete.
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = u"";
    // Set before audio and timer start, because callQuizFunction drops calls while this is false.
    mWebPageLoaded = true;
    mWebViewLoaded = true;
    reportQuizSpots(*this);
    auto book = getBook();
    rizezivor::Quiz* quiz = book ? book->getQuiz() : nullptr;
    // Only a question page is heard and timed: a locked quiz's keypad, the quizzes to pass
    // first and the score page start neither.
    const bool questionShown = mQuizManager->pageKind() == QuizManager::PageKind::Question;
    if (quiz && !quiz->isCompleted() && !isDisappearing && questionShown) {
        mQuizManager->playAudioForQuizQuestion();
        mQuizManager->startQuestionTimerIfNeeded();
    }
    // Cleared after the test above, not before, so it holds back one finished load and the next
    // question page plays again.
    isDisappearing = false;
}

platform::NavigationDecision QuizPaneViewController::webView_decidePolicyFor(const platform::NavigationRequest& request) {
    const String current = mWebView ? mWebView->currentUrl() : String();
    const NavigationGuard::Verdict verdict = mGuard.classify(request, current);
    switch (verdict) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::LinkTap:
        case NavigationGuard::Verdict::PageCode:
            KAV_LOG_INFO("Link Activated " + loggable(request.url));
            // A code that handleQuizLink refuses is tried as an outside address. The move is
            // cancelled in both cases: the runner's next page comes through loadQuizBookHtml, not
            // through this navigation.
            if (!handleQuizLink(request.url)) openOutsideApp(request.url);
            break;
        default: KAV_LOG_INFO(u"QuizPaneViewController: cancelled a move of the page"); break;
    }
    return platform::NavigationDecision::Cancel;
}

bool QuizPaneViewController::handleQuizLink(const String& address) {
    if (!bookCollection) return false;
    // Quiz codes need no page links: a quiz book shown without a current chapter still answers.
    std::shared_ptr<rizezivor::Chapter> chapter =
        bookCollection->hasCurrentChapter() ? bookCollection->getCurrentChapterOrIntroduction() : nullptr;
    BookCollection::AnnotationResult answer =
        bookCollection->getHtmlForAnnotation_links(address, chapter ? &chapter->getLinks() : nullptr);
    // Here the text is what the code carries, not markup: an answer's number or the typed unlock
    // code.
    const String& html = answer.results.getHtml();
    // An unlock with nothing typed gives no text: it is no code, and the page stays.
    if (html.isNull() || html.isEmpty()) return false;
    const String& type = answer.results.getAnnotationType();
    if (type == Constants::QuizAnswer) {
        // "2" selects index 2. Text that is no whole number, or a negative one, selects nothing,
        // yet the code still counts as handled.
        if (auto index = wholeDecimal32(html); index && *index >= 0) mQuizManager->onQuizAnswerSelected(*index);
    } else if (type == Constants::QuizNextQuestion) {
        mQuizManager->onQuizNextQuestion();
    } else if (type == Constants::QuizUnlock) {
        mQuizManager->onQuizUnlock(html);
    } else if (type == Constants::QuizContents) {
        if (auto reader = rizezivorPageDelegate.lock()) reader->displayContents();
    } else if (type == Constants::QuizNextQuiz) {
        onQuizNextQuiz();
    } else if (type == Constants::QuizTryAgain) {
        mQuizManager->onQuizTryAgain();
    }
    // True even when the type matched no branch or its handler did nothing, which keeps the
    // address from going on to openOutsideApp.
    return true;
}

void QuizPaneViewController::onQuizNextQuiz() {
    auto book = getBook();
    if (!book || !bookCollection) return;
    // Looks at the directly following book and no further: a quiz book behind one of another kind
    // is not sought.
    auto next = bookCollection->getNextBook(book);
    if (!next || !next->isQuizBook()) return;
    auto reader = rizezivorPageDelegate.lock();
    if (!reader) return;
    reader->gotoReference(rizezivor::Reference(next->getBookId(), 1, String(u"")), false);
}

void QuizPaneViewController::callQuizFunction(const String& functionName, const String& jsonArguments) {
    // Calls made too early are dropped, not queued; a caller that needs the effect has to call
    // again after the load.
    if (!mWebPageLoaded || !mWebView) {
        KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
        return;
    }
    // The result callback keeps its own copy of the name, as the caller's string may be gone when
    // it runs.
    const std::string name = functionName.toUtf8();
    mWebView->callFunction(functionName, jsonArguments, [name](const platform::ScriptResult& result) {
        if (!result.ok()) KAV_LOG_WARNING("QuizPaneViewController: the page function " + name + " failed: " + result.error->toUtf8());
    });
}

void QuizPaneViewController::playQuizAudioClip(const String& filename, ClipCompletion completion) {
    auto book = getBook();
    if (!book) {
        // With no book there is no clip to wait for, so the completion runs at once and the caller
        // can go on.
        if (completion) completion();
        return;
    }
    auto reader = rizezivorPageDelegate.lock();
    if (!reader) return;
    reader->getAudioManager().playQuizAudioClip(filename, book, std::move(completion));
}

void QuizPaneViewController::openOutsideApp(const String& address) {
    // Only web, mail and telephone addresses reach the desktop; the rest is dropped.
    std::optional<platform::Url> parsed = platform::Url::parse(address);
    if (parsed && (parsed->scheme == u"http" || parsed->scheme == u"https")) ExternalOpener::shared().open(address);
}

void* QuizPaneViewController::nativeContentWidget() { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
