// Font choices of a collection and its books: stored keys, restoring, the reader's pick and
// the record of the text-appearance screen.

#include "CollectionTestSupport.h"

#include "books/Book.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Styles.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"

namespace collectiontest {
namespace {

using rizezivor::FontChoiceType;

// Follows a font choice from the library's settings to the stored preferences and back, and into
// the record offered to the text-appearance screen. Tests give the collection and its books a
// choice type, a family list and a chosen family, then act through an app collection made by
// prepared(). The app collection works on the same library objects, so results are read straight
// from them and from the defaults store. A pick goes to the current book or the collection,
// depending on which book is current and its choice type, and choices are then saved under a key
// for the collection and one for each book concerned.
class FontsTest : public CollectionFixture {
protected:
    static void offer(rizezivor::FontChoice& choice, std::optional<FontChoiceType> type,
                      std::initializer_list<const char16_t*> families, const String& chosen = String()) {
        // The type is optional because a choice may have none;
        // SameChoiceComparesTypeThenListsExactly relies on that.
        choice.setType(type);
        // Clearing first makes a repeated call replace the families instead of adding to them.
        choice.getFontFamilies().clear();
        for (const char16_t* family : families) choice.getFontFamilies().push_back(family);
        choice.setFontChosen(chosen);
    }
    std::optional<String> stored(const String& key) const {
        auto value = defaults.get(key);
        // A missing key and a value that is not a text both come back as nullopt.
        return value ? value->text() : std::nullopt;
    }
    // Tests here vary just the family; the other arguments are fillers.
    app::TextAppearanceFont pick(const String& family) { return app::TextAppearanceFont(u"C01", family, {}, u""); }
};

TEST_F(FontsTest, SavingStoresChosenFamiliesUnderCollectionAndBookKeys) {
    auto john = addLibBook(u"JHN");
    auto mark = addLibBook(u"MRK");
    auto luke = addLibBook(u"LUK");
    auto bc = prepared();
    offer(collection->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"DejaVu Serif");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans", u"Noto Serif"}, u"Noto Serif");
    // Has a chosen family on purpose: the book's type, not a blank choice, must keep it from being
    // stored.
    offer(mark->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {}, u"Ignored");
    offer(luke->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans"}, u"  ");
    // A value set beforehand tells a skipped write from one that erases: if the blank choice were
    // written or the key removed, Kept would be gone.
    defaults.set(u"font-C01-LUK", platform::Value(u"Kept"));

    // Saving takes the families from the library's choices. The font passed in does not end up in
    // the store, hence its name.
    bc->saveFontSelectionPreferences_fontFamily(pick(u"unused"));
    EXPECT_EQ(stored(u"font-C01"), String(u"DejaVu Serif"));
    EXPECT_EQ(stored(u"font-C01-JHN"), String(u"Noto Serif"));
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
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans", u"Noto Serif"}, u"DejaVu Sans");
    // With type ALL_FONTS on a book, the stored value Stray set below must not replace Own.
    offer(acts->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"Own");

    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"Before") << "nothing stored: nothing changes";
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"DejaVu Sans");

    defaults.set(u"font-C01", platform::Value(u"DejaVu Serif"));
    defaults.set(u"font-C01-JHN", platform::Value(u"Noto Serif"));
    defaults.set(u"font-C01-ACT", platform::Value(u"Stray"));
    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"DejaVu Serif");
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Noto Serif");
    EXPECT_EQ(acts->getFontChoice().getFontChosen(), u"Own") << "a book offering all fonts is not touched";

    // An integer under the font key stands for a damaged or foreign entry. The family restored a
    // moment ago has to survive it.
    defaults.set(u"font-C01", platform::Value(std::int64_t{12}));
    bc->readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"DejaVu Serif")
        << "a value that is not a text is passed over";
}

TEST_F(FontsTest, ChoicesSurviveARestartThroughTheStore) {
    auto john = addLibBook(u"JHN");
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans", u"Noto Serif"});
    auto bc = prepared();
    // The current book decides where the next pick lands: first John with his own list, then, with
    // no current book, the collection.
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    bc->updateFont_fontChoices(pick(u"Noto Serif"));
    bc->updateCurrentBook(nullptr);
    bc->updateFont_fontChoices(pick(u"DejaVu Serif"));

    // A new run: the library's choices start blank, the store still holds the picks.
    collection->getFontChoice().setFontChosen(u"");
    john->getFontChoice().setFontChosen(u"");
    // Reading needs just the collection id, the context and the store, so this object is not
    // prepared through the page writer as the others are.
    app::BookCollection again(u"C01", context);
    again.readFontSelectionPreferences();
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"DejaVu Serif");
    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Noto Serif");
}

