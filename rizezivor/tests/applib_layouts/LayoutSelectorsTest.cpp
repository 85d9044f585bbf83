/*
 * Checks how an AppLibrary chooses book collections for the panes of a layout. Features on the
 * collections decide which of them a selector offers; when one slot changes, the library adjusts
 * the others so that the layout stays usable. In the other direction, the items of a layout
 * configuration become the library's current collections, with missing ones filled in from the
 * library. Offers and replacements follow the order in which collections were added, so the order
 * of the addCollection calls is part of each test. Lists are compared by their ids, and an empty
 * slot is a null entry.
 */
#include "rizezivor/tests/applib_layouts/LayoutsTestSupport.h"

#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutsConfig.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using layoutstest::addCollection;
using layoutstest::ids;
using layoutstest::newLibrary;
using layoutstest::Ptr;
using List = AppLibrary::BookCollectionList;

// A collection needs two features to be offered: the allow feature of the mode and the feature of
// the selector. Either one alone is not enough.
constexpr const char16_t* kAllowSingle = u"bc-layout-allow-single-pane";
constexpr const char16_t* kAllowTwo = u"bc-layout-allow-two-pane";
constexpr const char16_t* kAllowVbv = u"bc-layout-allow-verse-by-verse";
// The names count selectors from 1, the method's argument from 0: index 0 in two-pane mode asks
// for bc-layout-selector-two-pane-1.
constexpr const char16_t* kSelSingle = u"bc-layout-selector-single-pane";
constexpr const char16_t* kSelTwo1 = u"bc-layout-selector-two-pane-1";
constexpr const char16_t* kSelTwo2 = u"bc-layout-selector-two-pane-2";
constexpr const char16_t* kSelVbv1 = u"bc-layout-selector-verse-by-verse-1";
constexpr const char16_t* kSelVbv2 = u"bc-layout-selector-verse-by-verse-2";
constexpr const char16_t* kRestricted = u"bc-layout-restricted";

TEST(LayoutSelectorsTest, EachSelectorOffersTheCollectionsWithItsFeatures) {
    auto library = newLibrary();
    // Each collection has gaps on purpose. A lacks both second selectors, B the single-pane
    // selector, and C the allow features for single pane and two panes, although it has selectors
    // for both.
    Ptr a = addCollection(*library, u"A", {kAllowSingle, kSelSingle, kAllowTwo, kSelTwo1, kAllowVbv, kSelVbv1});
    Ptr b = addCollection(*library, u"B", {kAllowSingle, kAllowTwo, kSelTwo1, kSelTwo2, kAllowVbv, kSelVbv2});
    Ptr c = addCollection(*library, u"C", {kSelSingle, kSelTwo2, kAllowVbv, kSelVbv1, kSelVbv2});
    struct Case {
        LayoutMode mode;
        // Counts from 0. Index 2 adds a null entry in front, the choice of no collection. In
        // verse-by-verse mode it then offers the same collections as index 1, since there is no
        // feature for a third selector.
        int selector;
        List expected;
    };
    const Case cases[] = {
        {LayoutMode::SINGLE_PANE, 0, {a}},          // B lacks the selector, C the allow feature
        {LayoutMode::SINGLE_PANE, 2, {nullptr, a}}, // the index plays no part beyond the none entry
        {LayoutMode::TWO_PANE, 0, {a, b}},
        {LayoutMode::TWO_PANE, 1, {b}},             // C is not allowed in two panes
        {LayoutMode::VERSE_BY_VERSE, 0, {a, c}},
        {LayoutMode::VERSE_BY_VERSE, 1, {b, c}},
        {LayoutMode::VERSE_BY_VERSE, 2, {nullptr, b, c}},
    };
    // Inside the loop, c is the case and hides the collection C of the same name.
    for (const auto& c : cases) {
        EXPECT_EQ(ids(library->getBookCollectionsForLayoutSelector(c.mode, c.selector)), ids(c.expected))
            << c.mode.name() << " selector " << c.selector;
    }
    // Leaving out the index means the first selector: index 1 would give B alone.
    EXPECT_EQ(ids(library->getBookCollectionsForLayoutSelector(LayoutMode::TWO_PANE)), ids({a, b}));
}

