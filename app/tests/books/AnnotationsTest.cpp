// Highlights, bookmarks and notes applied through the app book to the chapter shown.

#include "BookTestSupport.h"

#include "common/text/Exceptions.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <chrono>

using namespace booktest;
using rizezivor::AnnotationType;

namespace {

// Runs each case against a freshly loaded book with chapter 1 shown, so a case can add, remove and
// count annotations from a known start. Cases build a selection of verse ids with select, hand it
// to the book, and then read the result from three places: the returned annotations, the chapter's
// own lists and the chapter's cached page. The book works on whichever chapter is current, so the
// chapter number is set before anything else is done.
class AnnotationsTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        book = loadBook("GEN", sfm("GEN", {1, 2}, true, {}, 4));
        book->setCurrentChapterNumber(1);
        chapter = book->mCurrentChapter;
        // A fatal failure in SetUp keeps the test body from running, so the cases use the chapter
        // without checking it again.
        ASSERT_NE(chapter, nullptr);
    }
    // The items carry an id only; their verse text stays empty until highlighting or bookmarking
    // fills it in. An id may also be a range such as 3-4, which counts as one item.
    static rizezivor::SelectedTextItems select(std::initializer_list<const char16_t*> ids) {
        rizezivor::SelectedTextItems items;
        for (const char16_t* id : ids) items.add(String(id));
        return items;
    }
    // A missing date gives false. A date 12.345 seconds after the epoch leaves a remainder of 345
    // ms and fails, while 12.000 leaves none.
    static bool wholeSecond(const std::optional<common::Date>& date) {
        return date && date->time_since_epoch() % std::chrono::seconds(1) == std::chrono::milliseconds(0);
    }
    std::shared_ptr<app::Book> book;
    // Taken once in SetUp: it still points to chapter 1 after a case has switched the book to
    // another chapter number.
    app::Book::ChapterPtr chapter;
};

TEST_F(AnnotationsTest, HighlightingGivesOneHighlightPerItemWithItsVerseText) {
    auto items = select({u"1", u"2", u"3-4"});
    auto added = book->updateHighlighting_selectedTextItems_penIndex(items, u"3");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->size(), 3);
    // Three entries for four verses: the range 3-4 is one item, so it gives one highlight whose
    // text is both verses joined by a space.
    const std::vector<std::string> expected{"Chapter 1 verse 1.", "Chapter 1 verse 2.",
                                            "Chapter 1 verse 3. Chapter 1 verse 4."};
    for (int i = 0; i < 3; ++i) {
        const auto& h = added->get(i);
        EXPECT_EQ(h->getType(), std::optional<AnnotationType>(AnnotationType::HIGHLIGHT));
        EXPECT_EQ(h->getColorAsInt(), 3);
        EXPECT_EQ(h->getSectionId(), items.get(i)->getId());
        EXPECT_EQ(h->getText().toUtf8(), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(h->getDateModified(), added->get(0)->getDateModified()) << "one date for all";
        EXPECT_TRUE(wholeSecond(h->getDateModified()));
    }
    EXPECT_EQ(chapter->getAnnotations()->getAnnotations(AnnotationType::HIGHLIGHT)->size(), 3);

    // A new selection with the same ids, not the items used above: highlights are found by their
    // section id. Two of the three go, which leaves the one on verse 1.
    rizezivor::SelectedTextItems two = select({u"2", u"3-4"});
    auto removed = book->removeHighlighting_selectedTextItems(two);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->size(), 2);
    EXPECT_EQ(chapter->getAnnotations()->getAnnotations(AnnotationType::HIGHLIGHT)->size(), 1);
}

TEST_F(AnnotationsTest, VerseTextLeavesOutHeadingsAndInlineMarkup) {
    // The range 1-2 crosses a heading and a paragraph start, and verse 2 has a footnote in the
    // middle. The only space between "Two" and "words." stands after the footnote's end, so taking
    // the note out must leave exactly one space.
    auto marked = loadBook("LEV", "\\id LEV test\n\\c 1\n\\p\n\\v 1 One.\n\\s A heading\n\\p\n"
                                  "\\v 2 Two\\f + \\ft a note\\f* words.\n\\v 3 Three.\n");
    marked->setCurrentChapterNumber(1);
    auto items = select({u"1-2", u"3"});
    auto added = marked->updateHighlighting_selectedTextItems_penIndex(items, u"1");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->size(), 2);
    // The text is read from the selection and not from the returned highlights: highlighting also
    // writes the verse text back into the items it was given.
    EXPECT_EQ(items.get(0)->getText(), String(u"One. Two words."));
    EXPECT_EQ(items.get(1)->getText(), String(u"Three."));
}

TEST_F(AnnotationsTest, AHighlightChangeDropsTheCachedPage) {
    chapter->setBodyHtml(u"<p>cached</p>");
    auto items = select({u"1"});
    book->updateHighlighting_selectedTextItems_penIndex(items, u"1");
    EXPECT_FALSE(chapter->hasBodyHtml());
}

