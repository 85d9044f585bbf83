#include "assistant/AIRequest.h"

#include "common/text/StringUtils.h"

namespace app {

AIRequest::AIRequest(std::shared_ptr<AIChatProvider> provider, Completion completion)
    : mProvider(std::move(provider)), mCompletion(std::move(completion)) {}

void AIRequest::complete(const AIResult& result) {
    if (mCompleted) return;
    if (result.success && !mHeardText && common::StringUtils::isBlank(result.text)) {
        complete(AIResult::failed(noAnswerError()));
        return;
    }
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

bool AIRequest::addAnswerPiece(const common::String& piece) {
    mAnswerBytes += static_cast<std::size_t>(piece.length()) * 2;
    if (!common::StringUtils::isBlank(piece)) mHeardText = true;
    return mAnswerBytes <= kMaxAnswerBytes;
}

AIError AIRequest::cancelledError() { return {common::String(u"AIRequest"), -999, common::String(u"cancelled")}; }

AIError AIRequest::noAnswerError() {
    return {common::String(u"NetworkManager"), -1, common::String(u"The service sent no answer. Try again.")};
}

} // namespace app