TEST(LayoutSelectorsTest, RestrictedCollectionIsNeverOfferedAloneButIsInTwoPanes) {
    auto library = newLibrary();
    // Has the allow and selector features for both modes, so the restriction is the one thing that
    // can keep it out of the single pane.
    Ptr r = addCollection(*library, u"R", {kAllowSingle, kSelSingle, kAllowTwo, kSelTwo1, kRestricted});
    EXPECT_TRUE(library->getBookCollectionsForLayoutSelector(LayoutMode::SINGLE_PANE, 0).empty());
    EXPECT_EQ(ids(library->getBookCollectionsForLayoutSelector(LayoutMode::TWO_PANE, 0)), ids({r}));
}

TEST(LayoutSelectorsTest, FeatureValuesCountAsOnOnlyForTheTrueWords) {
    auto library = newLibrary();
    struct Case {
        const char16_t* id;
        const char16_t* allow;
        const char16_t* selector;
    };
    // T and Y show that TRUE, 1, yes and on all count, whatever the feature. N then fails because
    // of "enabled", as its "on" would do, and F because of its allow value.
    const Case cases[] = {
        {u"T", u"TRUE", u"1"}, {u"Y", u"yes", u"on"}, {u"N", u"on", u"enabled"}, {u"F", u"false", u"true"},
    };
    for (const auto& c : cases) {
        Ptr collection = addCollection(*library, c.id);
        collection->getFeatures().addOrModify(common::String(kAllowSingle), common::String(c.allow));
        collection->getFeatures().addOrModify(common::String(kSelSingle), common::String(c.selector));
    }
    EXPECT_EQ(ids(library->getBookCollectionsForLayoutSelector(LayoutMode::SINGLE_PANE)),
              (std::vector<std::string>{"T", "Y"}));
}

TEST(LayoutSelectorsTest, MergedListKeepsFirstAppearanceAndDropsNone) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    Ptr c = addCollection(*library, u"C");
    // The lists are read one after the other: B and A from the first, C as the one new entry of
    // the second, nothing from the third. The null entry is dropped.
    EXPECT_EQ(ids(AppLibrary::getMergedBookCollectionList({{b, a}, {nullptr, a, c}, {b}})), ids({b, a, c}));
    EXPECT_TRUE(AppLibrary::getMergedBookCollectionList({}).empty());
    EXPECT_TRUE(AppLibrary::getMergedBookCollectionList({{nullptr}}).empty());
}

TEST(LayoutSelectorsTest, ThirdVerseByVerseSelectorOnlyForMoreThanTwoDistinctCollections) {
    {   // offers (A, B), (A, B), (none, A, B)
        auto library = newLibrary();
        // Two distinct collections, each offered three times. The none entry of the third selector
        // must not count, or the total would be three.
        addCollection(*library, u"A", {kAllowVbv, kSelVbv1, kSelVbv2});
        addCollection(*library, u"B", {kAllowVbv, kSelVbv1, kSelVbv2});
        EXPECT_FALSE(library->hasThirdVerseByVerseLayoutSelector());
    }
    {   // offers (A), (B, C), (none, B, C)
        auto library = newLibrary();
        // No selector offers three collections here; the count goes over all selectors together,
        // giving A, B and C.
        addCollection(*library, u"A", {kAllowVbv, kSelVbv1});
        addCollection(*library, u"B", {kAllowVbv, kSelVbv2});
        addCollection(*library, u"C", {kAllowVbv, kSelVbv2});
        EXPECT_TRUE(library->hasThirdVerseByVerseLayoutSelector());
    }
    {   // a third collection without the allow feature does not count
        auto library = newLibrary();
        addCollection(*library, u"A", {kAllowVbv, kSelVbv1});
        addCollection(*library, u"B", {kAllowVbv, kSelVbv2});
        // Its selector feature alone does not make it an offer, so A and B remain and the answer
        // is false.
        addCollection(*library, u"C", {kSelVbv2});
        EXPECT_FALSE(library->hasThirdVerseByVerseLayoutSelector());
    }
}

