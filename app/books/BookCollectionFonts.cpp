// The app book collection: the reader's font choices of the collection and its books.

#include "books/BookCollection.h"

#include "books/Book.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "context/Vedodurod.h"
#include "common/config/PropertyName.h"
#include "common/config/font/Fonts.h"
#include "common/settings/CommonPrefs.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

namespace {

// Carries a font pick from the reader into the library's font choices, and from there to the user
// defaults and back. updateFont_fontChoices sets the family on the choice that applies and then
// saves; readFontSelectionPreferences puts stored families back into the same objects. Both
// directions build their keys with fontKey, so a changed key format would leave earlier picks
// unfound. getFontSelectionsForBook_currentBook_bcIndex reads the same choices to describe what
// one pane can offer.
bool hasType(const rizezivor::FontChoice& choice, rizezivor::FontChoiceType type) {
    return choice.getType() && *choice.getType() == type;
}

/// The stored text under the key; none when missing or not a text.
std::optional<common::String> storedText(const common::String& key) {
    auto value = platform::standardUserDefaults().get(key);
    return value ? value->text() : std::nullopt;
}

}  // namespace

// The id is appended as given, without folding its case. For a collection "C01" the key is
// PREF_FONT_CHOICE followed by "-C01".
common::String BookCollection::fontKey(const common::String& bcId) {
    common::String key = common::CommonPrefs::PREF_FONT_CHOICE;
    key.append(u"-");
    key.append(bcId);
    return key;
}

// Extends the collection's key, so the same book id in two collections keeps two separate entries:
// book "MAT" in "C01" ends in "-C01-MAT".
common::String BookCollection::fontKey(const common::String& bcId, const common::String& bookId) {
    common::String key = fontKey(bcId);
    key.append(u"-");
    key.append(bookId);
    return key;
}

common::String BookCollection::getDisplayFontName() const {
    auto collection = getLibBookCollection();
    if (!collection) return u"";
    const rizezivor::Book* libBook = mCurrentBook && mCurrentBook->getLibBook() ? mCurrentBook->getLibBook().get()
                                                                                : nullptr;
    const common::String& family = collection->getStylesInfo(libBook).getTextFontFamily();
    auto ctx = mRizezivor.lock();
    // A lapsed context or a style without a family gives an empty name, so the caller has no null
    // text to handle.
    if (family.isNull() || family.isEmpty() || !ctx) return u"";
    return ctx->getFontInfo_fontName(family).familyName;
}

// Returns a reference to the library's own object: a family set through it changes the choice that
// later saves and lookups see. A missing book, or one without a library book, is passed on as
// null.
rizezivor::FontChoice& BookCollection::getFontChoice_book(const Book* book) const {
    const rizezivor::Book* libBook = book && book->getLibBook() ? book->getLibBook().get() : nullptr;
    return libCollection("getFontChoice_book").getFontChoice(libBook);
}

rizezivor::FontChoice& BookCollection::getFontChoice() const { return libCollection("getFontChoice").getFontChoice(); }

common::String BookCollection::getSelectedTextFontFamily_book(const Book* book) const {
    const rizezivor::Book* libBook = book && book->getLibBook() ? book->getLibBook().get() : nullptr;
    return libCollection("getSelectedTextFontFamily_book").getSelectedTextFontFamily(libBook);
}

// The argument is not read. What gets stored comes from the library's choices, so they must be
// updated before this is called.
void BookCollection::saveFontSelectionPreferences_fontFamily(const TextAppearanceFont&) {
    auto ctx = context("saveFontSelectionPreferences_fontFamily");
    const common::String& chosen = getFontChoice().getFontChosen();
    // A blank choice writes nothing and removes nothing; an entry stored earlier under the key
    // stays.
    if (common::StringUtils::isNotBlank(chosen)) ctx->setPreference_forKey(platform::Value(chosen), fontKey(mId));
    for (const LibBookPtr& book : getLibBooks()) {
        const rizezivor::FontChoice& own = book->getFontChoice();
        // Only books with a font list of their own get an entry; the others are covered by the
        // collection's entry above.
        if (!hasType(own, rizezivor::FontChoiceType::SELECTED_FONTS)) continue;
        if (common::StringUtils::isNotBlank(own.getFontChosen())) {
            ctx->setPreference_forKey(platform::Value(own.getFontChosen()), fontKey(mId, book->getBookId()));
        }
    }
}

