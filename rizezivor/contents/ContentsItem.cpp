/*
 * Copies and compares one menu entry and answers simple questions about it. Copying and equality
 * are recursive: an item hands its sub-item list to ContentsItems, which comes back here for the
 * entries, so a whole tree is handled. Copies share the target layout but get their own title,
 * audio, features and sub-items. A new field has to be added to both copyFrom and isEqual, since
 * the copy constructor also relies on copyFrom.
 */
#include "rizezivor/contents/ContentsItem.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/ContentsItems.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

const String ContentsItem::FEATURE_IMAGE_WIDTH(u"image-width");
const String ContentsItem::FEATURE_LAYOUT_TYPE(u"layout");
const String ContentsItem::FEATURE_VISIBLE_ITEMS(u"visible-items");
const String ContentsItem::FEATURE_BACKGROUND(u"background");
const String ContentsItem::FEATURE_MAX_ITEMS(u"max-items");
const String ContentsItem::FEATURE_SHOW_REFERENCE(u"show-reference");
const String ContentsItem::FEATURE_INTERFACE_LANGUAGES(u"interface-languages");
const String ContentsItem::FEATURE_PADDING(u"padding");
const String ContentsItem::FEATURE_PADDING_TOP(u"padding-top");
const String ContentsItem::FEATURE_PADDING_LEFT(u"padding-left");
const String ContentsItem::FEATURE_PADDING_BOTTOM(u"padding-bottom");
const String ContentsItem::FEATURE_PADDING_RIGHT(u"padding-right");

namespace {

// A null text equals only another null, so null and an empty text count as different.
bool sameText(const String& a, const String& b) { return a.isNull() ? b.isNull() : (!b.isNull() && a == b); }

// Once one side is empty, the result is true only if both are. Past that line both pointers are
// known to be set, so they can be dereferenced.
bool sameFeatures(const std::shared_ptr<common::Features>& a, const std::shared_ptr<common::Features>& b) {
    const bool aEmpty = !a || a->isEmpty();
    const bool bEmpty = !b || b->isEmpty();
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    return a->isEqual(b.get());
}

bool sameSubItems(const std::shared_ptr<ContentsItems>& a, const std::shared_ptr<ContentsItems>& b) {
    const bool aEmpty = !a || a->isEmpty();
    const bool bEmpty = !b || b->isEmpty();
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    return a->isEqual(*b);
}

} // namespace

ContentsItem::ContentsItem(const String& id) : mId(id) {}

ContentsItem::ContentsItem(const ContentsItem& other) : mId(other.mId) { copyFrom(&other); }

void ContentsItem::copyFrom(const ContentsItem* other) {
    // Copying an item onto itself must stop here, because the clear calls below would empty the
    // very texts about to be read.
    if (other == nullptr || other == this) return;
    mId = other->mId;
    mItemType = other->mItemType;
    mTitle.clear();
    mTitle.copyFrom(&other->mTitle);
    mSubtitle.clear();
    mSubtitle.copyFrom(&other->mSubtitle);
    mAudio = other->mAudio ? std::make_shared<common::Translations>(*other->mAudio) : nullptr;
    mImageFilename = other->mImageFilename;
    mLinkType = other->mLinkType;
    mLinkTarget = other->mLinkTarget;
    mTargetLayout = other->mTargetLayout;
    mLinkLocation = other->mLinkLocation;
    if (other->hasFeatures()) mFeatures = std::make_shared<common::Features>(*other->mFeatures);
    if (other->hasSubItems()) {
        // The new list is complete before it replaces the old one, so the source may itself sit
        // inside this item's sub-items. Its entries go through the list's id rule, so a blank or
        // repeated id is replaced by a number in the copy.
        auto copy = std::make_shared<ContentsItems>();
        copy->copyFrom(other->mSubItems.get());
        mSubItems = copy;
    } else {
        mSubItems.reset();
    }
}

bool ContentsItem::hasId() const { return StringUtils::isNotBlank(mId); }

bool ContentsItem::hasImage() const { return StringUtils::isNotBlank(mImageFilename); }

bool ContentsItem::hasLinkTarget() const { return StringUtils::isNotBlank(mLinkTarget); }

common::Features& ContentsItem::getFeatures() {
    if (!mFeatures) mFeatures = std::make_shared<common::Features>();
    return *mFeatures;
}

Reference ContentsItem::getReference() const {
    // Reference is given an empty text in place of a null target.
    return Reference(mLinkTarget.isNull() ? String(u"") : mLinkTarget);
}

bool ContentsItem::isEqual(const ContentsItem* other) const {
    if (other == this) return true;
    if (other == nullptr) return false;
    // If either id is null, both must be; otherwise "Intro" equals "intro".
    bool sameId = mId.isNull() || other->mId.isNull() ? mId.isNull() == other->mId.isNull()
                                                      : mId.equalsIgnoreCase(other->mId);
    bool sameLayout = mTargetLayout == nullptr ? other->mTargetLayout == nullptr
                                               : mTargetLayout->isEqual(other->mTargetLayout.get());
    // Stands in for missing audio, so an item without audio equals one whose audio has no entries.
    const common::Translations none;
    bool sameAudio = (mAudio ? *mAudio : none).equals(other->mAudio ? *other->mAudio : none);
    // Features and sub-items come last, so the walk down the tree starts only when the simpler
    // fields already match.
    return sameId && sameLayout && mItemType == other->mItemType && mTitle.equals(other->mTitle) &&
           mSubtitle.equals(other->mSubtitle) && sameAudio && sameText(mImageFilename, other->mImageFilename) &&
           mLinkType == other->mLinkType && mLinkLocation == other->mLinkLocation &&
           sameText(mLinkTarget, other->mLinkTarget) && sameFeatures(mFeatures, other->mFeatures) &&
           sameSubItems(mSubItems, other->mSubItems);
}

} // namespace rizezivor
