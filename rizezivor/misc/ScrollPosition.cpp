#include "rizezivor/misc/ScrollPosition.h"

namespace rizezivor {

using common::String;

ScrollPosition::ScrollPosition(const String& firstVisibleElementId)
    : mFirstVisibleElementId(firstVisibleElementId), mPrevElementId(u""), mIsAtTop(false) {}

bool ScrollPosition::equals(const ScrollPosition& other) const {
    bool result = mPrevShowingPercent == other.mPrevShowingPercent;
    if (result && !mFirstVisibleElementId.isNull()) result = mFirstVisibleElementId == other.mFirstVisibleElementId;
    if (result && !mPrevElementId.isNull()) result = mPrevElementId == other.mPrevElementId;
    return result;
}

String ScrollPosition::description() const {
    String text(u"");
    if (!mFirstVisibleElementId.isNull()) text = text + mFirstVisibleElementId + u", ";
    if (!mPrevElementId.isNull()) text = text + mPrevElementId + u", ";
    return text + String::number(mPrevShowingPercent) + u"%";
}

} // namespace rizezivor
