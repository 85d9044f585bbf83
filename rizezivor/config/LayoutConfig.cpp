/*
 * Holds the mode, enabled flag, panes and features of one layout and gives them value-like copying
 * and comparison. Both constructors go through init, which allocates the two lists that the other
 * methods dereference without a check. Lookup and removal by collection share one matching rule in
 * holdsCollection.
 */
#include "rizezivor/config/LayoutConfig.h"

#include "common/text/StringUtils.h"

#include <vector>

namespace rizezivor {

const common::String LayoutConfig::FEATURE_LINK{u"link"};
const common::String LayoutConfig::FEATURE_SIZE_PORTRAIT{u"size-portrait"};
const common::String LayoutConfig::FEATURE_SIZE_LANDSCAPE{u"size-landscape"};

LayoutConfig::LayoutConfig(LayoutMode layoutMode) : mLayoutMode(layoutMode) { init(layoutMode); }

LayoutConfig::LayoutConfig(const LayoutConfig& other) : mLayoutMode(other.mLayoutMode) {
    init(other.mLayoutMode);
    // Must follow init, which has just set the flag to true.
    mEnabled = other.mEnabled;
    mLayoutItems->copyFrom(*other.mLayoutItems);
    // Features are added again by name and value, so the copy shares no feature object with the
    // source.
    for (const auto& feature : *other.mFeatures) mFeatures->add(feature->getName(), feature->getValue());
}

void LayoutConfig::init(LayoutMode layoutMode) {
    mLayoutMode = layoutMode;
    mEnabled = true;
    mLayoutItems = std::make_unique<LayoutItems>();
    mFeatures = std::make_unique<common::Features>();
}

bool LayoutConfig::holdsCollection(const LayoutItem& item, const common::String& bookCollectionId) {
    const common::String& id = item.getBookCollectionId();
    return common::StringUtils::isNotBlank(id) && id == bookCollectionId;
}

bool LayoutConfig::hasBookCollection(const common::String& bookCollectionId) const {
    for (const auto& item : *mLayoutItems) {
        if (holdsCollection(*item, bookCollectionId)) return true;
    }
    return false;
}

void LayoutConfig::removeBookCollection(const common::String& bookCollectionId) {
    // Matches are gathered first because removing from the list while looping over it would
    // disturb the iteration.
    std::vector<const LayoutItem*> toRemove;
    for (const auto& item : *mLayoutItems) {
        if (holdsCollection(*item, bookCollectionId)) toRemove.push_back(item.get());
    }
    for (const LayoutItem* item : toRemove) mLayoutItems->remove(item);
}

bool LayoutConfig::isEqual(const LayoutConfig* other) const {
    if (other == nullptr || other->mLayoutMode != mLayoutMode || other->mEnabled != mEnabled) return false;
    // Equal sizes let one index serve both lists; the same panes in another order compare as
    // different.
    if (other->mLayoutItems->size() != mLayoutItems->size()) return false;
    for (int i = 0; i < mLayoutItems->size(); ++i) {
        if (!mLayoutItems->get(i)->isEqual(other->mLayoutItems->get(i).get())) return false;
    }
    return mFeatures->isEqual(other->mFeatures.get());
}

} // namespace rizezivor
