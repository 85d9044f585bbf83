/*
 * Keeps the reading screen's choice of layout and pane collections in memory and in the stored
 * settings. initSettings_rizezivor works out defaults from the configuration and the app's
 * collections, and restoreSettings then lays the stored ids over them, so the defaults have to be
 * filled first. The setters write the field and the stored key together, which keeps a later
 * restoreSettings in agreement with them. Choosing a layout also passes its mode to the
 * configuration given.
 */
#include "LayoutSettings.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/config/LayoutsConfig.h"

namespace app {

using common::String;

namespace {

// A function-local static, so the slot is made at its first use and does not depend on the order
// of other static objects.
SharedInstanceSlot<LayoutSettings>& layoutSettingsSlot() {
    static SharedInstanceSlot<LayoutSettings> slot;
    return slot;
}

/// The collection id of the layout's item at that position; empty when there is none.
String layoutItemId(const rizezivor::LayoutConfig& layout, int index) {
    const auto& items = layout.getItems();
    if (index >= items.size()) return u"";
    const auto& item = items.get(index);
    const String id = item ? item->getBookCollectionId() : String();
    // A null id becomes the empty text here, so the defaults taken from items are never null.
    return id.isNull() ? String(u"") : id;
}

/// The id of the app's collection at that position; empty when there is none.
String appCollectionId(const std::vector<std::shared_ptr<BookCollection>>& collections, std::size_t index) {
    return index < collections.size() && collections[index] ? collections[index]->getBCId() : String(u"");
}

}  // namespace

std::shared_ptr<LayoutSettings> LayoutSettings::sharedInstance() { return layoutSettingsSlot().getOrMake(); }

void LayoutSettings::resetSharedInstance() { layoutSettingsSlot().set(std::make_shared<LayoutSettings>()); }

void LayoutSettings::initSettings_rizezivor(rizezivor::Config& config, Vedodurod& context) {
    // The app does not reset the model when it opens another publication: the defaults start
    // afresh here, as on a new instance.
    for (String* id : {&singlePaneDefault, &twoPaneDefault1, &twoPaneDefault2, &verseByVerseDefault1,
                       &verseByVerseDefault2, &verseByVerseDefault3}) {
        *id = u"";
    }
    // Stays true unless a two-pane layout exists and lacks the link feature.
    twoPaneLinkPanes = true;
    const rizezivor::LayoutsConfig& layouts = config.getLayoutsConfig();

    String layout = layouts.getDefaultLayoutMode().getText();
    const auto& factory = context.getFactory();
    // With fewer than two collections there is nothing to put in a second pane, so a definition
    // asking for two panes still gets the single pane as its default.
    if (!factory || factory->getNumberOfBookCollections() < 2) layout = Constants::SINGLE_PANE;
    Utils::setDefault(Constants::LastLayout, layout);

    if (auto single = layouts.getLayoutConfig(rizezivor::LayoutMode::SINGLE_PANE); single && single->hasItem()) {
        singlePaneDefault = layoutItemId(*single, 0);
    }
    const auto collections = context.getBookManager().getBookCollections();
    if (auto two = layouts.getLayoutConfig(rizezivor::LayoutMode::TWO_PANE)) {
        if (two->hasItem()) {
            twoPaneDefault1 = layoutItemId(*two, 0);
            // One item leaves the second default empty; the app's collections fill in only when
            // the definition lists no item at all.
            if (two->getItems().size() > 1) twoPaneDefault2 = layoutItemId(*two, 1);
        } else {
            twoPaneDefault1 = appCollectionId(collections, 0);
            if (collections.size() > 1) twoPaneDefault2 = appCollectionId(collections, 1);
        }
        twoPaneLinkPanes = two->getFeatures().hasFeature(rizezivor::LayoutConfig::FEATURE_LINK);
    }
    if (auto verses = layouts.getLayoutConfig(rizezivor::LayoutMode::VERSE_BY_VERSE)) {
        // Pane 1: the definition's first item, else the app's first collection.
        verseByVerseDefault1 = verses->hasItem() ? layoutItemId(*verses, 0) : appCollectionId(collections, 0);
        // Panes 2 and 3 have no fallback to the app's collections: a definition with the single
        // item A gives A, empty, empty.
        if (verses->getItems().size() > 1) verseByVerseDefault2 = layoutItemId(*verses, 1);
        if (verses->getItems().size() > 2) verseByVerseDefault3 = layoutItemId(*verses, 2);
    }
    // Must come last: the defaults set above are what it falls back on for keys not stored.
    restoreSettings();
}

void LayoutSettings::restoreSettings() {
    lastVerseByVerse1 = Utils::getSettingString(Constants::VerseByVerseID1, verseByVerseDefault1);
    lastVerseByVerse2 = Utils::getSettingString(Constants::VerseByVerseID2, verseByVerseDefault2);
    lastVerseByVerse3 = Utils::getSettingString(Constants::VerseByVerseID3, verseByVerseDefault3);
    lastTwoPane1 = Utils::getSettingString(Constants::TwoPaneID1, twoPaneDefault1);
    lastTwoPane2 = Utils::getSettingString(Constants::TwoPaneID2, twoPaneDefault2);
}

void LayoutSettings::applyCurrentLayout(rizezivor::Config& config) {
    setCurrentLayout_layout_config(currentDisplayed, config);
}

void LayoutSettings::setCurrentLayout_layout_config(const String& layout, rizezivor::Config& config) {
    const auto mode = rizezivor::LayoutMode::fromString(layout);
    if (!mode) {
        // A stored text that names no layout would leave every later start without one.
        KAV_LOG_WARNING(String(u"LayoutSettings: refused the layout text ") + layout);
        return;
    }
    // Reached only with a text that names a mode, so a refused text leaves the stored layout, the
    // configuration's mode and currentDisplayed in step.
    Utils::setSetting(Constants::LastLayout, layout);
    config.setLayoutMode(*mode);
    currentDisplayed = layout;
}

// Reads the store and not currentDisplayed, so a tab that is displayed but not applied does not
// count as the chosen layout.
String LayoutSettings::getCurrentLayout() const {
    return Utils::getSettingString(Constants::LastLayout, Constants::SINGLE_PANE);
}

void LayoutSettings::setTwoPane_id1_id2(const String& id1, const String& id2) {
    lastTwoPane1 = id1;
    Utils::setSetting(Constants::TwoPaneID1, id1);
    lastTwoPane2 = id2;
    Utils::setSetting(Constants::TwoPaneID2, id2);
}

void LayoutSettings::setVerseByVerse_id1_id2_id3(const String& id1, const String& id2, const String& id3) {
    lastVerseByVerse1 = id1;
    Utils::setSetting(Constants::VerseByVerseID1, id1);
    lastVerseByVerse2 = id2;
    Utils::setSetting(Constants::VerseByVerseID2, id2);
    // Converted once, so that the field and the stored key hold the same text.
    const String third = id3 == u"-" ? String(u"") : id3;
    lastVerseByVerse3 = third;
    Utils::setSetting(Constants::VerseByVerseID3, third);
}

bool LayoutSettings::displayTab_mode(const String& mode) const {
    auto context = Vedodurod::sharedInstance();
    const auto layoutMode = rizezivor::LayoutMode::fromString(mode);
    if (!context || !layoutMode) return false;
    // Uses the context's configuration, while getLayoutConfig_layoutMode below goes through the
    // library's.
    auto layout = context->getConfig().getLayoutsConfig().getLayoutConfig(*layoutMode);
    return layout && layout->isEnabled();
}

void LayoutSettings::saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(const rizezivor::LayoutMode& mode,
                                                                       const String& id1, const String& id2,
                                                                       const String& id3) {
    auto layout = getLayoutConfig_layoutMode(mode);
    if (!layout) return;
    auto& items = layout->getItems();
    items.clear();
    for (const String* id : {&id1, &id2, &id3}) {
        // Skipped ids leave no gap: A, empty, C gives two items, and C moves up to the second
        // position.
        if (!id->isNull() && !id->isEmpty()) items.add(*id);
    }
}

std::shared_ptr<rizezivor::LayoutConfig> LayoutSettings::getLayoutConfig_layoutMode(
    const rizezivor::LayoutMode& mode) const {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return nullptr;
    return context->getLibrary()->getConfig().getLayoutsConfig().getLayoutConfig(mode);
}

}  // namespace app