TEST(LayoutSelectorsTest, SlotQuestions) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    Ptr r = addCollection(*library, u"R", {kRestricted});
    Ptr s = addCollection(*library, u"S");
    // Sets the feature to false instead of leaving it out, which shows that its value is read, not
    // just its presence.
    s->getFeatures().addOrModify(common::String(kRestricted), common::String(u"false"));

    EXPECT_EQ(AppLibrary::countMatchingCollections({a, b, a}, a), 2);
    // Null can be searched for like a collection and then counts the empty slots.
    // hasMatchingCollection below leaves them out, so two empty slots are no repeat.
    EXPECT_EQ(AppLibrary::countMatchingCollections({a, nullptr, nullptr}, nullptr), 2);
    EXPECT_EQ(AppLibrary::countMatchingCollections({a, b}, r), 0);

    EXPECT_TRUE(AppLibrary::hasMatchingCollection({a, b, a}));
    EXPECT_FALSE(AppLibrary::hasMatchingCollection({a, b, nullptr}));
    EXPECT_FALSE(AppLibrary::hasMatchingCollection({a, nullptr, nullptr})) << "empty slots are no match";

    EXPECT_TRUE(AppLibrary::isRestrictedBookCollection(r));
    EXPECT_FALSE(AppLibrary::isRestrictedBookCollection(s));
    EXPECT_FALSE(AppLibrary::isRestrictedBookCollection(nullptr));

    // Empty slots are passed over. It follows that a list without a single collection counts as
    // all restricted, as the next line shows.
    EXPECT_TRUE(AppLibrary::isAllRestricted({r, nullptr, r}));
    EXPECT_TRUE(AppLibrary::isAllRestricted({nullptr, nullptr}));
    EXPECT_FALSE(AppLibrary::isAllRestricted({r, a}));
}

// The slots are given as they stand after the user's choice: the changed slot already holds its
// new collection, and the others may now clash with it.
struct UpdateCase {
    const char* name;
    std::vector<int> slots;    // indexes into the collections, -1 for an empty slot
    int changed;
    std::vector<int> expected;
    // True if slots were replaced and the layout is sound afterwards. False covers both a layout
    // that needed no change and one that could not be repaired.
    bool answer;
};

class UpdateOtherSlotsTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateOtherSlotsTest, KeepsTheLayoutSound) {
    const UpdateCase& c = GetParam();
    auto library = newLibrary();
    // A, B, C, D in this order; none restricted.
    std::vector<Ptr> all{addCollection(*library, u"A"), addCollection(*library, u"B"), addCollection(*library, u"C"),
                         addCollection(*library, u"D")};
    // Turns indexes into collections, with any negative index giving an empty slot, so input and
    // expected result can be written in the same form.
    auto toSlots = [&all](const std::vector<int>& indexes) {
        List slots;
        for (int i : indexes) slots.push_back(i < 0 ? nullptr : all[i]);
        return slots;
    };
    List slots = toSlots(c.slots);
    // The list is changed in place. The changed slot is kept; the other filled slots are given
    // anew from first to last, each the first collection not yet used. For B, B, C with slot 0
    // changed, slot 1 gets A, and slot 2 gets C because B and A are taken.
    EXPECT_EQ(library->updateOtherBookCollectionsForLayout(slots, c.changed), c.answer);
    EXPECT_EQ(ids(slots), ids(toSlots(c.expected)));
}

