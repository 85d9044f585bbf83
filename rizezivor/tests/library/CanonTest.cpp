/*
 * Checks canons, which are ordered lists of book codes with an optional name, and how they number
 * the books of a list. A canon answers positions from its own codes, and the list of books uses
 * those positions when the canon has any, or its own order otherwise.
 */
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Canons.h"

#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Books.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(CanonTest, BookPositionsAreExactAndFirstWins) {
    Canon canon;
    EXPECT_TRUE(canon.getId().isNull());
    EXPECT_TRUE(canon.getTradition().isNull());
    // JHN is in the list twice, at 1 and 3, so the index of 1 expected below shows that the first
    // one wins.
    for (const char16_t* code : {u"GEN", u"JHN", u"ACT", u"JHN"}) canon.getBooks().push_back(code);
    EXPECT_TRUE(canon.containsBook(u"JHN"));
    EXPECT_EQ(canon.getBookIndex(u"JHN"), 1);
    EXPECT_EQ(canon.getBookIndex(u"ACT"), 2);
    EXPECT_FALSE(canon.containsBook(u"jhn"));
    EXPECT_EQ(canon.getBookIndex(u"jhn"), -1);
    EXPECT_EQ(canon.getBookIndex(String()), -1);
}

TEST(CanonTest, CanonWithOnlyANameHoldsNoBook) {
    Canon canon;
    canon.setName(u"Protestant");
    EXPECT_TRUE(canon.getBooks().empty());
    // The empty code is tried too, since it must not match a canon without codes.
    for (const char16_t* code : {u"GEN", u"JHN", u""}) {
        EXPECT_FALSE(canon.containsBook(code));
        EXPECT_EQ(canon.getBookIndex(code), -1);
    }
}

TEST(CanonsTest, AddsAndFindsByNameIgnoringCase) {
    Canons canons;
    auto first = canons.addCanon();
    first->setName(u"Catholic");
    // A null name must not find this canon, although it has no name either.
    auto unnamed = canons.addCanon();
    EXPECT_EQ(canons.size(), 2);
    EXPECT_EQ(canons.getFromName(u"CATHOLIC"), first);
    EXPECT_EQ(canons.getFromName(String()), nullptr);
    EXPECT_EQ(canons.getFromName(u"Orthodox"), nullptr);
}

std::shared_ptr<Book> makeCanonBook(const char16_t* id) {
    auto book = std::make_shared<Book>();
    book->setBookId(id);
    return book;
}

// Books are numbered by the canon when it lists books, else by the list (a canon named by the
// app definition has no books and must not number every book 0).
TEST(CanonTest, BookNumbersFollowCanonOrList) {
    Books books;
    auto mat = makeCanonBook(u"MAT");
    auto gen = makeCanonBook(u"GEN");
    auto glo = makeCanonBook(u"GLO");
    books.add(mat);
    books.add(gen);
    books.add(glo);
    auto stranger = makeCanonBook(u"EXO");

    Canon canon;
    // The canon order GEN, EXO, MAT differs from the list order MAT, GEN, GLO, so each row shows
    // which of the two was used.
    for (const char16_t* code : {u"GEN", u"EXO", u"MAT"}) canon.getBooks().push_back(code);
    Canon nameOnly;
    nameOnly.setName(u"Protestant");

    struct Case {
        const Canon* canon;
        const Book* book;
        int number;
    };
    // Numbers start at 1, and 0 means that the book has none. With the canon MAT is 3 and GLO is
    // 0, though GLO is in the list, while EXO is 2 without being in the list. With the canon that
    // has just a name, or with no canon, the list decides: MAT is 1, GEN is 2 and GLO is 3. A null
    // book gives 0.
    const Case cases[] = {
        {&canon, mat.get(), 3},    {&canon, gen.get(), 1},    {&canon, glo.get(), 0},
        {&canon, stranger.get(), 2}, {&nameOnly, mat.get(), 1}, {&nameOnly, glo.get(), 3},
        {&nameOnly, stranger.get(), 0}, {nullptr, gen.get(), 2}, {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book ? c.book->getBookId().toUtf8() : std::string("null"));
        EXPECT_EQ(books.getBookNumber(c.book, c.canon), c.number);
    }
}

} // namespace
} // namespace rizezivor