TEST_F(FontsTest, PickForABookFollowingItsCollectionChangesTheCollection) {
    auto mark = addLibBook(u"MRK");
    offer(mark->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {});
    auto bc = prepared();
    bc->updateCurrentBook(bc->getBookById(u"MRK"));
    // Mark is current but follows its collection, so the pick is passed up: the collection's
    // choice and key change, while the book's own choice stays blank and gets no key.
    bc->updateFont_fontChoices(pick(u"DejaVu Serif"));
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"DejaVu Serif");
    EXPECT_TRUE(mark->getFontChoice().getFontChosen().isEmpty());
    EXPECT_EQ(stored(u"font-C01"), String(u"DejaVu Serif"));
    EXPECT_EQ(stored(u"font-C01-MRK"), std::nullopt);
}

TEST_F(FontsTest, PickForABookWithSelectedFontsReachesBooksWithTheSameListOnly) {
    auto john = addLibBook(u"JHN");
    auto first = addLibBook(u"1JN");
    auto reordered = addLibBook(u"2JN");
    auto recased = addLibBook(u"3JN");
    auto follower = addLibBook(u"JUD");
    // John is the book picked for. The next four differ from him in one respect each: another book
    // with an equal list, the order of the list, the case of a name, and the choice type with an
    // equal list.
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans", u"Noto Serif"});
    offer(first->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans", u"Noto Serif"});
    offer(reordered->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"Noto Serif", u"DejaVu Sans"});
    offer(recased->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"dejavu sans", u"Noto Serif"});
    offer(follower->getFontChoice(), FontChoiceType::BOOK_COLLECTION_FONTS, {u"DejaVu Sans", u"Noto Serif"});
    // A family other than the picked one, so a pick leaking into the collection would show.
    offer(collection->getFontChoice(), FontChoiceType::ALL_FONTS, {}, u"DejaVu Serif");
    auto bc = prepared();
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    bc->updateFont_fontChoices(pick(u"Noto Serif"));

    EXPECT_EQ(john->getFontChoice().getFontChosen(), u"Noto Serif");
    EXPECT_EQ(first->getFontChoice().getFontChosen(), u"Noto Serif");
    EXPECT_TRUE(reordered->getFontChoice().getFontChosen().isEmpty());
    EXPECT_TRUE(recased->getFontChoice().getFontChosen().isEmpty());
    EXPECT_TRUE(follower->getFontChoice().getFontChosen().isEmpty());
    EXPECT_EQ(collection->getFontChoice().getFontChosen(), u"DejaVu Serif");
    EXPECT_EQ(stored(u"font-C01-JHN"), String(u"Noto Serif"));
    EXPECT_EQ(stored(u"font-C01-1JN"), String(u"Noto Serif"));
    // The collection's key is written although its choice did not change, because saving covers
    // the collection along with the books.
    EXPECT_EQ(stored(u"font-C01"), String(u"DejaVu Serif"));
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
    // Two missing types count as equal, but a missing type differs from a set one. Lists must
    // agree in length, order and letter case; two empty lists agree.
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
        // The table has no descriptions, so a failure is reported with its row number, starting at
        // 0.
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
    offer(john->getFontChoice(), FontChoiceType::SELECTED_FONTS, {u"DejaVu Sans"}, u"DejaVu Sans");
    offer(acts->getFontChoice(), FontChoiceType::ALL_FONTS, {});
    library->getConfig().getFonts().add(u"DejaVu Serif");
    library->getConfig().getFonts().add(u"Noto Serif");
    // The repeated family makes three entries but two distinct names, which is what the record
    // must list.
    library->getConfig().getFonts().add(u"DejaVu Serif");
    library->getConfig().getStyles().addStyle(u"div.verse-by-verse-1", u"color: #123456;");
    auto bc = prepared();

    // John offers a single family, so with one pane there is nothing to choose and no record is
    // made.
    app::Book johnView(u"C01", context, john);
    EXPECT_FALSE(bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 0)) << "one pane, one family";

    app::Book actsView(u"C01", context, acts);
    // Acts offers all fonts and so draws on the two distinct families configured above, which is
    // enough for a record with a single pane.
    auto record = bc->getFontSelectionsForBook_currentBook_bcIndex(actsView, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, u"C01");
    EXPECT_EQ(record->fontFamilies, (std::vector<String>{u"DejaVu Serif", u"Noto Serif"})) << "distinct, in list order";
    EXPECT_EQ(record->textColor, u"TextColor");

    // Two panes: a single family is offered too; the pane's verse-by-verse colour is named.
    library->getCurrentBookCollections().add(collection);
    library->getCurrentBookCollections().add(library->addBookCollection(u"C02"));
    // Index 1 selects the style div.verse-by-verse-1, so the colour set there replaces the general
    // name TextColor.
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fontFamilies, (std::vector<String>{u"DejaVu Sans"}));
    EXPECT_EQ(record->selectedFontFamily, u"DejaVu Sans");
    EXPECT_EQ(record->textColor, u"#123456");
    // Removed explicitly so that the check holds even if the configuration comes with such a
    // style.
    library->getConfig().getStyles().removeStyle(String(u"div.verse-by-verse-2"));
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 2);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->textColor.isEmpty()) << "no style div.verse-by-verse-2";
    // Index 3 goes beyond the two numbered styles and falls back to TextColor, as index 0 does.
    record = bc->getFontSelectionsForBook_currentBook_bcIndex(johnView, 3);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->textColor, u"TextColor");
    // Even with two panes there is no record when the book cannot be found in the collection.
    EXPECT_EQ(bc->getFontSelectionsForBook_currentBook_bcIndex(app::Book(u"C01", context, nullptr), 1), std::nullopt)
        << "the collection has no book with that id";
}

