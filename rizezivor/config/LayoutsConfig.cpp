/*
 * Keeps a list of layout configurations together with a default mode and answers queries by
 * scanning the list in order. The default constructor fills in the built-in layouts through
 * initialise, while the copy constructor clones each entry instead. The default mode is stored
 * apart from the list and plays no part in the enabled queries.
 */
#include "rizezivor/config/LayoutsConfig.h"

namespace rizezivor {

LayoutsConfig::LayoutsConfig() { initialise(); }

LayoutsConfig::LayoutsConfig(const LayoutsConfig& other)
    : common::ObjectList<LayoutConfig>(), mDefaultLayoutMode(other.mDefaultLayoutMode) {
    // A new object per entry keeps later edits to the copy out of the source.
    for (const auto& layout : other) add(std::make_shared<LayoutConfig>(*layout));
}

void LayoutsConfig::initialise() {
    mDefaultLayoutMode = LayoutMode::SINGLE_PANE;
    // Appending to a filled list leaves the earlier entries first, and getLayoutConfig then still
    // finds those.
    add(std::make_shared<LayoutConfig>(LayoutMode::SINGLE_PANE));

    auto twoPane = std::make_shared<LayoutConfig>(LayoutMode::TWO_PANE);
    common::Features& features = twoPane->getFeatures();
    features.setBooleanValue(LayoutConfig::FEATURE_LINK, true);
    features.setIntegerValue(LayoutConfig::FEATURE_SIZE_PORTRAIT, 60);
    features.setIntegerValue(LayoutConfig::FEATURE_SIZE_LANDSCAPE, 60);
    add(std::move(twoPane));

    add(std::make_shared<LayoutConfig>(LayoutMode::VERSE_BY_VERSE));
}

std::shared_ptr<LayoutConfig> LayoutsConfig::getLayoutConfig(LayoutMode layoutMode) const {
    for (const auto& layout : *this) {
        if (layout->getLayoutMode() == layoutMode) return layout;
    }
    return nullptr;
}

bool LayoutsConfig::isLayoutEnabled(LayoutMode layoutMode) const {
    auto layout = getLayoutConfig(layoutMode);
    // Only the first entry of a mode counts; a later enabled duplicate is not seen.
    return layout != nullptr && layout->isEnabled();
}

bool LayoutsConfig::hasEnabledLayout() const { return getEnabledLayoutCount() > 0; }

LayoutMode LayoutsConfig::getFirstEnabledLayoutMode() const {
    for (const auto& layout : *this) {
        if (layout->isEnabled()) return layout->getLayoutMode();
    }
    return LayoutMode::SINGLE_PANE;
}

int LayoutsConfig::getEnabledLayoutCount() const {
    int count = 0;
    for (const auto& layout : *this) {
        if (layout->isEnabled()) ++count;
    }
    return count;
}

bool LayoutsConfig::isEqual(const LayoutsConfig* other) const {
    if (other == nullptr || other->mDefaultLayoutMode != mDefaultLayoutMode || other->size() != size()) return false;
    // Order matters: the same layouts listed differently are unequal.
    for (int i = 0; i < size(); ++i) {
        if (!get(i)->isEqual(other->get(i).get())) return false;
    }
    return true;
}

} // namespace rizezivor
