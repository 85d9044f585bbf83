/*
 * Numbers rebuilds from 1; after two begin() calls, settled(1) changes nothing and settled(2) ends
 * the settling.
 */
#include "platform/ui/PagerRebuilds.h"

namespace platform {

std::uint64_t PagerRebuilds::begin() {
    mSettling = true;
    return ++mNewest;
}

void PagerRebuilds::settled(std::uint64_t rebuild) {
    if (newest(rebuild)) mSettling = false;
}

std::optional<std::uint64_t> PagerRebuilds::readerChange() const {
    if (mSettling) return std::nullopt;
    return mNewest;
}

}  // namespace platform
