#pragma once

#include "assistant/AIRequest.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/Reference.h"
#include "screenkit/NavigationGuard.h"
#include "tabs/AssistantAnswerUpdates.h"
#include "tabs/AssistantRetry.h"
#include "tabs/TabBaseViewController.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class RizezivorPageDelegate;

/// The full-screen chat with the assistant, opened from the assistant tab: one page of questions
/// and answers. A question sent from the page streams its answer in (drawn at most once a
/// frame, each update only what the page lacks, the last carrying the end) while the page shows it is busy; the send control while an answer runs stops it, and
/// leaving the screen stops it too. Each question has its own request: pieces and the end of an
/// earlier, stopped request never reach the next answer. A failure shows its message in the
/// answer area after what had arrived; question and history stay, and the page offers to ask
/// again (unless the reader stopped the answer). The page's link codes are
/// read and never loaded, so the page is never replaced. Main thread only.
class AssistantChatViewController : public TabBaseViewController {
public:
    static constexpr int MAX_CHAT_MESSAGES = 20;
    static constexpr std::chrono::milliseconds kFrame{16};

    /// What a link code of the chat page asks for.
    struct Link {
        enum class Action { None, Ask, Stop, Retry };
        Action action = Action::None;
        common::String question;
    };
    /// Reads a code (the text after the address's last "/"): "ASSISTANT-ASK-" and a
    /// percent-encoded question (none when it does not decode or is empty), "ASSISTANT-STOP",
    /// "ASSISTANT-RETRY" (the page's button shown after a failed answer).
    static Link readLinkCode(const common::String& code);
    /// The text as the inside of a double-quoted script string: backslashes doubled, quotes
    /// escaped, carriage returns removed, line feeds as "\n".
    static common::String encodeForJavaScript(const common::String& text);

    AssistantChatViewController();
    ~AssistantChatViewController() override;

    /// The passage the chat is about; set by the opener before the screen loads.
    std::optional<rizezivor::Reference> reference;
    /// The reading screen that opened the chat: a tapped reference of an answer opens there.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void webView_didFinish() override;
    platform::NavigationDecision webView_decidePolicyFor_decisionHandler(
        const platform::NavigationRequest& request) override;

    void loadHtmlForChat();
    virtual void onAssistantQuerySubmitted(const common::String& question);
    virtual void stopAIManager();
    /// Sends the question of the failed answer again, as it was asked (once in the history);
    /// nothing while an answer runs or when the last answer did not fail.
    void retryLastQuestion();
    /// Whether the page offers to ask again (after a failed answer not stopped by the reader).
    bool offersRetry() const noexcept { return mRetry.shown(); }
    /// One streamed piece of the running answer.
    void handlePiece(const common::String& piece);
    const std::shared_ptr<AIRequest>& runningRequest() const noexcept { return mRequest; }

private:
    /// Opens the passage a tapped address names on the reading screen; false for any other.
    bool openPassage(const common::String& url);
    void callPage(const common::String& function, const common::String& jsonArguments);
    /// Shows the question in the page and sends it with the provider that holds it.
    void ask(const std::shared_ptr<AIChatProvider>& provider, const common::String& question);
    void showRetry();
    void hideRetry();
    /// How an answer ended, for the page: the footer after a whole answer, only the cursor
    /// hidden after a failure.
    enum class AnswerEnd { None, Done, Failed };
    void scheduleAnswerUpdate();
    /// At a frame's end: the update that waited for it, or the end that did.
    void onFrame();
    void flushAnswer();
    /// Sends the page what it lacks of the answer: the lines completed since the last update,
    /// the change of the unfinished end, and the answer's end when it has come.
    void sendAnswerUpdate();
    /// Ends the answer on the page in one call: with the last update when the page lacks some
    /// of the answer, else alone; at the frame's end when an update went out in this frame.
    void endAnswer(AnswerEnd end, const common::String& message);
    void sendEnd();
    void armFrame();
    void reportEnd();
    void onRequestEnd(const std::shared_ptr<AIRequest>& request, const AIResult& result);
    void startObserving();
    void stopObserving();
    common::String languageCode() const;
    /// The window tests' reports (AssistantChatViewControllerGtk.cpp); nothing without them.
    void reportPage(const common::String& kind);
    void reportAnswer(const std::string& state, const common::String& message);
    void reportLeft();

    std::shared_ptr<platform::View> mWebContainer = std::make_shared<platform::View>();
    bool mReportHandlerAdded = false;
    NavigationGuard mGuard;
    std::shared_ptr<AIRequest> mRequest;
    /// The last question asked and its provider, for a retry.
    std::shared_ptr<AIChatProvider> mAsked;
    common::String mAskedQuestion;
    AssistantRetry mRetry;
    bool mPageReady = false;
    std::vector<std::pair<common::String, common::String>> mWaitingCalls;
    bool mAnswerDirty = false;
    /// The frame's end after an update (or the update waiting for it); 0 outside a frame.
    platform::MainQueue::TaskId mFrameTask = 0;
    /// Whether an update went out in the frame that mFrameTask ends.
    bool mUpdateInFrame = false;
    AnswerEnd mEnd = AnswerEnd::None;
    common::String mEndMessage;
    int mAnswerUpdates = 0;
    /// What the page holds of the answer, and its updates made from that.
    AssistantAnswerUpdates mPageAnswer;
    std::uint64_t mObserver = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace app
