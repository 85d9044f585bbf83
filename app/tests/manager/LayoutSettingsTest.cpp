/*
 * Checks how the shared layout settings pick the collection ids of their panes, keep them between
 * runs together with the current layout's name, and write pane ids back into the layout
 * configuration. The order of calls matters: the settings know a configuration only after
 * initSettings_rizezivor, and ids given to the set calls go into the stored defaults, where the
 * init of a later model finds them.
 */
#include "ManagerTestSupport.h"

#include "context/Constants.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/LayoutMode.h"

namespace {

using managertest::ManagerFixture;
using common::String;

class LayoutSettingsTest : public ManagerFixture {
protected:
    /// Gives the layout of that mode exactly these pane ids in the configuration.
    void definePanes(const rizezivor::LayoutMode& mode, std::vector<const char16_t*> ids) {
        auto layout = library->getConfig().getLayoutsConfig().getLayoutConfig(mode);
        // A fatal assertion leaves only this helper, so after a failure here the calling test
        // still runs on with the old panes.
        ASSERT_NE(layout, nullptr);
        layout->getItems().clear();
        for (auto id : ids) layout->getItems().add(String(id));
    }
};

TEST_F(LayoutSettingsTest, PaneIdsComeFromTheDefinitionThenFromEarlierRuns) {
    addLibraryCollection("AAA", {});
    addLibraryCollection("BBB", {});
    // BBB was added to the library second but stands first here, so pane 1 becoming BBB shows that
    // the definition's order counts.
    definePanes(rizezivor::LayoutMode::TWO_PANE, {u"BBB", u"AAA"});
    definePanes(rizezivor::LayoutMode::VERSE_BY_VERSE, {u"AAA"});
    auto settings = app::LayoutSettings::sharedInstance();
    settings->initSettings_rizezivor(library->getConfig(), *context);
    EXPECT_EQ(settings->lastTwoPane1, String(u"BBB"));
    EXPECT_EQ(settings->lastTwoPane2, String(u"AAA"));
    EXPECT_EQ(settings->lastVerseByVerse1, String(u"AAA"));
    EXPECT_EQ(settings->lastVerseByVerse2, String(u""));
    EXPECT_EQ(settings->getCurrentLayout(), String(u"single")) << "nothing stored";

    // The empty second id is stored as a value of its own. The next model therefore reads pane 2
    // as empty instead of falling back to the definition's AAA.
    settings->setTwoPane_id1_id2(u"AAA", u"");
    settings->setVerseByVerse_id1_id2_id3(u"BBB", u"AAA", u"CCC");
    EXPECT_EQ(stored(u"splitID1"), "AAA");
    EXPECT_EQ(stored(u"splitID2"), "");
    EXPECT_EQ(stored(u"vvID3"), "CCC");

    // A fresh model takes what the earlier run stored over the definition.
    app::LayoutSettings::resetSharedInstance();
    auto next = app::LayoutSettings::sharedInstance();
    EXPECT_NE(next, settings);
    next->initSettings_rizezivor(library->getConfig(), *context);
    EXPECT_EQ(next->lastTwoPane1, String(u"AAA"));
    EXPECT_EQ(next->lastTwoPane2, String(u""));
    EXPECT_EQ(next->lastVerseByVerse2, String(u"AAA"));

    // With one collection left only the single pane has an id.
    library->removeBookCollection(library->getBookCollectionFromId(u"BBB"));
    // The defaults still hold AAA for the first pane and AAA is still in the library, yet the ids
    // come out empty: the number of collections outweighs what was stored.
    next->initSettings_rizezivor(library->getConfig(), *context);
    EXPECT_EQ(next->singlePaneDefault, String(u"AAA"));
    EXPECT_EQ(next->lastTwoPane1, String(u""));
    EXPECT_EQ(next->lastVerseByVerse2, String(u""));
}

TEST_F(LayoutSettingsTest, CurrentLayoutIsStoredAndSetOnTheConfigurationWhenKnown) {
    auto settings = app::LayoutSettings::sharedInstance();
    auto& config = library->getConfig();
    settings->setCurrentLayout_layout_config(u"verse-by-verse", config);
    EXPECT_EQ(config.getLayoutMode(), rizezivor::LayoutMode::VERSE_BY_VERSE);
    EXPECT_EQ(settings->getCurrentLayout(), String(u"verse-by-verse"));
    // The text matches no mode, so the mode set by the call before stays, while the text itself is
    // stored as given.
    settings->setCurrentLayout_layout_config(u"Two", config);
    EXPECT_EQ(config.getLayoutMode(), rizezivor::LayoutMode::VERSE_BY_VERSE) << "an unknown text sets no mode";
    EXPECT_EQ(stored(u"lastLayout"), "Two");

    defaults.set(app::Constants::LastLayout, 3);
    EXPECT_EQ(settings->getCurrentLayout(), String(u"single")) << "a value that is not text counts as absent";
}

TEST_F(LayoutSettingsTest, SavingPaneIdsReplacesTheLayoutsItems) {
    definePanes(rizezivor::LayoutMode::TWO_PANE, {u"X", u"Y", u"Z"});
    auto settings = app::LayoutSettings::sharedInstance();
    settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(rizezivor::LayoutMode::TWO_PANE, u"A", u"", u"C");
    // This one layout is read again after the second save, so saving has to change its items in
    // place.
    auto layout = library->getConfig().getLayoutsConfig().getLayoutConfig(rizezivor::LayoutMode::TWO_PANE);
    EXPECT_EQ(layout->getItems().size(), 3) << "without a configuration given nothing changes";
    settings->initSettings_rizezivor(library->getConfig(), *context);
    // The empty middle id is left out and C moves up: X, Y, Z become A, C, with C at index 1.
    settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(rizezivor::LayoutMode::TWO_PANE, u"A", u"", u"C");
    ASSERT_EQ(layout->getItems().size(), 2);
    EXPECT_EQ(layout->getItems().get(0)->getBookCollectionId(), String(u"A"));
    EXPECT_EQ(layout->getItems().get(1)->getBookCollectionId(), String(u"C"));
}

}  // namespace
