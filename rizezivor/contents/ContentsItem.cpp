#include "rizezivor/contents/ContentsItem.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

ContentsItem::ContentsItem(const String& id) : mId(id) {}

bool ContentsItem::hasId() const { return StringUtils::isNotBlank(mId); }

bool ContentsItem::hasLinkTarget() const { return StringUtils::isNotBlank(mLinkTarget); }

Reference ContentsItem::getReference() const {
    return Reference(mLinkTarget.isNull() ? String(u"") : mLinkTarget);
}

bool ContentsItem::isEqual(const ContentsItem* other) const {
    if (other == this) return true;
    if (other == nullptr) return false;
    bool sameId = mId.isNull() || other->mId.isNull() ? mId.isNull() == other->mId.isNull()
                                                      : mId.equalsIgnoreCase(other->mId);
    bool sameLayout = mTargetLayout == nullptr ? other->mTargetLayout == nullptr
                                               : mTargetLayout->isEqual(other->mTargetLayout.get());
    return sameId && sameLayout && mLinkType == other->mLinkType && mLinkTarget == other->mLinkTarget;
}

} // namespace rizezivor
