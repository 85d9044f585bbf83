#include "LayoutSettings.h"

#include "context/Constants.h"
#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"
#include "context/Utils.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/LayoutMode.h"

#include <utility>

namespace app {

namespace {

const common::String kSplitId1{u"splitID1"};
const common::String kSplitId2{u"splitID2"};
const common::String kVerseByVerseId1{u"vvID1"};
const common::String kVerseByVerseId2{u"vvID2"};
const common::String kVerseByVerseId3{u"vvID3"};

SharedInstanceSlot<LayoutSettings>& sharedSlot() {
    static SharedInstanceSlot<LayoutSettings> slot;
    return slot;
}

/// The id of the layout's item at that position; empty when the layout or item is missing.
common::String itemId(const rizezivor::LayoutsConfig& layouts, const rizezivor::LayoutMode& mode, int index) {
    auto layout = layouts.getLayoutConfig(mode);
    if (!layout || index >= layout->getItems().size()) return u"";
    const auto& item = layout->getItems().get(index);
    return item ? item->getBookCollectionId() : common::String(u"");
}

/// The stored text under the key, else the fallback.
common::String stored(const common::String& key, const common::String& fallback) {
    return Utils::getSettingString(key, fallback);
}

}  // namespace

std::shared_ptr<LayoutSettings> LayoutSettings::sharedInstance() { return sharedSlot().getOrMake(); }

void LayoutSettings::resetSharedInstance() { sharedSlot().set(std::make_shared<LayoutSettings>()); }

void LayoutSettings::initSettings_rizezivor(rizezivor::Config& config, Vedodurod& context) {
    const auto& library = context.getLibrary();
    // The configuration lives inside the library: the aliasing pointer follows the library's life.
    mConfig = std::shared_ptr<rizezivor::Config>(library, &config);
    // Nothing of an earlier publication stays behind.
    for (auto* id : {&singlePaneDefault, &lastTwoPane1, &lastTwoPane2, &lastVerseByVerse1, &lastVerseByVerse2,
                     &lastVerseByVerse3}) {
        *id = u"";
    }
    linkedPanes = false;
    const auto& layouts = config.getLayoutsConfig();
    auto& collections = library->getBookCollections();
    common::String firstId = collections.isEmpty() || !collections.get(0) ? common::String(u"")
                                                                          : collections.get(0)->getId();
    common::String single = itemId(layouts, rizezivor::LayoutMode::SINGLE_PANE, 0);
    singlePaneDefault = single.isEmpty() ? firstId : single;
    if (collections.size() < 2) return;
    lastTwoPane1 = stored(kSplitId1, itemId(layouts, rizezivor::LayoutMode::TWO_PANE, 0));
    lastTwoPane2 = stored(kSplitId2, itemId(layouts, rizezivor::LayoutMode::TWO_PANE, 1));
    lastVerseByVerse1 = stored(kVerseByVerseId1, itemId(layouts, rizezivor::LayoutMode::VERSE_BY_VERSE, 0));
    lastVerseByVerse2 = stored(kVerseByVerseId2, itemId(layouts, rizezivor::LayoutMode::VERSE_BY_VERSE, 1));
    lastVerseByVerse3 = stored(kVerseByVerseId3, itemId(layouts, rizezivor::LayoutMode::VERSE_BY_VERSE, 2));
    auto two = layouts.getLayoutConfig(rizezivor::LayoutMode::TWO_PANE);
    linkedPanes = two && two->getFeatures().hasFeature(rizezivor::LayoutConfig::FEATURE_LINK);
}

common::String LayoutSettings::getCurrentLayout() const {
    return Utils::getSettingString(Constants::LastLayout, Constants::SINGLE_PANE);
}

void LayoutSettings::setCurrentLayout_layout_config(const common::String& layout, rizezivor::Config& config) {
    Utils::setSetting(Constants::LastLayout, layout);
    if (auto mode = rizezivor::LayoutMode::fromString(layout)) config.setLayoutMode(*mode);
}

void LayoutSettings::setTwoPane_id1_id2(const common::String& id1, const common::String& id2) {
    lastTwoPane1 = id1;
    lastTwoPane2 = id2;
    Utils::setSetting(kSplitId1, id1);
    Utils::setSetting(kSplitId2, id2);
}

void LayoutSettings::setVerseByVerse_id1_id2_id3(const common::String& id1, const common::String& id2,
                                                 const common::String& id3) {
    lastVerseByVerse1 = id1;
    lastVerseByVerse2 = id2;
    lastVerseByVerse3 = id3;
    Utils::setSetting(kVerseByVerseId1, id1);
    Utils::setSetting(kVerseByVerseId2, id2);
    Utils::setSetting(kVerseByVerseId3, id3);
}

void LayoutSettings::saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(const rizezivor::LayoutMode& mode,
                                                                       const common::String& id1,
                                                                       const common::String& id2,
                                                                       const common::String& id3) {
    auto config = mConfig.lock();
    if (!config) return;
    auto layout = config->getLayoutsConfig().getLayoutConfig(mode);
    if (!layout) return;
    auto& items = layout->getItems();
    items.clear();
    for (const auto* id : {&id1, &id2, &id3}) {
        if (!id->isEmpty()) items.add(*id);
    }
}

}  // namespace app
