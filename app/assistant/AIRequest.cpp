#include "assistant/AIRequest.h"

namespace app {

AIRequest::AIRequest(std::shared_ptr<AIChatProvider> provider, Completion completion)
    : mProvider(std::move(provider)), mCompletion(std::move(completion)) {}

void AIRequest::complete(const AIResult& result) {
    if (mCompleted) return;
    mCompleted = true;
    if (mTransfer) mTransfer->cancel();
    mTransfer.reset();
    if (mPendingPoll != 0) platform::mainQueue().cancel(mPendingPoll);
    mPendingPoll = 0;
    if (mDeadline != 0) platform::mainQueue().cancel(mDeadline);
    mDeadline = 0;
    // The completion may start the next request: it is called last, and only once.
    Completion completion = std::move(mCompletion);
    mCompletion = nullptr;
    if (completion) completion(result);
}

void AIRequest::cancel() {
    if (mCompleted) return;
    mCancelled = true;
    complete(AIResult::failed(cancelledError()));
}

bool AIRequest::addAnswerBytes(std::size_t bytes) noexcept {
    mAnswerBytes += bytes;
    return mAnswerBytes <= kMaxAnswerBytes;
}

AIError AIRequest::cancelledError() { return {common::String(u"AIRequest"), -999, common::String(u"cancelled")}; }

} // namespace app
