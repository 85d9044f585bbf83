/*
 * Checks how the shared app::LayoutSettings settles the current layout and the ids of its panes
 * from the stored defaults, the layouts in the library's configuration and the app's own
 * collections. Tests of pane ids arrange these sources first and then run initSettings_rizezivor,
 * because that call takes the ids in, not the making of the instance. The settings are one shared
 * instance, so a restart is played by resetSharedInstance and a new initialisation, while the
 * stored values stay where they are.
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
using rizezivor::LayoutMode;

// The helpers reach the layouts through the library's own configuration, the object
// initSettings_rizezivor is given, so a change made through them counts from the next
// initialisation on.
class LayoutSettingsTest : public ManagerFixture {
protected:
    // Gives null when the configuration has no layout of that mode.
    std::shared_ptr<rizezivor::LayoutConfig> layoutOf(const LayoutMode& mode) {
        return library->getConfig().getLayoutsConfig().getLayoutConfig(mode);
    }
    /// Gives the layout of that mode exactly these pane ids in the configuration.
    void definePanes(const LayoutMode& mode, std::vector<const char16_t*> ids) {
        auto layout = layoutOf(mode);
        ASSERT_NE(layout, nullptr);
        // Ids are added to what is there, so the old items go first. An empty id list therefore
        // leaves a layout that exists but has no items, which is not the same as no layout.
        layout->getItems().clear();
        for (auto id : ids) layout->getItems().add(String(id));
    }
    // Works on whatever instance is current. It may be called again after the configuration has
    // changed, and the second call reads the sources anew.
    std::shared_ptr<app::LayoutSettings> initialised() {
        auto settings = app::LayoutSettings::sharedInstance();
        settings->initSettings_rizezivor(library->getConfig(), *context);
        return settings;
    }
    // The ids come in pane order. The layout must exist, as the result of layoutOf is used
    // directly.
    std::vector<String> itemsOf(const LayoutMode& mode) {
        std::vector<String> ids;
        const auto& items = layoutOf(mode)->getItems();
        for (int i = 0; i < items.size(); ++i) ids.push_back(items.get(i)->getBookCollectionId());
        return ids;
    }
};

// The definition's default layout counts when nothing is stored, and only with two or more
// collections; a layout the reader stored stays whatever the definition says later.
TEST_F(LayoutSettingsTest, TheDefinitionsDefaultLayoutCountsOnlyAtTheFirstStart) {
    struct Case {
        LayoutMode definitionDefault;
        int collections;
        const char* stored;  // nullptr: nothing stored
        const char16_t* expected;
    };
    // Three collections and nothing stored let the definition's TWO_PANE through. With one
    // collection VERSE_BY_VERSE is passed over and the answer falls back to "single". In the last
    // row the stored text wins over TWO_PANE.
    const Case cases[] = {
        {LayoutMode::TWO_PANE, 3, nullptr, u"two"},
        {LayoutMode::VERSE_BY_VERSE, 1, nullptr, u"single"},
        {LayoutMode::TWO_PANE, 3, "verse-by-verse", u"verse-by-verse"},
    };
    for (const auto& c : cases) {
        // The store outlives a row, so each row starts by emptying it. A layout left there by an
        // earlier row would win over the definition, as the third row shows.
        defaults.remove(app::Constants::LastLayout);
        for (const auto& id : {"AAA", "BAA", "CAA"}) {
            // Takes away what earlier rows added. Without this the second row would still find
            // three collections and not one.
            if (auto collection = library->getBookCollectionFromId(String::fromUtf8(id))) {
                library->removeBookCollection(collection);
            }
        }
        // The ids are built from the count: 3 gives AAA, BAA and CAA, the very ids removed above.
        // A row with more than three collections needs that list to grow too.
        for (int i = 0; i < c.collections; ++i) addLibraryCollection(std::string(1, char('A' + i)) + "AA", {});
        if (c.stored) defaults.set(app::Constants::LastLayout, platform::Value(String::fromUtf8(c.stored)));
        library->getConfig().getLayoutsConfig().setDefaultLayoutMode(c.definitionDefault);
        EXPECT_EQ(initialised()->getCurrentLayout(), String(c.expected)) << c.definitionDefault.getText().toUtf8();
    }
    // The configuration still names TWO_PANE as its default after the last row. A new instance
    // that has not been initialised does not take it up and answers "single".
    defaults.remove(app::Constants::LastLayout);
    app::LayoutSettings::resetSharedInstance();
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), String(u"single")) << "nothing stored";
}

TEST_F(LayoutSettingsTest, DefaultsComeFromTheDefinitionsItemsElseFromTheAppsCollections) {
    addCollection("AAA", {});
    addCollection("BBB", {});
    addCollection("CCC", {});
    // With the layouts emptied the defaults fall back to the app's collections in their order, AAA
    // for the first pane and BBB for the second. The single pane has no such fallback and stays
    // empty.
    definePanes(LayoutMode::SINGLE_PANE, {});
    definePanes(LayoutMode::TWO_PANE, {});
    definePanes(LayoutMode::VERSE_BY_VERSE, {});
    auto settings = initialised();
    EXPECT_EQ(settings->singlePaneDefault, String(u"")) << "no single-pane item: the reader's own collection stays";
    EXPECT_EQ(settings->twoPaneDefault1, String(u"AAA"));
    EXPECT_EQ(settings->twoPaneDefault2, String(u"BBB"));
    EXPECT_EQ(settings->verseByVerseDefault1, String(u"AAA"));
    EXPECT_EQ(settings->lastTwoPane1, String(u"AAA")) << "nothing stored: the default";

    // Once a layout has an item the app's collections no longer fill its gaps: {X} gives X and an
    // empty second pane, not BBB. The BBB of the first initialisation must not survive either, so
    // the defaults start afresh each time. X and V1 to V3 were not added as collections, yet they
    // are taken as they stand.
    definePanes(LayoutMode::SINGLE_PANE, {u"CCC"});
    definePanes(LayoutMode::TWO_PANE, {u"X"});
    definePanes(LayoutMode::VERSE_BY_VERSE, {u"V1", u"V2", u"V3"});
    settings = initialised();
    EXPECT_EQ(settings->singlePaneDefault, String(u"CCC"));
    EXPECT_EQ(settings->twoPaneDefault1, String(u"X"));
    EXPECT_EQ(settings->twoPaneDefault2, String(u"")) << "one item: the second keeps its (fresh) value";
    EXPECT_EQ(settings->verseByVerseDefault1, String(u"V1"));
    EXPECT_EQ(settings->verseByVerseDefault2, String(u"V2"));
    EXPECT_EQ(settings->verseByVerseDefault3, String(u"V3"));

    // One app collection and a two-pane layout without items: pane 2 has none.
    manager().removeBookCollection(manager().getBookCollectionById(u"BBB"));
    manager().removeBookCollection(manager().getBookCollectionById(u"CCC"));
    definePanes(LayoutMode::TWO_PANE, {});
    settings = initialised();
    EXPECT_EQ(settings->twoPaneDefault1, String(u"AAA"));
    EXPECT_EQ(settings->twoPaneDefault2, String(u""));
}

TEST_F(LayoutSettingsTest, LinkedPanesFollowTheTwoPaneLayoutsFeature) {
    // The first check needs an instance on which initSettings has not run. The answer turns false
    // in one case here, when a two-pane layout is defined and lacks the feature.
    auto settings = app::LayoutSettings::sharedInstance();
    EXPECT_TRUE(settings->hasLinkPanesFeature()) << "before any definition";
    auto two = layoutOf(LayoutMode::TWO_PANE);
    two->getFeatures().setBooleanValue(rizezivor::LayoutConfig::FEATURE_LINK, true);
    EXPECT_TRUE(initialised()->hasLinkPanesFeature());
    two->getFeatures().removeFeature(rizezivor::LayoutConfig::FEATURE_LINK);
    EXPECT_FALSE(initialised()->hasLinkPanesFeature()) << "without the feature";
    // The test's own pointer still holds the layout, so the object outlives its removal from the
    // list.
    library->getConfig().getLayoutsConfig().remove(two.get());
    EXPECT_TRUE(initialised()->hasLinkPanesFeature()) << "without a two-pane layout";
}

TEST_F(LayoutSettingsTest, PaneIdsAreStoredAndReadBackAfterARestart) {
    addCollection("AAA", {});
    addCollection("BBB", {});
    definePanes(LayoutMode::TWO_PANE, {u"BBB", u"AAA"});
    // No pane id is stored yet, so the last ids start from the definition, with BBB in the first
    // pane.
    auto settings = initialised();
    EXPECT_EQ(settings->lastTwoPane1, String(u"BBB"));
    settings->setTwoPane_id1_id2(u"AAA", u"");
    settings->setVerseByVerse_id1_id2_id3(u"AAA", u"BBB", u"-");
    EXPECT_EQ(stored(u"splitID1"), "AAA");
    EXPECT_EQ(stored(u"splitID2"), "");
    EXPECT_EQ(stored(u"vvID3"), "") << "the blank choice is stored as no third pane";
    EXPECT_EQ(settings->lastVerseByVerse3, String(u""));

    // Drops the values in memory but not the stored ones, as a restart does.
    app::LayoutSettings::resetSharedInstance();
    auto next = app::LayoutSettings::sharedInstance();
    EXPECT_EQ(next->lastTwoPane1, String(u"")) << "nothing in memory before initSettings";
    EXPECT_EQ(next->singlePaneDefault, String(u""));
    // Stored ids now win over the definition's BBB and AAA. The first pane gives AAA, and the
    // second stays empty because the empty text was stored, not missing.
    next = initialised();
    EXPECT_EQ(next->lastTwoPane1, String(u"AAA"));
    EXPECT_EQ(next->lastTwoPane2, String(u"")) << "a stored empty text counts as stored";
    EXPECT_EQ(next->lastVerseByVerse2, String(u"BBB"));
    EXPECT_EQ(next->lastVerseByVerse3, String(u""));
}

TEST_F(LayoutSettingsTest, ChoosingALayoutStoresItSetsTheModeAndRefusesOtherTexts) {
    auto settings = app::LayoutSettings::sharedInstance();
    auto& config = library->getConfig();
    // applyCurrentLayout takes the layout from currentDisplayed, so that is set first. The call
    // then both stores it and sets the configuration's mode.
    settings->currentDisplayed = app::Constants::TWO_PANE;
    settings->applyCurrentLayout(config);
    EXPECT_EQ(stored(u"lastLayout"), "two");
    EXPECT_EQ(config.getLayoutMode(), LayoutMode::TWO_PANE);

    settings->setCurrentLayout_layout_config(u"verse-by-verse", config);
    EXPECT_EQ(settings->currentDisplayed, String(u"verse-by-verse"));
    // Texts match exactly: a capital letter, an empty text or a trailing space is refused. A
    // refusal must leave the store, the mode and currentDisplayed alike untouched, or the three
    // would disagree.
    for (const char16_t* bad : {u"Two", u"", u"single "}) {
        settings->setCurrentLayout_layout_config(bad, config);
        EXPECT_EQ(stored(u"lastLayout"), "verse-by-verse") << String(bad).toUtf8();
        EXPECT_EQ(config.getLayoutMode(), LayoutMode::VERSE_BY_VERSE);
        EXPECT_EQ(settings->currentDisplayed, String(u"verse-by-verse"));
    }
    // getCurrentLayout reads the store and not currentDisplayed, which still holds
    // "verse-by-verse" here.
    defaults.set(app::Constants::LastLayout, 3);
    EXPECT_EQ(settings->getCurrentLayout(), String(u"single")) << "a value that is not text counts as absent";
}

TEST_F(LayoutSettingsTest, SavingPaneIdsReplacesTheLayoutsItemsInMemory) {
    definePanes(LayoutMode::TWO_PANE, {u"X", u"Y", u"Z"});
    auto settings = app::LayoutSettings::sharedInstance();
    // Empty ids are left out and the rest close up, so A, "" and C give two items with C in second
    // place. The old X, Y and Z are gone, and the shorter call below likewise leaves no C behind.
    settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(LayoutMode::TWO_PANE, u"A", u"", u"C");
    EXPECT_EQ(itemsOf(LayoutMode::TWO_PANE), (std::vector<String>{u"A", u"C"}));
    settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(LayoutMode::TWO_PANE, u"A");
    EXPECT_EQ(itemsOf(LayoutMode::TWO_PANE), (std::vector<String>{u"A"}));
    EXPECT_EQ(settings->getLayoutConfig_layoutMode(LayoutMode::TWO_PANE), layoutOf(LayoutMode::TWO_PANE));
}

TEST_F(LayoutSettingsTest, TabsAreShownForEnabledLayoutsOnly) {
    auto settings = app::LayoutSettings::sharedInstance();
    // Both flags are set by hand, so the result does not hang on how the configuration starts out.
    // A disabled layout and an unknown one give the same answer.
    layoutOf(LayoutMode::SINGLE_PANE)->setEnabled(true);
    layoutOf(LayoutMode::TWO_PANE)->setEnabled(false);
    EXPECT_TRUE(settings->displayTab_mode(u"single"));
    EXPECT_FALSE(settings->displayTab_mode(u"two"));
    EXPECT_FALSE(settings->displayTab_mode(u"three")) << "no such layout";
}

}  // namespace
