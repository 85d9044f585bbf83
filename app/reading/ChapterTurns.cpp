#include "reading/ChapterTurns.h"

#include <utility>

namespace app {

bool ChapterTurns::press(bool next, bool toEnd) {
    mToEnd = toEnd;
    mLandsAtEnd = false;
    if (mLoading) {
        mWaiting += next ? 1 : -1;
        return false;
    }
    mLoading = true;
    ++mAwaited;
    return true;
}

void ChapterTurns::nothingLoads() {
    mLoading = false;
    mToEnd = false;
}

int ChapterTurns::pageLoaded() {
    const int turns = std::exchange(mWaiting, 0);
    mLandsAtEnd = mLoading && turns == 0 && std::exchange(mToEnd, false);
    mLoading = turns != 0;
    if (mLoading) ++mAwaited;
    return turns;
}

}  // namespace app
