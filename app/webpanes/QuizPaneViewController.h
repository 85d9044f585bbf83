#pragma once

#include "plans/QuizDelegate.h"
#include "screenkit/NavigationGuard.h"
#include "webpanes/BasePaneViewController.h"

#include <memory>

namespace platform {
struct NavigationRequest;
enum class NavigationDecision;
class WebView;
}  // namespace platform

namespace app {

class QuizClock;
class QuizManager;

/// The pane of a quiz book, made from the scene "QuizPaneVC" of "RizezivorPage"; the chapter
/// page sets its collection. It owns the book's quiz runner and is its delegate: it loads the
/// page the runner writes, turns the page's quiz codes (Q-ANSWER-n, Q-NEXT, Q-UNLOCK-code,
/// Q-CONTENTS, Q-NEXT-QUIZ, Q-TRY-AGAIN) into the runner's handlers, calls the page's
/// functions with values as data, plays clips through the reading screen's audio manager, and
/// opens the next quiz book.
///
/// The question audio and timer start when a question page has loaded, never for a locked
/// quiz's keypad or a score page; the first page loaded after the pane comes back on screen
/// starts neither. Only its own page load is allowed in the web view: quiz codes, codes it
/// does not know (an unlock with nothing typed) and other moves are cancelled, web addresses go
/// to the desktop. Going off screen and destruction stop the timer. Main thread only.
class QuizPaneViewController : public BasePaneViewController, public QuizDelegate {
public:
    /// A pane whose runner uses the app's clock, or the given one (tests).
    explicit QuizPaneViewController(std::shared_ptr<QuizClock> clock = nullptr);
    ~QuizPaneViewController() override;

    QuizManager& quizManager() const { return *mQuizManager; }
    bool quizManagerInitialized() const { return mQuizManagerInitialized; }
    platform::WebView* webView() const { return mWebView.get(); }

    /// Sets the quiz up for a fresh run once the pane has a quiz book (question 1, shuffled and
    /// cleared as the quiz asks); scores and the unlocked mark stay.
    void initializeQuizView();
    /// Handles a quiz code (the address's last path segment); false for a code that is none.
    bool handleQuizLink(const common::String& address);
    /// Opens chapter 1 of the next book when it is a quiz book; nothing otherwise.
    void onQuizNextQuiz();

    // QuizDelegate
    void callQuizFunction(const common::String& functionName, const common::String& jsonArguments) override;
    // The quiz's book is the pane's: both overloads stay callable.
    using BasePaneViewController::getBook;
    std::shared_ptr<Book> getBook() override { return BasePaneViewController::getBook(); }
    std::shared_ptr<BookCollection> getBookCollection() override { return bookCollection; }
    void loadQuizBookHtml() override;
    void playQuizAudioClip(const common::String& filename, ClipCompletion completion) override;

    // Life cycle and web view.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool webViewLoaded() const override { return mWebViewLoaded; }
    bool isPageLoaded() const override { return mWebPageLoaded; }
    platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);
    void webView_didFinish();
    void* nativeContentWidget() override;

protected:
    platform::WebView* pageWebView() const override { return mWebView.get(); }
    void openOutsideApp(const common::String& address) override;

private:
    bool makeWebView();

    std::shared_ptr<QuizManager> mQuizManager;
    bool mQuizManagerInitialized = false;
    bool mWebPageLoaded = false;
    bool mWebViewLoaded = false;
    /// The view's load made the first page: the first appearance does not make it again.
    bool mLoadedWithView = false;
    std::unique_ptr<platform::WebView> mWebView;
    NavigationGuard mGuard;
    common::String mHtmlFileName{u""};
};

}  // namespace app
