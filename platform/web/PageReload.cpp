#include "platform/web/PageReload.h"

#include <utility>

namespace platform {

void PageReload::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) mLast = Load{};
}

void PageReload::given(Kind kind, std::string content, std::string base) {
    ++mSerial;
    const Next next = std::exchange(mNext, Next::Given);
    if (next == Next::Given) {
        mRepeats = 0;
        mFailureBase.reset();
    }
    if (!mEnabled) return;
    mLast = next == Next::Failure ? Load{} : Load{kind, std::move(content), std::move(base)};
}

std::optional<std::uint64_t> PageReload::processEnded() {
    if (!mEnabled || mLast.kind == Kind::None || !mFinishedSinceRepeat) return std::nullopt;
    if (mRepeats >= MaxRepeats) {
        mFailureBase = mLast.kind == Kind::Html ? mLast.base : mLast.content;
        mLast = Load{};
        return std::nullopt;
    }
    ++mRepeats;
    mFinishedSinceRepeat = false;
    return mSerial;
}

std::optional<std::string> PageReload::failureDue() { return std::exchange(mFailureBase, std::nullopt); }

std::optional<PageReload::Load> PageReload::due(std::uint64_t serial) const {
    if (!mEnabled || serial != mSerial || mLast.kind == Kind::None) return std::nullopt;
    return mLast;
}

}  // namespace platform
