// Font choices of a collection and its books: stored keys, restoring, the reader's pick and
// the record of the text-appearance screen.

#include "CollectionTestSupport.h"

#include "Book.h"
#include "TextAppearanceFont.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Styles.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"

namespace collectiontest {
namespace {

using rizezivor::FontChoiceType;

class FontsTest : public CollectionFixture {
protected:
    static void offer(rizezivor::FontChoice& choice, std::optional<FontChoiceType> type,
                      std::initializer_list<const char16_t*> families, const String& chosen = String()) {
        choice.setType(type);
        choice.getFontFamilies().clear();
        for (const char16_t* family : families) choice.getFontFamilies().push_back(family);
        choice.setFontChosen(chosen);
    }
    std::optional<String> stored(const String& key) const {
        auto value = defaults.get(key);
        return value ? value->text() : std::nullopt;
    }
    app::TextAppearanceFont pick(const String& family) { return app::TextAppearanceFont(u"C01", family, {}, u""); }
};

TEST_F(FontsTest, SavingStoresChosenFamiliesUnderCollectionAndBookKeys) {
    auto john = addLibBook(u"JHN");
    auto mark = addLibBook(u"MRK");
    auto luke = addLibBook(u"LUK");
    auto bc = prepared();
    offer(collection->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"Charis");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika", u"Gentium"}, u"Gentium");
    offer(mark->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {}, u"Ignored");
    offer(luke->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika"}, u"  ");
    defaults.set(u"font-C01-LUK", platform::Value(u"Kept"));

    bc->saveFontSelectionPreferences_fontFamily(pick(u"unused"));
    EXPECT_EQ(stored(u"font-C01"), String(u"Charis"));
    EXPECT_EQ(stored(u"font-C01-JHN"), String(u"Gentium"));
    EXPECT_EQ(stored(u"font-C01-MRK"), std::nullopt) << "a book following its collection stores nothing";
    EXPECT_EQ(stored(u"font-C01-LUK"), String(u"Kept")) << "a blank choice leaves the stored value";

    // A blank collection choice writes nothing either.
    defaults.set(u"font-C01", platform::Value(u"Earlier"));
    collection->getFontChoice().setFontChosen(u"");
    bc->saveFontSelectionPreferences_fontFamily(pick(u"unused"));
    EXPECT_EQ(stored(u"font-C01"), String(u"Earlier"));
}

TEST_F(FontsTest, RestoringPutsStoredTextsBackAndPassesOverTheRest) {
    auto john = addLibBook(u"JHN");
    auto acts = addLibBook(u"ACT");
    auto bc = prepared();
    offer(collection->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"Before");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika", u"Gentium"}, u"Andika");
    offer(acts->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"Own");

    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Before") << "nothing stored: nothing changes";
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Andika");

    defaults.set(u"font-C01", platform::Value(u"Charis"));
    defaults.set(u"font-C01-JHN", platform::Value(u"Gentium"));
    defaults.set(u"font-C01-ACT", platform::Value(u"Stray"));
    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Charis");
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Gentium");
    EXPECT_EQ(acts->getFontChoice().getFontChosen(), u"Own") << "a book offering all fonts is not touched";

    defaults.set(u"font-C01", platform::Value(std::int64_t{12}));
    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Charis") << "a value that is not a text is passed over";
}

TEST_F(FontsTest, ChoicesSurviveARestartThroughTheStore) {
    auto john = addLibBook(u"JHN");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika", u"Gentium"});
    auto bc = prepared();
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    bc->updateFont_fontChoices(pick(u"Gentium"));
    bc->updateCurrentBook(nullptr);
    bc->updateFont_fontChoices(pick(u"Charis"));

    // A new run: the library's choices start blank, the store still holds the picks.
    collection->getFontChoice().setFontChosen(u"");
    john->getFontChoice().setFontChosen(u"");
    app::BookCollection again(u"C01", context);
    again.readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Charis");
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Gentium");
}

TEST_F(FontsTest, PickForABookFollowingItsCollectionChangesTheCollection) {
    auto mark = addLibBook(u"MRK");
    offer(mark->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {});
    auto bc = prepared();
    bc->updateCurrentBook(bc->getBookById(u"MRK"));
    bc->updateFont_fontChoices(pick(u"Charis"));
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Charis");
    EXPECT_TRUE(mark->getFontChoice().getFontChosen().isEmpty());
    EXPECT_EQ(stored(u"font-C01"), String(u"Charis"));
    EXPECT_EQ(stored(u"font-C01-MRK"), std::nullopt);
}

TEST_F(FontsTest, PickForABookWithSelectedFontsReachesBooksWithTheSameListOnly) {
    auto john = addLibBook(u"JHN");
    auto first = addLibBook(u"1JN");
    auto reordered = addLibBook(u"2JN");
    auto recased = addLibBook(u"3JN");
    auto follower = addLibBook(u"JUD");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika", u"Gentium"});
    offer(first->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika", u"Gentium"});
    offer(reordered->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Gentium", u"Andika"});
    offer(recased->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"andika", u"Gentium"});
    offer(follower->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {u"Andika", u"Gentium"});
    offer(collection->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"Charis");
    auto bc = prepared();
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    bc->updateFont_fontChoices(pick(u"Gentium"));

    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Gentium");
    EXPECT_EQ(first->getFontChoice().getFontChosen(), u"Gentium");
    EXPECT_TRUE(reordered->getFontChoice().getFontChosen().isEmpty());
    EXPECT_TRUE(recased->getFontChoice().getFontChosen().isEmpty());
    EXPECT_TRUE(follower->getFontChoice().getFontChosen().isEmpty());
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Charis");
    EXPECT_EQ(stored(u"font-C01-JHN"), String(u"Gentium"));
    EXPECT_EQ(stored(u"font-C01-1JN"), String(u"Gentium"));
    EXPECT_EQ(stored(u"font-C01"), String(u"Charis"));
}

TEST_F(FontsTest, SameChoiceComparesTypeThenListsExactly) {
    app::BookCollection bc(u"C01", context);
    struct Case {
        std::optional<FontChoiceType> type1;
        std::initializer_list<const char16_t*> list1;
        std::optional<FontChoiceType> type2;
        std::initializer_list<const char16_t*> list2;
        bool same;
    };
    const Case cases[] = {
        {FontChoiceType::SELECTED_FONTS, {}, FontChoiceType::SELECTED_FONTS, {}, true},
        {std::nullopt, {u"A"}, std::nullopt, {u"A"}, true},
        {FontChoiceType::SELECTED_FONTS, {u"A"}, FontChoiceType::ALL_FONTS, {u"A"}, false},
        {FontChoiceType::SELECTED_FONTS, {u"A"}, std::nullopt, {u"A"}, false},
        {FontChoiceType::SELECTED_FONTS, {u"A", u"B"}, FontChoiceType::SELECTED_FONTS, {u"A"}, false},
        {FontChoiceType::SELECTED_FONTS, {u"A", u"B"}, FontChoiceType::SELECTED_FONTS, {u"B", u"A"}, false},
        {FontChoiceType::SELECTED_FONTS, {u"A", u"B"}, FontChoiceType::SELECTED_FONTS, {u"A", u"b"}, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        rizezivor::FontChoice one;
        rizezivor::FontChoice two;
        offer(one, c.type1, c.list1);
        offer(two, c.type2, c.list2);
        EXPECT_EQ(bc.isSameChoice_fontChoice1_fontChoice2(one, two), c.same);
    }
}

TEST_F(FontsTest, RecordIsOfferedWithManyPanesOrManyFamilies) {
    auto john = addLibBook(u"JHN");
    auto acts = addLibBook(u"ACT");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Andika"}, u"Andika");
    offer(acts->getFontChoice(), FontChoiceType::ALL_FONTS, {});
    library->getConfig().getFonts().add(u"Charis");
    library->getConfig().getFonts().add(u"Gentium");
    library->getConfig().getFonts().add(u"Charis");
    library->getConfig().getStyles().addStyle(u"div.verse-by-verse-1", u"color: #123456;");
    auto bc = prepared();

    app::Book johnView(u"C01", context, john);
    EXPECT_FALSE(bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 0)) << "one pane, one family";

    app::Book actsView(u"C01", context, acts);
    auto record = bc->getFontSelectionsForBook_currentBook_bcIndex(actsView, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, u"C01");
    EXPECT_EQ(record->fontFamilies, (std::vector<String>{u"Charis", u"Gentium"})) << "distinct, in list order";
    EXPECT_EQ(record->textColor, u"TextColor");

    // Two panes: a single family is offered too; the pane's verse-by-verse colour is named.
    library->getCurrentBookCollections().add(collection);
    library->getCurrentBookCollections().add(library->addBookCollection(u"C02"));
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fontFamilies, (std::vector<String>{u"Andika"}));
    EXPECT_EQ(record->selectedFontFamily, u"Andika");
    EXPECT_EQ(record->textColor, u"#123456");
    library->getConfig().getStyles().removeStyle(String(u"div.verse-by-verse-2"));
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 2);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->textColor.isEmpty()) << "no style div.verse-by-verse-2";
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 3);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->textColor, u"TextColor");
    EXPECT_EQ(bc->getFontSelectionsForBook_currentBook_bcIndex(app::Book(u"C01", context, nullptr), 1), std::nullopt)
        << "the collection has no book with that id";
}