TEST_F(FontsTest, DisplayFontNameComesFromTheTextFontFamilyOfTheStyles) {
    auto john = addLibBook(u"JHN");
    auto bc = prepared();
    // The result is an empty name while neither the collection nor a book sets a family.
    EXPECT_EQ(bc->getDisplayFontName(), u"") << "no text font family";
    collection->getStylesInfo().setTextFontFamily(u"DejaVu Serif");
    EXPECT_EQ(bc->getDisplayFontName(), u"DejaVu Serif");
    // Making a book current can change where the name is taken from; John sets no family of his
    // own, so the answer stays the same.
    bc->updateCurrentBook(bc->getBookById(u"JHN"));
    EXPECT_EQ(bc->getDisplayFontName(), u"DejaVu Serif") << "a book using the defaults takes the collection's";
}

}  // namespace
}  // namespace collectiontest

namespace collectiontest {
namespace {

TEST_F(FontsTest, FontInfoNamesTheFirstVariantWithAFile) {
    auto& fonts = library->getConfig().getFonts();
    // Registered without a file name, so the lookup below finds the family but has nothing to fill
    // the other two fields with.
    fonts.add(u"DejaVu Sans");  // no file: gives no display or file name
    auto withFile = fonts.add(u"Noto Serif");
    withFile->setFilename(u"fonts/NotoSerif-R.ttf");
    withFile->setDisplayName(u"Noto Serif Display");

    auto notoSerif = context->getFontInfo_fontName(u"Noto Serif");
    EXPECT_EQ(notoSerif.familyName, u"Noto Serif");
    EXPECT_EQ(notoSerif.fileName, u"fonts/NotoSerif-R.ttf");
    EXPECT_EQ(notoSerif.displayName, u"Noto Serif Display");

    auto dejavuSans = context->getFontInfo_fontName(u"DejaVu Sans");
    EXPECT_EQ(dejavuSans.familyName, u"DejaVu Sans");
    EXPECT_TRUE(dejavuSans.fileName.isEmpty());
    EXPECT_TRUE(dejavuSans.displayName.isEmpty());
    // An unregistered family is echoed back as the family name, so getting that name back does not
    // prove that the font is configured.
    EXPECT_EQ(context->getFontInfo_fontName(u"Unknown Family").familyName, u"Unknown Family");
}

}  // namespace
}  // namespace collectiontest
