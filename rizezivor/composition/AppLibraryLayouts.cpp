/*
 * Decides which book collections fill the panes of a layout. The selector methods list what each
 * pane may offer, based on the features of each collection, and the slot methods repair a choice
 * in which two panes show the same collection or all are restricted. The configured layout is then
 * turned into the list of current collections, which the rest of the library reads. Each change of
 * layout ends in updateCurrentBookCollectionsFromLayoutConfig(), which rebuilds that list from
 * scratch. A null entry in a list of slots means an empty pane.
 */
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookCollection.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

/// The selector feature that makes a collection offered by selector `selectorIndex` of the
/// mode; null for single pane, whose selector feature also needs the restricted test.
const String& selectorFeature(const LayoutMode& mode, int selectorIndex) {
    // Every index but 0 takes the second feature, so selectors 1 and 2 of the verse-by-verse
    // layout go by the same one.
    if (mode == LayoutMode::TWO_PANE) {
        return selectorIndex == 0 ? RizezivorFeatureName::BC_LAYOUT_SELECTOR_TWO_PANE_1
                                  : RizezivorFeatureName::BC_LAYOUT_SELECTOR_TWO_PANE_2;
    }
    return selectorIndex == 0 ? RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1
                              : RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2;
}

bool isOfferedBySelector(const BookCollection& collection, const LayoutMode& mode, int selectorIndex) {
    const common::Features& features = collection.getFeatures();
    if (mode == LayoutMode::SINGLE_PANE) {
        // Restricted collections may never be shown alone.
        return features.hasFeature(RizezivorFeatureName::BC_LAYOUT_ALLOW_SINGLE_PANE) &&
               features.hasFeature(RizezivorFeatureName::BC_LAYOUT_SELECTOR_SINGLE_PANE) &&
               !features.hasFeature(RizezivorFeatureName::BC_LAYOUT_RESTRICTED);
    }
    // Being allowed in the mode is not enough; the collection must also be switched on for this
    // selector.
    return collection.isLayoutModeAllowed(mode) && features.hasFeature(selectorFeature(mode, selectorIndex));
}

bool contains(const AppLibrary::BookCollectionList& list, const AppLibrary::BookCollectionPtr& collection) {
    // Compares pointers, so two collection objects with the same id count as different.
    return std::find(list.begin(), list.end(), collection) != list.end();
}

} // namespace

LayoutMode AppLibrary::getAllowedLayoutMode() {
    LayoutMode mode = getConfig().getLayoutMode();
    BookCollectionPtr current = getCurrentBookCollection();
    // Without any collection there is nothing to restrict the configured mode.
    if (!current || current->isLayoutModeAllowed(mode)) return mode;
    // The order is the order of preference. If verse by verse is configured but the current
    // collection allows only the other two, single pane is chosen.
    for (const LayoutMode& candidate : {LayoutMode::SINGLE_PANE, LayoutMode::TWO_PANE, LayoutMode::VERSE_BY_VERSE}) {
        if (current->isLayoutModeAllowed(candidate)) return candidate;
    }
    // A collection that allows no mode at all still gets an answer, so callers need no check. The
    // configuration itself is not changed.
    return LayoutMode::VERSE_BY_VERSE;
}

AppLibrary::BookCollectionList AppLibrary::getBookCollectionsForLayoutSelector(const LayoutMode& mode,
                                                                              int selectorIndex) {
    BookCollectionList result;
    // From the third selector on, a null entry comes first, offering the choice of leaving that
    // pane empty. Callers must test entries before using them.
    if (selectorIndex >= 2) result.push_back(nullptr);
    for (const auto& collection : getBookCollections()) {
        if (isOfferedBySelector(*collection, mode, selectorIndex)) result.push_back(collection);
    }
    return result;
}

AppLibrary::BookCollectionList AppLibrary::getBookCollectionsForLayoutSelector(const LayoutMode& mode) {
    return getBookCollectionsForLayoutSelector(mode, 0);
}

AppLibrary::BookCollectionList AppLibrary::getMergedBookCollectionList(const std::vector<BookCollectionList>& lists) {
    BookCollectionList merged;
    for (const auto& list : lists) {
        for (const auto& collection : list) {
            // Drops the null entries and keeps each collection at its first place, so the size
            // counts distinct collections.
            if (collection && !contains(merged, collection)) merged.push_back(collection);
        }
    }
    return merged;
}

// A third selector makes sense only with more than two collections to choose from. If the first
// offers A and B and the second B and C, the merged list is A, B, C and the answer is true; with
// only A and B it is false.
bool AppLibrary::hasThirdVerseByVerseLayoutSelector() {
    std::vector<BookCollectionList> offers;
    for (int selector = 0; selector < 3; ++selector) {
        offers.push_back(getBookCollectionsForLayoutSelector(LayoutMode::VERSE_BY_VERSE, selector));
    }
    return getMergedBookCollectionList(offers).size() > 2;
}