// Mirrors the save, with the same keys and the same type test. A missing entry leaves the choice
// as it was, so the configured font stays in force until the reader has picked one.
void BookCollection::readFontSelectionPreferences() {
    if (auto stored = storedText(fontKey(mId))) getFontChoice().setFontChosen(*stored);
    for (const LibBookPtr& book : getLibBooks()) {
        rizezivor::FontChoice& own = book->getFontChoice();
        if (!hasType(own, rizezivor::FontChoiceType::SELECTED_FONTS)) continue;
        if (auto stored = storedText(fontKey(mId, book->getBookId()))) own.setFontChosen(*stored);
    }
}

void BookCollection::updateFont_fontChoices(const TextAppearanceFont& fontChoices) {
    const common::String& family = fontChoices.selectedFontFamily;
    // The current book is looked up again by id. If the collection does not find it, the pick goes
    // to the whole collection in the else branch.
    BookPtr book = mCurrentBook ? getBookById(mCurrentBook->getBookId()) : nullptr;
    if (book && book->getLibBook() && hasType(book->getFontChoice(), rizezivor::FontChoiceType::SELECTED_FONTS)) {
        rizezivor::FontChoice& choice = book->getFontChoice();
        choice.setFontChosen(family);
        // Every book offering the same list (same order, same letter case) follows the pick.
        for (const LibBookPtr& other : getLibBooks()) {
            rizezivor::FontChoice& otherChoice = other->getFontChoice();
            // Compared by address, because the picked book's own choice is in the list too and has
            // already been set.
            if (&otherChoice == &choice || !hasType(otherChoice, rizezivor::FontChoiceType::SELECTED_FONTS)) continue;
            if (isSameChoice_fontChoice1_fontChoice2(choice, otherChoice)) otherChoice.setFontChosen(family);
        }
    } else {
        // Books with a SELECTED_FONTS choice of their own are not touched by a collection-wide
        // pick.
        getFontChoice().setFontChosen(family);
    }
    // Must come last, since saving reads the families back from the choices set above.
    saveFontSelectionPreferences_fontFamily(fontChoices);
}

bool BookCollection::isSameChoice_fontChoice1_fontChoice2(const rizezivor::FontChoice& fontChoice1,
                                                          const rizezivor::FontChoice& fontChoice2) const {
    if (fontChoice1.getType() != fontChoice2.getType()) return false;
    return fontChoice1.getFontFamilies() == fontChoice2.getFontFamilies();
}

// Gives no value when the book is unknown here or when there is nothing to choose from.
std::optional<TextAppearanceFont> BookCollection::getFontSelectionsForBook_currentBook_bcIndex(
    const Book& currentBook, int bcIndex) {
    BookPtr book = getBookById(currentBook.getBookId());
    if (!book) return std::nullopt;
    auto ctx = context("getFontSelectionsForBook_currentBook_bcIndex");
    const rizezivor::FontChoice& choice = getFontChoice_book(book.get());
    const common::String selected = getSelectedTextFontFamily_book(book.get());
    std::vector<common::String> families = choice.getFontFamilies();
    // With ALL_FONTS the choice's own list is replaced by the names of all configured families.
    if (hasType(choice, rizezivor::FontChoiceType::ALL_FONTS)) {
        auto shared = Vedodurod::sharedInstance();
        rizezivor::Config& config = shared ? shared->getConfig() : ctx->getConfig();
        families = config.getFonts().getFamilyNames();
    }
    const bool manyPanes = ctx->getLibrary() && ctx->getLibrary()->getCurrentBookCollections().size() > 1;
    // One collection with one family leaves nothing to pick. With two collections current, the
    // entry is returned even for a single family.
    if (!manyPanes && families.size() <= 1) return std::nullopt;

    common::String colour(u"TextColor");
    // The index counts from zero: 0 keeps "TextColor", 1 and 2 take the colour of their
    // verse-by-verse style, and 3 or more keep "TextColor" again.
    if (bcIndex == 1 || bcIndex == 2) {
        auto shared = Vedodurod::sharedInstance();
        rizezivor::Config& config = shared ? shared->getConfig() : ctx->getConfig();
        colour = config.getStylePropertyValue(bcIndex == 1 ? u"div.verse-by-verse-1" : u"div.verse-by-verse-2",
                                              common::PropertyName::COLOR);
        if (colour.isNull()) colour = u"";
    }
    return TextAppearanceFont(mId, selected, std::move(families), std::move(colour));
}

}  // namespace app
