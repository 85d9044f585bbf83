#include "rizezivor/config/LayoutsConfig.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(LayoutsConfigTest, DefaultsHoldThreeEnabledLayoutsInOrder) {
    LayoutsConfig layouts;
    ASSERT_EQ(layouts.size(), 3);
    EXPECT_EQ(layouts.get(0)->getLayoutMode(), LayoutMode::SINGLE_PANE);
    EXPECT_EQ(layouts.get(1)->getLayoutMode(), LayoutMode::TWO_PANE);
    EXPECT_EQ(layouts.get(2)->getLayoutMode(), LayoutMode::VERSE_BY_VERSE);
    EXPECT_EQ(layouts.getEnabledLayoutCount(), 3);
    EXPECT_EQ(layouts.getDefaultLayoutMode(), LayoutMode::SINGLE_PANE);
    for (const auto& layout : layouts) EXPECT_FALSE(layout->hasItem());

    const common::Features& twoPane = layouts.get(1)->getFeatures();
    ASSERT_EQ(twoPane.size(), 3);
    EXPECT_EQ(twoPane.get(0)->getName(), u"link");
    EXPECT_EQ(twoPane.get(0)->getValue(), u"true");
    EXPECT_EQ(twoPane.get(1)->getName(), u"size-portrait");
    EXPECT_EQ(twoPane.get(1)->getValue(), u"60");
    EXPECT_EQ(twoPane.get(2)->getName(), u"size-landscape");
    EXPECT_EQ(twoPane.get(2)->getValue(), u"60");
    EXPECT_TRUE(layouts.get(0)->getFeatures().isEmpty());
    EXPECT_TRUE(layouts.get(2)->getFeatures().isEmpty());
}

TEST(LayoutsConfigTest, EnabledLookups) {
    LayoutsConfig layouts;
    layouts.get(0)->setEnabled(false);
    EXPECT_EQ(layouts.getFirstEnabledLayoutMode(), LayoutMode::TWO_PANE);
    EXPECT_FALSE(layouts.isLayoutEnabled(LayoutMode::SINGLE_PANE));
    EXPECT_TRUE(layouts.isLayoutEnabled(LayoutMode::TWO_PANE));
    EXPECT_EQ(layouts.getEnabledLayoutCount(), 2);

    for (const auto& layout : layouts) layout->setEnabled(false);
    EXPECT_FALSE(layouts.hasEnabledLayout());
    EXPECT_EQ(layouts.getFirstEnabledLayoutMode(), LayoutMode::SINGLE_PANE);

    layouts.clear();
    EXPECT_FALSE(layouts.hasEnabledLayout());
    EXPECT_EQ(layouts.getLayoutConfig(LayoutMode::TWO_PANE), nullptr);
    EXPECT_FALSE(layouts.isLayoutEnabled(LayoutMode::TWO_PANE));
    EXPECT_EQ(layouts.getFirstEnabledLayoutMode(), LayoutMode::SINGLE_PANE);
}

TEST(LayoutsConfigTest, InitialiseAppendsAndLookupsFindTheFirst) {
    LayoutsConfig layouts;
    auto firstTwoPane = layouts.getLayoutConfig(LayoutMode::TWO_PANE);
    layouts.initialise();
    EXPECT_EQ(layouts.size(), 6);
    EXPECT_EQ(layouts.getLayoutConfig(LayoutMode::TWO_PANE), firstTwoPane);
}

TEST(LayoutsConfigTest, RemoveBookCollectionMatchesExactIdsOnly) {
    LayoutConfig layout(LayoutMode::TWO_PANE);
    layout.getItems().add(u"C01");
    layout.getItems().add(LayoutItemType::NOTES, u"C02");
    layout.getItems().add(u"C01");
    layout.getItems().add(u"");
    layout.getItems().add(String());
    EXPECT_TRUE(layout.hasBookCollection(u"C01"));
    EXPECT_FALSE(layout.hasBookCollection(u"c01"));
    EXPECT_FALSE(layout.hasBookCollection(u""));
    EXPECT_FALSE(layout.hasBookCollection(String()));

    layout.removeBookCollection(u"c01");
    EXPECT_EQ(layout.getItems().size(), 5);
    layout.removeBookCollection(u"");
    layout.removeBookCollection(String());
    EXPECT_EQ(layout.getItems().size(), 5);
    layout.removeBookCollection(u"C01");
    ASSERT_EQ(layout.getItems().size(), 3);
    EXPECT_EQ(layout.getItems().get(0)->getBookCollectionId(), u"C02");
    EXPECT_EQ(layout.getItems().get(0)->getType(), LayoutItemType::NOTES);
    EXPECT_FALSE(layout.hasBookCollection(u"C01"));
}