int AppLibrary::countMatchingCollections(const BookCollectionList& slots, const BookCollectionPtr& collection) {
    return static_cast<int>(std::count(slots.begin(), slots.end(), collection));
}

bool AppLibrary::hasMatchingCollection(const BookCollectionList& slots) {
    return std::any_of(slots.begin(), slots.end(), [&slots](const BookCollectionPtr& collection) {
        // Each entry counts itself, hence 2. Null entries are passed over, so two empty panes are
        // not a match.
        return collection && countMatchingCollections(slots, collection) >= 2;
    });
}

bool AppLibrary::isRestrictedBookCollection(const BookCollectionPtr& collection) {
    return collection && collection->getFeatures().hasFeature(RizezivorFeatureName::BC_LAYOUT_RESTRICTED);
}

bool AppLibrary::isAllRestricted(const BookCollectionList& slots) {
    return std::all_of(slots.begin(), slots.end(), [](const BookCollectionPtr& collection) {
        // Empty slots do not prevent a true result, so a list without any collection also counts
        // as all restricted.
        return !collection || isRestrictedBookCollection(collection);
    });
}

// Keeps the slot the user changed and gives the others new collections when the choice is not
// acceptable. With slots A, A, B, the first one changed, and unrestricted collections A, B, C, the
// second slot gets B and the third C, and the result is true. An index out of range, an empty
// changed slot or an acceptable choice leaves everything alone and returns false.
bool AppLibrary::updateOtherBookCollectionsForLayout(BookCollectionList& slots, int changedIndex) {
    if (changedIndex < 0 || changedIndex >= static_cast<int>(slots.size())) return false;
    BookCollectionPtr changedCollection = slots[changedIndex];
    if (!changedCollection || (!hasMatchingCollection(slots) && !isAllRestricted(slots))) return false;
    bool changed = false;
    // Starting with the changed collection keeps the other slots from taking it again.
    BookCollectionList used{changedCollection};
    for (int j = 0; j < static_cast<int>(slots.size()); ++j) {
        if (j == changedIndex || !slots[j]) continue; // an empty slot stays empty
        // Candidates are tried in the app's order, whatever the slot held before, so a slot that
        // was not part of the clash can change as well.
        for (const auto& candidate : getBookCollections()) {
            if (contains(used, candidate)) continue;
            // The slot keeps the candidate even when it leaves the layout all restricted, so
            // that it ends with the last one tried when none qualifies.
            slots[j] = candidate;
            // The test looks at all slots, so a restricted candidate is fine as long as another
            // pane holds an unrestricted collection.
            if (isAllRestricted(slots)) continue;
            used.push_back(candidate);
            changed = true;
            break;
        }
    }
    return changed;
}

void AppLibrary::initCurrentBookCollectionsForLayout() {
    auto layout = getConfig().getLayoutsConfig().getLayoutConfig(getConfig().getLayoutMode());
    // Without a layout for the mode, an empty one still fills the panes from the app's first
    // (and second) collection.
    if (!layout) layout = std::make_shared<LayoutConfig>(getConfig().getLayoutMode());
    updateCurrentBookCollectionsFromLayoutConfig(*layout);
}

void AppLibrary::updateCurrentBookCollectionsFromLayoutConfig(const LayoutConfig& layout) {
    BookCollections& current = getCurrentBookCollections();
    BookCollections& all = getBookCollections();
    current.clear();
    for (const auto& item : layout.getItems()) {
        BookCollectionPtr collection = getBookCollectionFromId(item->getBookCollectionId());
        // An id in the layout that no longer matches a collection is skipped, and the fallbacks
        // below make up for it.
        if (collection) current.add(collection);
    }
    if (current.isEmpty() && all.size() > 0) current.add(all.get(0));
    // Only layouts with more than one pane need a second collection; an app with a single
    // collection stays at one.
    if (layout.getLayoutMode() != LayoutMode::SINGLE_PANE && current.size() < 2 && all.size() > 1) {
        current.add(all.get(1));
    }
    // Flushed last, once the list is final, so that pages made for the former collections are not
    // shown again.
    flushCachedHtml();
}

void AppLibrary::changeToSinglePaneLayout(const BookCollectionPtr& collection) {
    // Null leaves mode, layout and current collections untouched.
    if (!collection) return;
    getConfig().setLayoutMode(LayoutMode::SINGLE_PANE);
    LayoutsConfig& layouts = getConfig().getLayoutsConfig();
    auto layout = layouts.getLayoutConfig(LayoutMode::SINGLE_PANE);
    // A configuration without a single-pane layout gets one, so that the choice is kept.
    if (!layout) {
        layout = std::make_shared<LayoutConfig>(LayoutMode::SINGLE_PANE);
        layouts.add(layout);
    }
    // Single pane shows exactly one collection, so the former choice goes first. Writing the new
    // one into the configuration lets initCurrentBookCollectionsForLayout() find it again later.
    layout->getItems().clear();
    layout->getItems().add(collection->getId());
    updateCurrentBookCollectionsFromLayoutConfig(*layout);
}

} // namespace rizezivor
