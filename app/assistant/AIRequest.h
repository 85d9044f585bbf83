#pragma once

#include "assistant/AIChatProvider.h"
#include "assistant/AIError.h"
#include "common/ai/StreamLineSplitter.h"
#include "platform/core/MainQueue.h"
#include "platform/net/HttpClient.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace app {

/// One request to an AI service, from its start to its one end: it owns its completion (called
/// exactly once, on the main thread), its chat provider, its stream buffer, the last error met
/// in the stream, its cancel flag, its transfer and its deadline. A later request never shares any of it, so
/// an old transfer that reports late cannot end or clear a newer request. Main thread only.
class AIRequest : public std::enable_shared_from_this<AIRequest> {
public:
    using Completion = std::function<void(const AIResult&)>;
    /// The most answer text kept or handed on; more ends the request with an error.
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    AIRequest(std::shared_ptr<AIChatProvider> provider, Completion completion);
    AIRequest(const AIRequest&) = delete;
    AIRequest& operator=(const AIRequest&) = delete;

    const std::shared_ptr<AIChatProvider>& provider() const noexcept { return mProvider; }
    bool isCompleted() const noexcept { return mCompleted; }
    bool isCancelled() const noexcept { return mCancelled; }

    /// Ends the request with the result, unless it has ended already; the transfer and any
    /// waiting poll stop. A success that brings no text, whole or in pieces handed on, ends as
    /// noAnswerError(): a service that answers nothing (a filtered answer, an empty message) is
    /// told to the reader as a failure, never shown as a blank answer.
    void complete(const AIResult& result);
    /// Stops the request at once: the completion gets the cancellation error.
    void cancel();

    void setTransfer(std::shared_ptr<platform::HttpTransfer> transfer) { mTransfer = std::move(transfer); }
    void setPendingPoll(platform::MainQueue::TaskId id) noexcept { mPendingPoll = id; }
    /// The delayed task that ends the request at its deadline; the request's end cancels it.
    void setDeadline(platform::MainQueue::TaskId id) noexcept { mDeadline = id; }
    common::StreamLineSplitter& splitter() noexcept { return mSplitter; }
    /// Whether the stream has said that the answer is whole (its end event or "[DONE]").
    bool streamEnded() const noexcept { return mStreamEnded || mSplitter.sawDone(); }
    void markStreamEnded() noexcept { mStreamEnded = true; }
    const common::String& lastError() const noexcept { return mLastError; }
    void setLastError(const common::String& error) { mLastError = error; }
    /// Counts a streamed piece handed on; false once the answer is over the cap.
    bool addAnswerPiece(const common::String& piece);
    /// Status polls made so far (assistant threads).
    int& polls() noexcept { return mPolls; }

    /// The error of a request stopped by the reader.
    static AIError cancelledError();
    /// The error of a service that ended its answer without any text.
    static AIError noAnswerError();

private:
    std::shared_ptr<AIChatProvider> mProvider;
    Completion mCompletion;
    bool mCompleted = false;
    bool mCancelled = false;
    std::shared_ptr<platform::HttpTransfer> mTransfer;
    platform::MainQueue::TaskId mPendingPoll = 0;
    platform::MainQueue::TaskId mDeadline = 0;
    common::StreamLineSplitter mSplitter;
    common::String mLastError{u""};
    bool mStreamEnded = false;
    std::size_t mAnswerBytes = 0;
    /// Whether a piece handed on held more than white space.
    bool mHeardText = false;
    int mPolls = 0;
};

} // namespace app
