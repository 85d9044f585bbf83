#include "platform/web/PageReload.h"

namespace platform {

void PageReload::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) mLast = Load{};
}

void PageReload::given(Kind kind, std::string content, std::string base) {
    ++mSerial;
    if (!mEnabled) return;
    mLast = Load{kind, std::move(content), std::move(base)};
}

std::optional<std::uint64_t> PageReload::processEnded() {
    if (!mEnabled || mLast.kind == Kind::None || !mFinishedSinceRepeat) return std::nullopt;
    mFinishedSinceRepeat = false;
    return mSerial;
}

std::optional<PageReload::Load> PageReload::due(std::uint64_t serial) const {
    if (!mEnabled || serial != mSerial || mLast.kind == Kind::None) return std::nullopt;
    return mLast;
}

}  // namespace platform
