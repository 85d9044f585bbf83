/*
 * Checks how a resource collection keeps its display settings, type, item count and styles, and
 * how the list around it finds and moves collections. Display settings live as feature texts and
 * are read back as typed values, so the tests go through both sides. A collection left at the
 * default block mode takes its answer from the list. The last test covers the static table of
 * collection codes and what it answers for a code it doesn't know.
 */
#include "rizezivor/resources/AquiferCollections.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceItems.h"

#include <gtest/gtest.h>

#include "common/text/Exceptions.h"

namespace rizezivor {
namespace {

TEST(ResourceCollectionsTest, NewCollectionStartsWithDefaultModesAndExactTextsOnly) {
    ResourceCollection collection(u"N1");
    EXPECT_EQ(collection.getBlockDisplayMode(), ResourceBlockDisplayMode::DEFAULT);
    EXPECT_EQ(collection.getTitleDisplayType(), ResourceTitleDisplayType::REFERENCE);
    EXPECT_EQ(collection.getFeatures().getValue(u"block-display"), u"default");
    EXPECT_EQ(collection.getFeatures().getValue(u"title-display"), u"reference");
    EXPECT_EQ(collection.getTitleDisplayCustom(), u"");

    // A text that matches no mode exactly is read as the default mode. It is not an error.
    collection.getFeatures().setValue(u"block-display", u"Collapsible"); // letter case counts
    EXPECT_EQ(collection.getBlockDisplayMode(), ResourceBlockDisplayMode::DEFAULT);
    // Passing no type leaves the stored text at "reference"; it does not become empty.
    collection.setTitleDisplayType(std::nullopt);
    EXPECT_EQ(collection.getFeatures().getValue(u"title-display"), u"reference");
    collection.setTitleDisplayType(ResourceTitleDisplayType::CUSTOM);
    // The placeholder is stored and returned as written, so filling it in is not the getter's
    // work.
    collection.setTitleDisplayCustom(u"Note on %reference%");
    EXPECT_EQ(collection.getTitleDisplayType(), ResourceTitleDisplayType::CUSTOM);
    EXPECT_EQ(collection.getTitleDisplayCustom(), u"Note on %reference%");

    // valueOf takes the constant's name and getText gives the stored text, here ALWAYS_OPEN and
    // "always-open". That is why "reference", a text and not a name, throws below, whereas
    // fromString reports an unreadable text by an empty result.
    EXPECT_EQ(ResourceBlockDisplayMode::valueOf("ALWAYS_OPEN").getText(), u"always-open");
    EXPECT_THROW(ResourceTitleDisplayType::valueOf("reference"), common::InvalidArgumentException);
    EXPECT_FALSE(ResourceTitleDisplayType::fromString(common::String()).has_value());
}

TEST(ResourceCollectionsTest, CollapsibilityFollowsTheCollectionThenTheListDefault) {
    struct Case {
        std::optional<ResourceBlockDisplayMode> listMode; // none: the list untouched
        ResourceBlockDisplayMode own;
        bool collapsible;
    };
    // A collection's own mode decides unless it is DEFAULT; only then does the list's mode count.
    // In the last row both are DEFAULT and the answer is false, whereas an untouched list gives
    // true. Setting DEFAULT on the list is therefore not the same as leaving it alone.
    const Case cases[] = {
        {std::nullopt, ResourceBlockDisplayMode::DEFAULT, true},
        {std::nullopt, ResourceBlockDisplayMode::COLLAPSIBLE, true},
        {std::nullopt, ResourceBlockDisplayMode::ALWAYS_OPEN, false},
        {ResourceBlockDisplayMode::ALWAYS_OPEN, ResourceBlockDisplayMode::DEFAULT, false},
        {ResourceBlockDisplayMode::ALWAYS_OPEN, ResourceBlockDisplayMode::COLLAPSIBLE, true},
        {ResourceBlockDisplayMode::DEFAULT, ResourceBlockDisplayMode::DEFAULT, false},
    };
    for (const Case& c : cases) {
        ResourceCollections collections;
        auto collection = collections.add(u"A");
        // The list is only touched when the case names a mode, which keeps the untouched state
        // apart from an explicit DEFAULT.
        if (c.listMode) collections.setDefaultBlockDisplayMode(*c.listMode);
        collection->setBlockDisplayMode(c.own);
        EXPECT_EQ(collections.isCollapsible(*collection), c.collapsible)
            << c.own.name() << " under " << (c.listMode ? c.listMode->name() : "untouched");
    }
}

TEST(ResourceCollectionsTest, TypeComesFromTheCodeOnceAndIsKept) {
    ResourceCollections collections;
    auto keyTerms = collections.add(u"K");
    keyTerms->setCollectionCode(u"BiblicaStudyNotesKeyTerms");
    auto notes = collections.add(u"T");
    notes->setCollectionCode(u"tyndalestudynotes"); // the table ignores letter case
    auto custom = collections.add(u"C");
    auto unknown = collections.add(u"U");
    unknown->setCollectionCode(u"SomethingElse");
    EXPECT_EQ(keyTerms->getResourceType(), ResourceType::DICTIONARY);
    EXPECT_EQ(notes->getResourceType(), ResourceType::STUDY_NOTES);
    EXPECT_EQ(custom->getResourceType(), ResourceType::CUSTOM);
    EXPECT_EQ(unknown->getResourceType(), ResourceType::CUSTOM);
    // The type was already asked for above, when this collection had no code, and CUSTOM was kept.
    // A code has to be set before the first call of getResourceType to have an effect.
    custom->setCollectionCode(u"TyndaleStudyNotes"); // a type once found stays
    EXPECT_EQ(custom->getResourceType(), ResourceType::CUSTOM);
    // Only T is listed: C now carries a study notes code too, but its kept type still says CUSTOM.
    EXPECT_EQ(collections.getResourceCollectionIds(ResourceType::STUDY_NOTES), (common::StringList{u"T"}));
}

TEST(ResourceCollectionsTest, LookupsTakeTheFirstMatchAndReorderMovesAsTheListDoes) {
    ResourceCollections collections;
    for (const char16_t* id : {u"A", u"B", u"C", u"D"}) collections.add(id)->setLanguage(u"en");
    // B and C share code and language, so the lookup has to settle for the first in list order.
    // The fifth collection has the code but an empty id and no language set here.
    collections.get(1)->setCollectionCode(u"X");
    collections.get(2)->setCollectionCode(u"X");
    collections.add(u"")->setCollectionCode(u"X");
    EXPECT_EQ(collections.getFromCollectionCodeAndLanguage(u"X", u"en")->getId(), u"B");
    EXPECT_EQ(collections.getFromCollectionCodeAndLanguage(u"X", u"fr"), nullptr);
    // A collection with an empty id is in the list, yet asking for an empty id finds nothing.
    EXPECT_EQ(collections.getFromId(u""), nullptr);
    EXPECT_EQ(collections.getIndexFromId(u"C"), 2);
    EXPECT_EQ(collections.getIndexFromId(u"Z"), -1);

    // Joins the ids into one text to compare the order at a glance. The fifth collection adds
    // nothing to it because its id is empty.
    auto ids = [&collections] {
        std::u16string out;
        for (const auto& c : collections) out += c->getId().view();
        return out;
    };
    // When moving down, the target index counts places before the item is taken out. A goes in
    // front of C, which stands at index 2, and ends up at index 1: ABCD becomes BACD.
    collections.reorder(0, 2);
    EXPECT_EQ(ids(), u"BACD");
    // When moving up, the target is the final place: A to 0 gives ABCD, then D to 1 gives ADBC.
    collections.reorder(1, 0);
    collections.reorder(3, 1);
    EXPECT_EQ(ids(), u"ADBC");
}

TEST(ResourceCollectionsTest, ItemCountIsStoredUntilTheListIsMadeAndStylesAreAddedOnce) {
    ResourceCollections collections;
    auto collection = collections.add(u"A");
    collection->setItemCount(7);
    EXPECT_EQ(collection->getItemCount(), 7);
    // Clearing also drops the stored count of 7. From the next call of getResourceItems on, the
    // count is taken from the real list.
    collections.clearResourceItems();
    EXPECT_EQ(collection->getItemCount(), 0);
    collection->getResourceItems().add(std::make_shared<ResourceItem>());
    EXPECT_EQ(collection->getItemCount(), 1);
    EXPECT_EQ(collection->getResourceItems().getResourceCollectionId(), u"A");

    // This style is added first, so initStyles has to leave it alone and add only the missing
    // ".content". The second call finds both and adds nothing, which leaves two.
    collection->getStyles().addStyleIfNotAlready(u".title", u"Mine", u"color:red;");
    collection->initStyles();
    collection->initStyles();
    ASSERT_EQ(collection->getStyles().size(), 2);
    EXPECT_EQ(collection->getStyles().get(0)->getDescription(), u"Mine");
    EXPECT_EQ(collection->getStyles().get(1)->getName(), u".content");
}

TEST(AquiferCollectionsTest, LookupsIgnoreCaseAndFallBackForUnknownCodes) {
    const common::String open(u"aquiferopenstudynotes");
    EXPECT_EQ(AquiferCollections::getCollectionDisplayName(open), u"Aquifer Open Study Notes");
    EXPECT_EQ(AquiferCollections::getCollectionShortName(open), u"AOSN");
    EXPECT_TRUE(AquiferCollections::isGitHubSourced(open));
    EXPECT_EQ(AquiferCollections::getCollectionGitHubOwner(open), u"BibleAquifer");
    // The table answers in its own spelling, although the code was asked for in lower case.
    EXPECT_EQ(AquiferCollections::getCollectionGitHubRepo(open), u"AquiferOpenStudyNotes");
    EXPECT_EQ(AquiferCollections::getCollectionGitHubBasePath(open), u"");

    // A known code from another source, an unknown code and a default String all get the same
    // fallback answers.
    for (const common::String& code : {common::String(u"TyndaleStudyNotes"), common::String(u"Unknown"), common::String()}) {
        EXPECT_FALSE(AquiferCollections::isGitHubSourced(code));
        EXPECT_EQ(AquiferCollections::getCollectionSourceType(code), u"api");
        EXPECT_EQ(AquiferCollections::getCollectionGitHubOwner(code), u"");
        // The owner falls back to an empty text and not to null, whereas the display name and
        // short name of an unknown code are null. Callers have to tell the two apart.
        EXPECT_FALSE(AquiferCollections::getCollectionGitHubOwner(code).isNull());
        EXPECT_EQ(AquiferCollections::getCollectionGitHubRepo(code), u"");
    }
    EXPECT_TRUE(AquiferCollections::getCollectionDisplayName(u"Unknown").isNull());
    EXPECT_TRUE(AquiferCollections::getCollectionShortName(common::String()).isNull());
    EXPECT_EQ(AquiferCollections::getCollectionResourceType(u"Unknown"), ResourceType::CUSTOM);
    // Each comparison adds 1 when true, so the sum reaches 5 only if all five codes are study
    // notes.
    int studyNotes = 0;
    for (const common::String& code :
         {AquiferCollections::BIBLICA_STUDY_NOTES, AquiferCollections::TYNDALE_STUDY_NOTES,
          AquiferCollections::AQUIFER_OPEN_STUDY_NOTES, AquiferCollections::KAV_OPEN_TRANSLATORS_NOTES,
          AquiferCollections::UW_TRANSLATION_NOTES}) {
        studyNotes += AquiferCollections::getCollectionResourceType(code) == ResourceType::STUDY_NOTES;
    }
    EXPECT_EQ(studyNotes, 5);
}

} // namespace
} // namespace rizezivor