// The last argument makes the case name part of the test name. GoogleTest wants such names unique
// and made of letters, digits or underscores, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateOtherSlotsTest,
    ::testing::Values(
        // (A, B, C), slot 0 set to B: slot 1 becomes A, slot 2 keeps C (A and B used).
        UpdateCase{"Repeat", {1, 1, 2}, 0, {1, 0, 2}, true},
        // (A, B, D), slot 0 set to B: slot 2 becomes C, not D, even though D was fine.
        UpdateCase{"RepeatWithFineSlot", {1, 1, 3}, 0, {1, 0, 2}, true},
        // Nothing repeats and not all restricted: untouched.
        UpdateCase{"Sound", {0, 1, 2}, 1, {0, 1, 2}, false},
        // (A, none, C) with slot 0 set to C: the empty slot stays, slot 2 gets the first other than C.
        UpdateCase{"EmptySlotStays", {2, -1, 2}, 0, {2, -1, 0}, true},
        // The changed slot holds none: untouched.
        UpdateCase{"ChangedToNone", {-1, 1, 1}, 0, {-1, 1, 1}, false},
        // An index outside the slots changes nothing.
        UpdateCase{"IndexOutside", {1, 1}, 5, {1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutSelectorsTest, AllRestrictedAppLeavesLastCandidateAndAnswersFalse) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A", {kRestricted});
    Ptr b = addCollection(*library, u"B", {kRestricted});
    Ptr c = addCollection(*library, u"C", {kRestricted});
    // Nothing repeats, but both slots are restricted, which is reason enough to look for another
    // partner. For slot 1 the method tries B and then C; neither helps, and C stays in the slot.
    // An answer of false is therefore no promise that the list is untouched.
    List slots{a, b};
    EXPECT_FALSE(library->updateOtherBookCollectionsForLayout(slots, 0));
    EXPECT_EQ(ids(slots), ids({a, c})) << "the last collection other than A was tried last";
}

TEST(LayoutSelectorsTest, AllRestrictedSlotsGetAnUnrestrictedPartner) {
    auto library = newLibrary();
    Ptr r1 = addCollection(*library, u"R1", {kRestricted});
    Ptr r2 = addCollection(*library, u"R2", {kRestricted});
    Ptr free = addCollection(*library, u"F");
    // Again no repeat, but all restricted. R2 does not help as a partner for R1, F does, and one
    // unrestricted collection is enough for the whole layout.
    List slots{r1, r2};
    EXPECT_TRUE(library->updateOtherBookCollectionsForLayout(slots, 0));
    EXPECT_EQ(ids(slots), ids({r1, free}));
}

TEST(LayoutSelectorsTest, AllowedLayoutMode) {
    auto library = newLibrary();
    // Set before there is any collection. With nothing to consult, the configured mode is returned
    // as it is.
    library->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    EXPECT_EQ(library->getAllowedLayoutMode(), LayoutMode::TWO_PANE) << "no collection: the configured mode";

    Ptr only = addCollection(*library, u"V", {kAllowVbv});
    // The configured two-pane mode is not allowed by the one collection, so the mode that it does
    // allow comes out.
    EXPECT_EQ(library->getAllowedLayoutMode(), LayoutMode::VERSE_BY_VERSE);
    only->getFeatures().addOrModify(common::String(kAllowTwo), common::String(u"true"));
    // Both modes are allowed now, and the configured one is preferred.
    EXPECT_EQ(library->getAllowedLayoutMode(), LayoutMode::TWO_PANE);
    library->getConfig().setLayoutMode(LayoutMode::SINGLE_PANE);
    // The configured single pane is not allowed, so the fixed order decides, in which two panes
    // come before verse by verse.
    EXPECT_EQ(library->getAllowedLayoutMode(), LayoutMode::TWO_PANE) << "first allowed in the fixed order";
    only->getFeatures().removeFeature(common::String(kAllowTwo));
    only->getFeatures().removeFeature(common::String(kAllowVbv));
    // With a collection that allows no mode, the result is VERSE_BY_VERSE and not the configured
    // mode, unlike in a library without collections.
    EXPECT_EQ(library->getAllowedLayoutMode(), LayoutMode::VERSE_BY_VERSE) << "allows none";
    EXPECT_EQ(library->getConfig().getLayoutMode(), LayoutMode::SINGLE_PANE) << "configuration unchanged";
}

// ----- Current collections from a layout -----

List current(AppLibrary& library) {
    // Copies the items into a plain list, the form that ids() is given throughout.
    const auto& items = library.getCurrentBookCollections().items();
    return List(items.begin(), items.end());
}

TEST(LayoutSelectorsTest, CurrentCollectionsFromLayoutItems) {
    // One library serves all cases, so each call must replace the current collections of the case
    // before instead of adding to them.
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    Ptr c = addCollection(*library, u"C");
    struct Case {
        const char* name;
        LayoutMode mode;
        std::vector<const char16_t*> ids;
        List expected;
    };
    // In two-pane mode a missing second item is filled with the library's second collection. For X
    // and C, X is unknown and skipped, C comes first and B is added. The fill does not look for
    // repeats, so a layout with B alone gives B twice.
    const Case cases[] = {
        {"items in order, ids ignoring case", LayoutMode::VERSE_BY_VERSE, {u"c", u"A", u"b"}, {c, a, b}},
        {"missing skipped, second added", LayoutMode::TWO_PANE, {u"X", u"C"}, {c, b}},
        {"second added even when first", LayoutMode::TWO_PANE, {u"B"}, {b, b}},
        {"same collection twice", LayoutMode::TWO_PANE, {u"C", u"C"}, {c, c}},
        {"single pane missing gives first", LayoutMode::SINGLE_PANE, {u"X"}, {a}},
        {"empty two-pane gives first and second", LayoutMode::TWO_PANE, {}, {a, b}},
    };
    for (const auto& k : cases) {
        // The layout is built here and is not part of the library's configuration; the method
        // works from its argument.
        LayoutConfig layout(k.mode);
        for (const char16_t* id : k.ids) layout.getItems().add(common::String(id));
        library->updateCurrentBookCollectionsFromLayoutConfig(layout);
        EXPECT_EQ(ids(current(*library)), ids(k.expected)) << k.name;
    }
}

TEST(LayoutSelectorsTest, TwoPaneLayoutWithOneCollectionAppStaysWithOne) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    LayoutConfig layout(LayoutMode::TWO_PANE);
    // The layout has no items, so both panes would be filled from the library. It has just one
    // collection, and the result stays at one entry rather than getting a null or a repeat.
    library->updateCurrentBookCollectionsFromLayoutConfig(layout);
    EXPECT_EQ(ids(current(*library)), ids({a}));
    auto empty = newLibrary();
    empty->updateCurrentBookCollectionsFromLayoutConfig(layout);
    EXPECT_TRUE(current(*empty).empty());
}

