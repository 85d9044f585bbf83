/*
 * Checks the list of books and two simpler lists, book selection items and sections. The list of
 * books answers lookups by id from a table first and falls back to a search through the books,
 * which also enters what it finds in the table. Since a book can change its id without the list
 * knowing, the tests cover table entries that no longer match. The order of calls matters in those
 * tests, because a lookup may change the table.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookSelectionItems.h"
#include "rizezivor/library/Books.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::String;
using rizezivor::Book;
using rizezivor::Books;
using rizezivor::BookType;

namespace {

std::shared_ptr<Book> makeBook(const char16_t* id) {
    auto book = std::make_shared<Book>();
    book->setBookId(String(id));
    return book;
}

// Reads the ids from the books in list order and not through the lookup table, so it shows the
// real order after a move.
std::vector<String> idsOf(const Books& books) {
    std::vector<String> ids;
    for (const auto& book : books) ids.push_back(book->getBookId());
    return ids;
}

} // namespace

TEST(BooksTest, LookupIgnoresCaseAndRefusesBlankIds) {
    Books books;
    auto gen = makeBook(u"GEN");
    books.add(gen);
    EXPECT_EQ(books.getBook(String(u"gen")), gen);
    EXPECT_EQ(books.getBook(String(u"Gen")), gen);
    EXPECT_EQ(books.getBook(String(u"GEN")), gen);
    // Empty, blank and null ids find nothing, whatever the list holds.
    EXPECT_EQ(books.getBook(String(u"")), nullptr);
    EXPECT_EQ(books.getBook(String(u"   ")), nullptr);
    EXPECT_EQ(books.getBook(String()), nullptr);
    EXPECT_EQ(books.getBook(String(u"EXO")), nullptr);
}

TEST(BooksTest, ChangedIdIsFoundUnderOldEntryAndBySearch) {
    Books books;
    auto book = makeBook(u"T01");
    books.add(book);
    // The list is not told of the new id, so its table still knows the book just as T01.
    book->setBookId(String(u"T02"));
    EXPECT_EQ(books.getBook(String(u"T01")), book);                // old table entry
    // Must run before the getBook call below, because that search enters T02 in the table and this
    // check would then fail.
    EXPECT_EQ(books.getBookFromLookupTable(String(u"T02")), nullptr);
    EXPECT_EQ(books.getBook(String(u"t02")), book);                // the search
    EXPECT_EQ(books.getBookFromLookupTable(String(u"T02")), book); // entered by it
}

TEST(BooksTest, RemoveDropsEntryButSearchStillFindsSameIdInOtherCase) {
    Books books;
    auto first = makeBook(u"GEN");
    auto second = makeBook(u"gen");
    books.add(first);
    books.add(second); // takes over the entry "GEN"
    EXPECT_EQ(books.getBook(String(u"GEN")), second);
    // Takes away the book that the shared entry pointed to. The first book is still in the list
    // but has no entry left, so it can be found just by walking the books.
    books.remove(second.get());
    EXPECT_EQ(books.size(), 1);
    EXPECT_EQ(books.getBook(String(u"gen")), first); // found by the search, not the stale entry
    books.remove(first.get());
    EXPECT_EQ(books.getBook(String(u"gen")), nullptr);
}

TEST(BooksTest, ReorderMovesBeforeTheBookAtTheTarget) {
    struct Case {
        int from;
        int to;
        std::vector<String> expected;
    };
    // The target is a position in the list before the move, and the book lands in front of
    // whatever stood there. Moving P from 0 to 2 puts it before R, giving Q P R S, and a target of
    // 4, the size, means the end. Moving Q from 1 to 2 changes nothing, since it already stands
    // before R.
    const std::vector<Case> cases = {
        {0, 2, {u"Q", u"P", u"R", u"S"}}, {0, 4, {u"Q", u"R", u"S", u"P"}}, {3, 0, {u"S", u"P", u"Q", u"R"}},
        {1, 1, {u"P", u"Q", u"R", u"S"}}, {1, 2, {u"P", u"Q", u"R", u"S"}},
    };
    for (const auto& c : cases) {
        Books books;
        for (const char16_t* id : {u"P", u"Q", u"R", u"S"}) books.add(makeBook(id));
        books.reorder(c.from, c.to);
        EXPECT_EQ(idsOf(books), c.expected) << c.from << " -> " << c.to;
        // Lookup by id must still work after the move, here in the other case.
        EXPECT_NE(books.getBook(String(u"q")), nullptr);
    }
}

TEST(BooksTest, TypeAndKindQuestions) {
    Books books;
    // An empty list is not an audio-only one, even though it holds no book of another type.
    EXPECT_FALSE(books.isAudioOnlyBooks());
    auto audio = makeBook(u"MAT");
    audio->setBookType(BookType::AUDIO_ONLY);
    books.add(audio);
    EXPECT_TRUE(books.isAudioOnlyBooks());
    EXPECT_FALSE(books.hasEncryptedBooks());
    auto glossary = makeBook(u"GLO");
    glossary->setBookType(BookType::GLOSSARY);
    glossary->setFilename(String(u"GLO.enc"));
    books.add(glossary);
    // One book of another type is enough to end the audio-only state, and one encrypted file name
    // is enough for the list to have encrypted books.
    EXPECT_FALSE(books.isAudioOnlyBooks());
    EXPECT_TRUE(books.hasEncryptedBooks());
    EXPECT_EQ(books.getBookFromType(BookType::GLOSSARY), glossary);
    EXPECT_EQ(books.getBookFromType(BookType::QUIZ), nullptr);
}

TEST(BookSelectionItemsTest, ItemLookupIsExactAndSkipsBlankIds) {
    rizezivor::BookSelectionItems items;
    auto blank = std::make_shared<rizezivor::BookSelectionItem>(String(u""), String(u"Nothing"));
    auto gen = std::make_shared<rizezivor::BookSelectionItem>(String(u"GEN"), String(u"Genesis"));
    // The item with the blank id goes in first, so a lookup that did not refuse blank ids would
    // return it below instead of null.
    items.add(blank);
    items.add(gen);
    EXPECT_FALSE(gen->isSelected());
    EXPECT_EQ(items.getItemFromBookId(String(u"GEN")), gen);
    // Unlike the lookup in the list of books, this one needs the exact case.
    EXPECT_EQ(items.getItemFromBookId(String(u"gen")), nullptr);
    EXPECT_EQ(items.getItemFromBookId(String(u"")), nullptr);
    EXPECT_EQ(items.getItemFromBookId(String()), nullptr);
}

TEST(SectionsTest, AddKeepsCallOrderAndRepeatedHeadings) {
    rizezivor::Sections sections;
    auto first = std::make_shared<rizezivor::Reference>(String(u"GEN"), 1, String(u"1"));
    auto second = std::make_shared<rizezivor::Reference>(String(u"GEN"), 1, String(u"2"));
    sections.add(String(u"The Creation"), first);
    sections.add(String(u"The Creation"), second);
    // The first reference is used again under another heading. Neither a repeated heading nor a
    // repeated reference merges entries, so three calls give three sections.
    sections.add(String(u"The Fall"), first);
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections.get(0)->getHeading(), u"The Creation");
    EXPECT_EQ(sections.get(0)->getReference(), first);
    EXPECT_EQ(sections.get(1)->getReference(), second);
    EXPECT_EQ(sections.get(2)->getHeading(), u"The Fall");
}