TEST_F(FontsTest, DisplayFontNameComesFromTheTextFontFamilyOfTheStyles) {
    auto john = addLibBook(u"JHN");
    auto bc = prepared();
    EXPECT_EQ(bc->getDisplayFontName(), u"") << "no text font family";
    collection->getStylesInfo().setTextFontFamily(u"Charis SIL");
    EXPECT_EQ(bc->getDisplayFontName(), u"Charis SIL");
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    EXPECT_EQ(bc->getDisplayFontName(), u"Charis SIL") << "a book using the defaults takes the collection's";
}

}  // namespace
}  // namespace collectiontest

namespace collectiontest {
namespace {

TEST_F(FontsTest, FontInfoNamesTheFirstVariantWithAFile) {
    auto& fonts = library->getConfig().getFonts();
    fonts.add(u"Andika");  // no file: gives no display or file name
    auto withFile = fonts.add(u"Gentium");
    withFile->setFilename(u"fonts/Gentium-R.ttf");
    withFile->setDisplayName(u"Gentium Plus");

    auto gentium = context->getFontInfo_fontName(u"Gentium");
    EXPECT_EQ(gentium.familyName, u"Gentium");
    EXPECT_EQ(gentium.fileName, u"fonts/Gentium-R.ttf");
    EXPECT_EQ(gentium.displayName, u"Gentium Plus");

    auto andika = context->getFontInfo_fontName(u"Andika");
    EXPECT_EQ(andika.familyName, u"Andika");
    EXPECT_TRUE(andika.fileName.isEmpty());
    EXPECT_TRUE(andika.displayName.isEmpty());
    EXPECT_EQ(context->getFontInfo_fontName(u"Unknown Family").familyName, u"Unknown Family");
}

}  // namespace
}  // namespace collectiontest