TEST(LayoutSelectorsTest, InitFollowsTheConfiguredModesLayout) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    Ptr c = addCollection(*library, u"C");
    LayoutsConfig& layouts = library->getConfig().getLayoutsConfig();
    auto two = layouts.getLayoutConfig(LayoutMode::TWO_PANE);
    // Stops the test here if the new library has no two-pane layout, as the next lines use the
    // pointer.
    ASSERT_NE(two, nullptr);
    two->getItems().clear();
    // The items name C before A, the reverse of the library's order, so the result shows that the
    // layout's order counts.
    two->getItems().add(common::String(u"C"));
    two->getItems().add(common::String(u"A"));
    library->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    // Reads the layout for the configured mode, so the mode and the items must both be set before
    // the call.
    library->initCurrentBookCollectionsForLayout();
    EXPECT_EQ(ids(current(*library)), ids({c, a}));

    // Without a layout for the mode the panes still come from the first and second collection.
    layouts.clear();
    library->initCurrentBookCollectionsForLayout();
    EXPECT_EQ(ids(current(*library)), ids({a, b}));
}

TEST(LayoutSelectorsTest, ChangeToSinglePaneLayout) {
    auto library = newLibrary();
    addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    // Starts from another mode, so that the change to a single pane can be seen.
    library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
    // One call changes three things that must agree: the configured mode, the single-pane layout,
    // whose items become B alone, and the current collections. The checks below take them in turn.
    library->changeToSinglePaneLayout(b);
    EXPECT_EQ(library->getConfig().getLayoutMode(), LayoutMode::SINGLE_PANE);
    auto single = library->getConfig().getLayoutsConfig().getLayoutConfig(LayoutMode::SINGLE_PANE);
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->getItems().size(), 1);
    EXPECT_EQ(single->getItems().get(0)->getBookCollectionId(), u"B");
    EXPECT_EQ(ids(current(*library)), ids({b}));

    // A configuration without a single-pane layout gets one.
    library->getConfig().getLayoutsConfig().clear();
    // The mode is already single pane at this point, so the call must add the missing layout even
    // when the mode itself does not change.
    library->changeToSinglePaneLayout(b);
    EXPECT_TRUE(library->getConfig().getLayoutsConfig().getLayoutConfig(LayoutMode::SINGLE_PANE)->hasBookCollection(
        common::String(u"B")));
}

} // namespace
} // namespace rizezivor
