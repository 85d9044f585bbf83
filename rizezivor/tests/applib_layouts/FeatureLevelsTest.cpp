/*
 * Checks how an AppLibrary resolves and stores feature values on three levels, and how it keeps
 * its book colours and book group texts in step with the books. Each test builds a new library,
 * changes its books or configuration, calls a library method and then looks at the same
 * configuration objects again. The update methods work in place on that configuration, so
 * sub-groups and groups must be set on the books before the update runs. Definitions that already
 * exist matter as much as new ones: several tests check that user texts and colours survive an
 * update.
 */
#include "rizezivor/tests/applib_layouts/LayoutsTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using layoutstest::addBook;
using layoutstest::addCollection;
using layoutstest::newLibrary;
using layoutstest::Ptr;

// Must be a name that a new library does not set, because the first lookup below expects it to be
// absent on all levels.
const String kName(u"test-feature");

// The members depend on each other: the collection is added to the library and the book to the
// collection. C++ initialises them in the order of declaration, so that order must stay.
struct LevelsFixture {
    std::shared_ptr<AppLibrary> library = newLibrary();
    Ptr collection = addCollection(*library, u"A");
    std::shared_ptr<Book> book = addBook(collection, u"JHN");
    common::Features& app() { return library->getConfig().getFeatures(); }
};

TEST(FeatureLevelsTest, LookupGoesBookOverCollectionOverApp) {
    LevelsFixture f;
    // With the feature set nowhere, the level is still APP_LEVEL. The level alone therefore does
    // not tell whether the feature exists.
    EXPECT_EQ(f.library->getFeatureLevel(f.collection, f.book, kName), FeatureLevel::APP_LEVEL);
    EXPECT_EQ(f.library->getFeatureValue(f.collection, f.book, kName), u"") << "nowhere set";

    f.app().addOrModify(kName, String(u"app"));
    f.collection->getFeatures().addOrModify(kName, String(u"collection"));
    EXPECT_EQ(f.library->getFeatureLevel(f.collection, f.book, kName), FeatureLevel::BOOK_COLLECTION_LEVEL);
    EXPECT_EQ(f.library->getFeatureValue(f.collection, f.book, kName), u"collection");
    // Without a collection argument the lookup goes from the book straight to the app, although
    // the book belongs to collection A. The arguments decide, not the book's own place in the
    // library.
    EXPECT_EQ(f.library->getFeatureValue(nullptr, f.book, kName), u"app");

    // Presence decides, not content: a feature set to an empty text on the book hides the
    // collection's value. Without the book argument, as in the last check, the collection wins
    // again.
    f.book->getFeatures().addOrModify(kName, String(u""));
    EXPECT_EQ(f.library->getFeatureLevel(f.collection, f.book, kName), FeatureLevel::BOOK_LEVEL);
    EXPECT_EQ(f.library->getFeatureValue(f.collection, f.book, kName), u"") << "an empty book value still wins";
    EXPECT_EQ(f.library->getFeatureLevel(f.collection, nullptr, kName), FeatureLevel::BOOK_COLLECTION_LEVEL);
}