// A copy keeps everything, the enabled flag included: copying must not switch on a layout
// that the app definition left out.
TEST(LayoutsConfigTest, CopiesKeepEnabledFlagItemsAndFeatures) {
    LayoutConfig layout(LayoutMode::TWO_PANE);
    layout.setEnabled(false);
    layout.getItems().add(u"C01");
    layout.getItems().add(LayoutItemType::NOTES, u"C02");
    layout.getFeatures().add(u"link", u"false");

    LayoutConfig copy(layout);
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_TRUE(copy.isEqual(&layout));
    EXPECT_NE(copy.getItems().get(0), layout.getItems().get(0)); // new objects
    copy.getItems().get(0)->setBookCollectionId(u"C09");
    EXPECT_EQ(layout.getItems().get(0)->getBookCollectionId(), u"C01");

    LayoutsConfig layouts;
    layouts.get(2)->setEnabled(false);
    layouts.setDefaultLayoutMode(LayoutMode::TWO_PANE);
    LayoutsConfig layoutsCopy(layouts);
    EXPECT_EQ(layoutsCopy.size(), 3);
    EXPECT_EQ(layoutsCopy.getDefaultLayoutMode(), LayoutMode::TWO_PANE);
    EXPECT_FALSE(layoutsCopy.isLayoutEnabled(LayoutMode::VERSE_BY_VERSE));
    EXPECT_TRUE(layoutsCopy.isEqual(&layouts));
}

// Equality counts every setting that the app shows: the enabled flag and the default mode too.
TEST(LayoutsConfigTest, EqualityComparesEverySetting) {
    LayoutConfig a(LayoutMode::SINGLE_PANE);
    LayoutConfig b(LayoutMode::SINGLE_PANE);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(nullptr));
    b.setEnabled(false);
    EXPECT_FALSE(a.isEqual(&b));
    b.setEnabled(true);
    a.getItems().add(u"C01");
    EXPECT_FALSE(a.isEqual(&b));
    b.getItems().add(u"c01");
    EXPECT_FALSE(a.isEqual(&b));
    b.getItems().get(0)->setBookCollectionId(u"C01");
    EXPECT_TRUE(a.isEqual(&b));
    b.getItems().get(0)->setType(LayoutItemType::NOTES);
    EXPECT_FALSE(a.isEqual(&b));
    b.getItems().get(0)->setType(LayoutItemType::MAIN);
    a.getFeatures().add(u"link", u"true");
    EXPECT_FALSE(a.isEqual(&b));
    b.getFeatures().add(u"link", u"true");
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(std::make_shared<LayoutConfig>(LayoutMode::TWO_PANE).get()));

    LayoutsConfig x;
    LayoutsConfig y;
    EXPECT_TRUE(x.isEqual(&y));
    y.setDefaultLayoutMode(LayoutMode::VERSE_BY_VERSE);
    EXPECT_FALSE(x.isEqual(&y));
    y.setDefaultLayoutMode(LayoutMode::SINGLE_PANE);
    y.initialise();
    EXPECT_FALSE(x.isEqual(&y));
}

TEST(LayoutsConfigTest, InitReplacesItemsAndFeatures) {
    LayoutConfig layout(LayoutMode::TWO_PANE);
    layout.setEnabled(false);
    layout.getItems().add(u"C01");
    layout.getFeatures().add(u"link", u"true");
    layout.init(LayoutMode::VERSE_BY_VERSE);
    EXPECT_EQ(layout.getLayoutMode(), LayoutMode::VERSE_BY_VERSE);
    EXPECT_TRUE(layout.isEnabled());
    EXPECT_FALSE(layout.hasItem());
    EXPECT_TRUE(layout.getFeatures().isEmpty());
}

TEST(LayoutsConfigTest, ItemsCopyFromReplacesContent) {
    LayoutItems items;
    items.add(u"OLD");
    LayoutItems other;
    other.add(u"C01");
    other.add(LayoutItemType::NOTES, u"C02");
    items.copyFrom(other);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items.get(1)->isEqual(other.get(1).get()));
    EXPECT_NE(items.get(1), other.get(1));
    items.copyFrom(items);
    EXPECT_EQ(items.size(), 2);
}

TEST(LayoutsConfigTest, ItemTypeTexts) {
    EXPECT_EQ(LayoutItemType::fromString(u"main"), LayoutItemType::MAIN);
    EXPECT_EQ(LayoutItemType::fromString(u"notes"), LayoutItemType::NOTES);
    EXPECT_FALSE(LayoutItemType::fromString(u"Main").has_value());
    EXPECT_FALSE(LayoutItemType::fromString(String()).has_value());
    EXPECT_EQ(LayoutItemType::NOTES.getText(), u"notes");
    EXPECT_FALSE(LayoutItemType::fromOrdinal(2).has_value());
    EXPECT_THROW(LayoutItemType::valueOf("Main"), common::InvalidArgumentException);
}

} // namespace
} // namespace rizezivor
