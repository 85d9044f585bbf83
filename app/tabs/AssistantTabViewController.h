#pragma once

#include "assistant/AIRequest.h"
#include "common/ai/Messages.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "screenkit/NavigationGuard.h"
#include "tabs/AssistantAnswerUpdates.h"
#include "tabs/AssistantRetry.h"
#include "tabs/TabBaseViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rizezivor {
class Assistant;
class Reference;
}

namespace app {

/// The assistant's page in the tab container: the task chooser for the passage being read; a
/// tap on a task streams the task's answer into its page (cursor and Stop while it runs, then
/// the buttons and the disclaimer), a follow-up question typed in the page is answered with the
/// conversation so far, Stop ends an answer at once, and a failure shows its message as the
/// answer. Page calls go through the web view as function calls with arguments; calls made
/// before the page has loaded wait for it, and the answer is drawn at most once a frame, each
/// update only what the page lacks. Link codes are read here and never loaded. Main thread only.
class AssistantTabViewController : public TabBaseViewController {
public:
    static constexpr int MAX_CHAT_MESSAGES = 20;
    /// The time between two updates of a streaming answer: one frame.
    static constexpr std::chrono::milliseconds kFrame{16};

    /// What a link code of the assistant's pages asks for.
    struct Link {
        enum class Action { None, Task, Back, Chat, Ask, AskResponse, Stop, Retry };
        Action action = Action::None;
        int task = -1;
        common::String question;
    };
    /// Reads a code (the part of the address after its last "/"); the question is
    /// percent-decoded (kept as received when it does not decode) and cut at 4,096 characters.
    static Link readLinkCode(const common::String& code);

    AssistantTabViewController();
    ~AssistantTabViewController() override;

    TabVCType getTabType() const override { return TabVCType::assistant; }
    void setActiveTab(bool active) override;
    void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void webView_didFinish() override;
    platform::NavigationDecision webView_decidePolicyFor_decisionHandler(
        const platform::NavigationRequest& request) override;

    virtual void loadHtmlForTaskPage();
    /// Runs the task at that position of the assistant's task list.
    virtual void onTaskSelected(int position);
    virtual void onAssistantAskSelected();
    virtual void onAssistantAskResponse(const common::String& question);
    virtual void onChatSelected();
    virtual void stopAIManager();
    /// One streamed piece of the running answer.
    void handlePiece(const common::String& piece);
    /// The text shown as the answer, and the answer's running state ended.
    void writeErrorMessageToViewer(const common::String& text);
    /// Acts on a code of the page.
    void handleLink(const Link& link);
    /// After a failed answer (not one the reader stopped): the task run again, or the
    /// follow-up question sent again as it was asked (once in the conversation); nothing else.
    void retryLastQuestion();
    /// Whether the page offers to ask again.
    bool offersRetry() const noexcept { return mRetry.shown(); }

    /// Whether answers join the conversation for follow-up questions (the task's setting).
    bool savesForFollowUp() const noexcept { return mSaveForFollowUp; }
    const std::shared_ptr<AIRequest>& runningRequest() const noexcept { return mRequest; }

protected:
    /// The assistant of the library shown; null without one.
    virtual rizezivor::Assistant* assistant() const;
    /// The passage to work on and the reader's selection in it.
    virtual std::pair<std::optional<rizezivor::Reference>, std::optional<rizezivor::Reference>> references() const;
    virtual common::String languageCode() const;

private:
    /// Opens the passage a tapped address names on the reading screen; false for any other.
    bool openPassage(const common::String& url);
    void loadPage(const common::String& html);
    /// Calls the page function with the arguments, at once once the page has loaded, else later.
    void callPage(const common::String& function, const common::String& jsonArguments);
    void scheduleAnswerUpdate();
    void flushAnswer();
    /// Sends the page what it lacks of the answer: the lines completed since the last update,
    /// and the change of the unfinished end.
    void sendAnswerUpdate();
    void sendQuery(const std::shared_ptr<common::AIProvider>& provider, std::shared_ptr<common::Messages> messages);
    /// Sends the follow-up question asked last, added to the conversation.
    void askFollowUp();
    void onRequestEnd(const std::shared_ptr<AIRequest>& request, const AIResult& result);
    void showRetry();
    void hideRetry();
    void startObserving();
    void stopObserving();
    /// The window tests' reports (AssistantTabViewControllerGtk.cpp); nothing without them.
    void reportPage(const common::String& kind);
    void reportAnswer(const std::string& state, const common::String& message);

    std::shared_ptr<platform::View> mWebContainer = std::make_shared<platform::View>();
    bool mReportHandlerAdded = false;
    NavigationGuard mGuard;
    std::shared_ptr<AIRequest> mRequest;
    bool mSaveForFollowUp = false;
    /// What the last request asked, for a retry: the task, or the follow-up question as typed,
    /// its prompt, role instructions and provider.
    std::optional<int> mAskedTask;
    common::String mAskedQuestion;
    common::String mAskedPrompt;
    common::String mAskedRole;
    std::shared_ptr<common::AIProvider> mAskedProvider;
    AssistantRetry mRetry;
    bool mPageReady = false;
    std::vector<std::pair<common::String, common::String>> mWaitingCalls;
    bool mAnswerDirty = false;
    int mAnswerUpdates = 0;
    common::String mPageKind{u""};
    platform::MainQueue::TaskId mFrameTask = 0;
    /// What the page holds of the answer, and its updates made from that.
    AssistantAnswerUpdates mPageAnswer;
    std::uint64_t mObserver = 0;
    /// Ends the completions of requests that outlive the tab.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