TEST(FeatureLevelsTest, SetAtEachLevel) {
    // Setting a value on a wider level also removes it from the narrowest object passed in, so
    // that this object no longer hides the wider value. For APP_LEVEL with book and collection,
    // the book loses "b", the collection keeps "c" and the app gets "new".
    struct Case {
        const char* name;
        FeatureLevel level;
        bool withBook;
        bool withCollection;
        // Expected values afterwards; null means the feature is absent at that level.
        const char16_t* book;
        const char16_t* collection;
        const char16_t* app;
    };
    // Before each case: book "b", collection "c", app "a".
    const Case cases[] = {
        {"book level", FeatureLevel::BOOK_LEVEL, true, true, u"new", u"c", u"a"},
        {"book level without book", FeatureLevel::BOOK_LEVEL, false, true, u"b", u"c", u"a"},
        {"collection level with book drops the book's only", FeatureLevel::BOOK_COLLECTION_LEVEL, true, true,
         nullptr, u"c", u"a"},
        {"collection level for the collection", FeatureLevel::BOOK_COLLECTION_LEVEL, false, true, u"b", u"new", u"a"},
        {"collection level with neither", FeatureLevel::BOOK_COLLECTION_LEVEL, false, false, u"b", u"c", u"a"},
        {"app level with book", FeatureLevel::APP_LEVEL, true, true, nullptr, u"c", u"new"},
        {"app level for the collection", FeatureLevel::APP_LEVEL, false, true, u"b", nullptr, u"new"},
        {"app level alone", FeatureLevel::APP_LEVEL, false, false, u"b", u"c", u"new"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since the call removes and overwrites values that the next
        // case expects to find.
        LevelsFixture f;
        f.book->getFeatures().addOrModify(kName, String(u"b"));
        f.collection->getFeatures().addOrModify(kName, String(u"c"));
        f.app().addOrModify(kName, String(u"a"));
        // A null book or collection means that it is not part of the request. If the level needs
        // an object that is missing, nothing changes: BOOK_LEVEL without a book leaves "b", "c"
        // and "a".
        f.library->setFeatureValue(c.withCollection ? f.collection : nullptr, c.withBook ? f.book : nullptr, c.level,
                                   kName, String(u"new"));
        // Asks featureExists for absence instead of comparing with an empty text, because an empty
        // value is a set value to the lookup.
        auto check = [&](common::Features& features, const char16_t* expected, const char* level) {
            if (expected == nullptr) {
                EXPECT_FALSE(features.featureExists(kName)) << c.name << ": " << level;
            } else {
                EXPECT_EQ(features.getValue(kName), expected) << c.name << ": " << level;
            }
        };
        check(f.book->getFeatures(), c.book, "book");
        check(f.collection->getFeatures(), c.collection, "collection");
        check(f.app(), c.app, "app");
    }
}

// ----- Book colours -----

struct ColorsFixture {
    std::shared_ptr<AppLibrary> library = newLibrary();
    Ptr collection = addCollection(*library, u"A");
    ColorsFixture() {
        auto& themes = library->getConfig().getColorThemes();
        // Leaves exactly the themes Normal and Dark, so the tests know for which themes an update
        // has to supply a colour.
        themes.clear();
        themes.add(std::make_shared<common::ColorTheme>(String(u"Normal")));
        themes.add(std::make_shared<common::ColorTheme>(String(u"Dark")));
    }
    void addBookInSubGroup(const char16_t* bookId, const char16_t* subGroup) {
        addBook(collection, bookId)->setSubGroup(String(subGroup));
    }
    common::ColorDefs& defs() { return library->getConfig().getBookColorDefs(); }
    // Takes the expected colour from the same table and the configured colour scheme, so the tests
    // hold for whatever colours that table has. The position counts from 0 in the list of
    // definitions.
    String defaultColor(const char16_t* theme, int position) {
        return DefaultColors::getDefaultBookColor(library->getConfig().getColorScheme(), String(theme), position);
    }
};

TEST(BookColorsTest, NewSubGroupsGetADefaultColourPerTheme) {
    ColorsFixture f;
    // Starts from an empty list, so that Law lands at position 0 and History at 1; the default
    // colours depend on these positions.
    f.defs().clear();
    f.addBookInSubGroup(u"GEN", u"Law");
    f.addBookInSubGroup(u"EXO", u"Law");
    f.addBookInSubGroup(u"JOS", u"History");
    f.addBookInSubGroup(u"RUT", u"");
    f.library->updateBookColorDefs();
    // Four books give two definitions: GEN and EXO share Law, and the empty sub-group of RUT gets
    // none.
    ASSERT_EQ(f.defs().size(), 2);
    EXPECT_EQ(f.defs().get(0)->getName(), u"Law");
    EXPECT_EQ(f.defs().get(1)->getName(), u"History");
    EXPECT_TRUE(f.defs().get(1)->getMapping(String(u"Dark"))->getColorString().equalsIgnoreCase(f.defaultColor(u"Dark", 1)));
    EXPECT_TRUE(
        f.defs().get(0)->getMapping(String(u"Normal"))->getColorString().equalsIgnoreCase(f.defaultColor(u"Normal", 0)));
    // Gives the check of History its meaning: if positions 0 and 1 had the same Dark colour, it
    // could not show that the position counts.
    EXPECT_FALSE(f.defaultColor(u"Dark", 0).equalsIgnoreCase(f.defaultColor(u"Dark", 1))) << "colours by position";
}

TEST(BookColorsTest, ExistingColourStaysAndMissingThemeGetsADefault) {
    ColorsFixture f;
    f.defs().clear();
    // Occupies position 0, so "law" sits at position 1 and its missing Dark colour must be the
    // default for 1.
    f.defs().add(String(u"Other"));
    // The definition stays in the list and is filled in place, which is why the checks after the
    // update can go on using this pointer.
    auto law = f.defs().add(String(u"law"));
    law->addColorMapping(String(u"Normal"), String(u"#123456"));
    f.addBookInSubGroup(u"GEN", u"Law");
    f.library->updateBookColorDefs();
    ASSERT_EQ(f.defs().size(), 2) << "found without regard to case";
    EXPECT_EQ(law->getMapping(String(u"Normal"))->getColorString(), u"#123456");
    ASSERT_NE(law->getMapping(String(u"Dark")), nullptr) << "a colour of another theme is no colour for Dark";
    EXPECT_TRUE(law->getMapping(String(u"Dark"))->getColorString().equalsIgnoreCase(f.defaultColor(u"Dark", 1)));
}

TEST(BookColorsTest, UnusedDefinitionsGoOnlyInThePublishingTool) {
    for (bool tool : {false, true}) {
        ColorsFixture f;
        f.library->setIsTomewright(tool);
        f.defs().clear();
        f.defs().add(String(u"Gone"));
        // Run before any book has a sub-group. Even the tool keeps "Gone" here, so an app without
        // sub-groups does not lose its definitions.
        f.library->updateBookColorDefs();
        EXPECT_EQ(f.defs().size(), 1) << "no sub-group in use: nothing removed";
        f.addBookInSubGroup(u"GEN", u"Law");
        // Law is now in use. The app ends with Gone and Law, the tool with Law alone.
        f.library->updateBookColorDefs();
        EXPECT_EQ(f.defs().hasColorDef(String(u"Gone")), !tool) << (tool ? "tool" : "app");
        EXPECT_TRUE(f.defs().hasColorDef(String(u"Law")));
    }
}

// ----- Book groups -----

TEST(BookGroupsTest, UsedGroupsAndTheirStringMappings) {
    auto library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    addBook(a, u"GEN")->setGroup(String(u"Old Law"));
    addBook(a, u"EXO")->setGroup(String(u""));
    addBook(b, u"MAT")->setGroup(String(u"Gospels"));
    addBook(b, u"LEV")->setGroup(String(u"Old Law"));
    // Collected over all collections in order of first use: the empty group of EXO is left out,
    // and Old Law from collection B is not repeated.
    EXPECT_EQ(library->getUsedBookGroups(), (common::StringList{String(u"Old Law"), String(u"Gospels")}));

    auto& mappings = library->getConfig().getTranslationMappings();
    mappings.add(String(u"Book_Group_NT"))->addTranslation(String(u"en"), String(u"New"));
    mappings.add(String(u"Book_Group_Unused"));
    // Has no text, yet hasTranslations is expected to be true for it after the update. That call
    // thus tells whether the mapping exists, and false for Book_Group_Unused means that it was
    // removed.
    mappings.add(String(u"Other_Id"));
    mappings.add(String(u"Book_Group_Gospels"))->addTranslation(String(u"fr"), String(u"Evangiles"));

    // The id for a group is the prefix Book_Group_ plus the name with spaces turned into
    // underscores. Old Law becomes Book_Group_Old_Law, and the new mapping gets the name itself as
    // its English text.
    library->updateBookGroupTranslationMappings();
    EXPECT_TRUE(mappings.hasTranslations(String(u"Book_Group_Old_Law")));
    EXPECT_EQ(mappings.getTranslatedString(String(u"Book_Group_Old_Law"), String(u"en")), u"Old Law");
    EXPECT_EQ(mappings.getTranslatedString(String(u"Book_Group_Gospels"), String(u"fr")), u"Evangiles");
    EXPECT_TRUE(mappings.getTranslatedString(String(u"Book_Group_Gospels"), String(u"en")).isNull())
        << "an existing mapping keeps its texts";
    EXPECT_TRUE(mappings.hasTranslations(String(u"Book_Group_NT"))) << "built-in group stays";
    EXPECT_TRUE(mappings.hasTranslations(String(u"Other_Id")));
    EXPECT_FALSE(mappings.hasTranslations(String(u"Book_Group_Unused")));

    int size = mappings.size();
    // The second run meets the mapping made by the first. It must match Book_Group_Old_Law to the
    // group name with a space again, or the mapping would be removed or added twice.
    library->updateBookGroupTranslationMappings();
    EXPECT_EQ(mappings.size(), size) << "a second run keeps the mappings of used groups";
    EXPECT_TRUE(mappings.hasTranslations(String(u"Book_Group_Old_Law")));
}

} // namespace
} // namespace rizezivor