TEST_F(AnnotationsTest, APenThatIsNotADecimal32BitNumberChangesNothing) {
    // Refused are the empty text, letters, a fraction, a blank on either side, a hexadecimal
    // prefix, 2147483648 (one above the largest 32-bit value), a double sign and a full-width
    // digit three.
    for (const char16_t* pen : {u"", u"x", u"1.5", u" 2", u"2 ", u"0x3", u"2147483648", u"+-1", u"\uFF13"}) {
        auto items = select({u"1"});
        EXPECT_THROW(book->updateHighlighting_selectedTextItems_penIndex(items, String(pen)),
                     common::NumberFormatException)
            << String(pen).toUtf8();
        EXPECT_FALSE(items.get(0)->hasText()) << "the items are not touched either";
    }
    // A null string is a separate case from the empty one in the list above, and is refused in the
    // same way.
    auto items = select({u"1"});
    EXPECT_THROW(book->updateHighlighting_selectedTextItems_penIndex(items, String()), common::NumberFormatException);
    // Passes both when the chapter has no annotation list at all and when it has an empty one;
    // after ten refused pens either is correct.
    EXPECT_FALSE(chapter->hasAnnotations() && !chapter->getAnnotations()->isEmpty());

    // Zero, a leading plus and leading zeros are accepted. Every pass highlights verse 2 again,
    // and the answer still holds just the one annotation made by that call.
    for (const auto& [pen, colour] : std::vector<std::pair<const char16_t*, int>>{{u"0", 0}, {u"+7", 7}, {u"007", 7}}) {
        auto one = select({u"2"});
        auto added = book->updateHighlighting_selectedTextItems_penIndex(one, String(pen));
        ASSERT_EQ(added->size(), 1);
        EXPECT_EQ(added->get(0)->getColorAsInt(), colour) << String(pen).toUtf8();
    }
}

TEST_F(AnnotationsTest, TwoBookmarksOfOneItemGetConsecutiveLinkIndexes) {
    // Kept as a reference, since a copy would not show the bookmarks that the book adds to the
    // list below.
    auto& links = chapter->getLinks();
    links.addAnnotation(std::make_shared<rizezivor::Annotation>());  // the page already lists one
    auto items = select({u"2"});
    auto first = book->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    auto second = book->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    ASSERT_NE(first.bookmark, nullptr);
    ASSERT_NE(second.bookmark, nullptr);
    EXPECT_NE(first.bookmark, second.bookmark);
    EXPECT_EQ(second.index, first.index + 1);
    // The index is a position in the chapter's whole link list, which may hold other annotations.
    // Counting bookmarks alone would give 0 here, which is the place of the entry put in above.
    EXPECT_EQ(links.getAnnotations().get(first.index), first.bookmark);
    EXPECT_EQ(first.bookmark->getType(), std::optional<AnnotationType>(AnnotationType::BOOKMARK));
    EXPECT_EQ(first.bookmark->getSectionId(), String(u"2"));
    EXPECT_EQ(first.bookmark->getText(), String(u"Chapter 1 verse 2."));
    EXPECT_TRUE(first.bookmark->getTitle().isNull() || first.bookmark->getTitle().isEmpty());
    EXPECT_TRUE(wholeSecond(first.bookmark->getDateModified()));
    // A second bookmark on the same verse is kept beside the first and does not replace it. A
    // section with no bookmarks gives an empty list; null is kept for a book that shows no
    // chapter.
    EXPECT_EQ(book->getBookmarkAnnotations_sectionId(u"2")->size(), 2);
    EXPECT_EQ(book->getBookmarkAnnotations_sectionId(u"3")->size(), 0);
}

TEST_F(AnnotationsTest, RemovingBookmarksOfASectionWithoutAnyChangesNothing) {
    auto items = select({u"1"});
    book->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    // Cached only after the bookmark is in, so that whatever adding does to the page cannot affect
    // the last check.
    chapter->setBodyHtml(u"<p>cached</p>");
    const int linked = chapter->getLinks().getAnnotations().size();

    // A verse without a bookmark, an empty id and a blank id all match nothing. In particular, an
    // empty id must not be taken to mean every section.
    for (const char16_t* section : {u"4", u"", u"  "}) {
        auto removed = book->removeBookmark_sectionId(String(section));
        ASSERT_NE(removed, nullptr);
        EXPECT_TRUE(removed->isEmpty());
    }
    EXPECT_EQ(chapter->getLinks().getAnnotations().size(), linked);
    EXPECT_TRUE(chapter->hasBodyHtml()) << "nothing removed, the page stays valid";
}

// Removing link entries moves the link codes of every later annotation on the page, so the
// page cached with the old codes must not be shown again.
TEST_F(AnnotationsTest, RemovingABookmarkDropsTheCachedPageSoLinkCodesAreRebuilt) {
    auto items = select({u"1", u"3"});
    auto one = book->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    auto three = book->addBookmark_selectedItem_selectedItems(*items.get(1), items);
    auto highlight = book->updateHighlighting_selectedTextItems_penIndex(items, u"2");
    ASSERT_EQ(three.index, one.index + 1);
    // Set after the last change, because highlighting itself drops the cached page and would hide
    // what the removal does.
    chapter->setBodyHtml(u"<p>cached with A-0 and A-1</p>");

    auto removed = book->removeBookmark_sectionId(u"1");
    ASSERT_NE(removed, nullptr);
    ASSERT_EQ(removed->size(), 1);
    EXPECT_EQ(removed->get(0), one.bookmark);
    EXPECT_FALSE(chapter->hasBodyHtml());
    // The list goes from two entries to one, and the bookmark of verse 3 moves from place 1 to
    // place 0. A page still carrying its old code A-1 would then point past the end. The two
    // highlights are not in this list, though the chapter still has them.
    EXPECT_EQ(chapter->getLinks().getAnnotations().size(), 1);
    EXPECT_EQ(chapter->getLinks().getAnnotations().get(0), three.bookmark);
    EXPECT_EQ(book->getBookmarkAnnotations_sectionId(u"1")->size(), 0);
    EXPECT_EQ(chapter->getAnnotations()->getAnnotations(AnnotationType::HIGHLIGHT)->size(), 2)
        << "only bookmarks are removed";
}

TEST_F(AnnotationsTest, ANoteCarriesItsReferenceAndKeepsTheItemText) {
    rizezivor::SelectedTextItem item(u"3");
    auto note = book->addNewNote_selectedItem_noteText(item, u"Look here");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getType(), std::optional<AnnotationType>(AnnotationType::NOTE));
    // For a note the text is what the user wrote, whereas a highlight or bookmark carries the text
    // of the verse.
    EXPECT_EQ(note->getText(), String(u"Look here"));
    EXPECT_EQ(note->getSectionId(), String(u"3"));
    ASSERT_NE(note->getReference(), nullptr);
    EXPECT_EQ(note->getReference()->getBookCollectionId(), String(u"C01"));
    EXPECT_EQ(note->getReference()->getBookId(), String(u"GEN"));
    EXPECT_EQ(note->getReference()->getChapterNumber(), 1);
    // The verse number comes from the item's section id, 3; collection, book and chapter come from
    // the book and its current chapter.
    EXPECT_EQ(note->getReference()->getFromVerse(), 3);
    EXPECT_FALSE(item.hasText()) << "a note does not fill the item's verse text";
}

TEST_F(AnnotationsTest, TheIntroductionTakesAnnotationsWhenNoChapterIsShown) {
    // Chapter number 0 stands for the introduction, so the bookmark below goes into the
    // introduction's link list and not into that of chapter 1.
    book->setCurrentChapterNumber(0);
    ASSERT_NE(book->getCurrentChapterOrIntroduction(), nullptr);
    auto items = select({u"1"});
    auto added = book->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    ASSERT_NE(added.bookmark, nullptr);
    EXPECT_EQ(book->getIntroduction()->getLinks().getAnnotations().size(), 1);
}

TEST_F(AnnotationsTest, WithoutAChapterEveryOperationGivesNone) {
    auto bare = loadBook("EXO", sfm("EXO", {1}));
    bare->setCurrentChapterNumber(0);  // no introduction: nothing is shown
    ASSERT_EQ(bare->getCurrentChapterOrIntroduction(), nullptr);
    auto items = select({u"1"});
    EXPECT_EQ(bare->updateHighlighting_selectedTextItems_penIndex(items, u"1"), nullptr);
    // A pen that is not a number throws when a chapter is shown, but here it gives null: the
    // chapter is looked for before the pen is read.
    EXPECT_EQ(bare->updateHighlighting_selectedTextItems_penIndex(items, u"bad"), nullptr);
    EXPECT_EQ(bare->removeHighlighting_selectedTextItems(items), nullptr);
    EXPECT_EQ(bare->getBookmarkAnnotations_sectionId(u"1"), nullptr);
    auto added = bare->addBookmark_selectedItem_selectedItems(*items.get(0), items);
    EXPECT_EQ(added.bookmark, nullptr);
    // Zero is a valid place in the link list, so -1 is what tells a caller that nothing was added.
    EXPECT_EQ(added.index, -1);
    EXPECT_EQ(bare->removeBookmark_sectionId(u"1"), nullptr);
    EXPECT_EQ(bare->addNewNote_selectedItem_noteText(*items.get(0), u"n"), nullptr);
    EXPECT_FALSE(items.get(0)->hasText());
}

}  // namespace
