/*
 * Checks the lists of tab books that a collection keeps per book code, and the lookup of canons by
 * name. A list is made on the first request for its code, tab books are then added to it directly
 * or through the collection, and the collection finds a list again from one of its books. Results
 * are compared as pointers, because the identity of lists and books is what these lookups promise.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookTabsForCollection.h"
#include "rizezivor/library/Canons.h"

#include <gtest/gtest.h>

using common::String;
using rizezivor::BookTabsForCollection;

TEST(BookTabsTest, GetOrAddKeepsOneListPerCodeAndCaseCounts) {
    BookTabsForCollection tabs;
    auto gen = tabs.getOrAddBookTabs(String(u"GEN"));
    EXPECT_EQ(tabs.getOrAddBookTabs(String(u"GEN")), gen);
    // Codes match exactly here, so gen does not find the list made for GEN.
    EXPECT_EQ(tabs.getBookTabs(String(u"gen")), nullptr);
    // A blank code is never found, so each call appends another list.
    auto blank1 = tabs.getOrAddBookTabs(String(u""));
    auto blank2 = tabs.getOrAddBookTabs(String(u""));
    EXPECT_NE(blank1, blank2);
    // One list for GEN plus two for the blank code.
    EXPECT_EQ(tabs.size(), 3);
}

TEST(BookTabsTest, AddMakesTabBooksInOrderOfCalls) {
    BookTabsForCollection tabs;
    auto mat = tabs.getOrAddBookTabs(String(u"MAT"));
    auto notes = mat->add(String(u"notes"));
    // The tab type comes first and the book code second. The MAT list already exists, so the new
    // tab book joins it behind notes instead of starting another list.
    tabs.addBookTab(String(u"study"), String(u"MAT"));
    ASSERT_EQ(mat->size(), 2);
    EXPECT_EQ(mat->get(0), notes);
    for (const auto& book : *mat) {
        EXPECT_EQ(book->getBookId(), u"MAT");
        EXPECT_TRUE(book->isBookTab());
    }
    EXPECT_EQ(mat->get(0)->getTabTypeId(), u"notes");
    EXPECT_EQ(mat->get(1)->getTabTypeId(), u"study");
    // The inherited lookup by code answers the most recently added tab book.
    EXPECT_EQ(mat->getBook(String(u"MAT")), mat->get(1));
}

TEST(BookTabsTest, ContainmentIsByIdentityAndTabIndexCountsLists) {
    BookTabsForCollection tabs;
    auto genTab = tabs.getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"));
    auto matTab1 = tabs.getOrAddBookTabs(String(u"MAT"))->add(String(u"notes"));
    auto matTab2 = tabs.getBookTabs(String(u"MAT"))->add(String(u"study"));
    // This book has the code MAT but was never added to a list, so a search that compared codes
    // would wrongly find it.
    auto sameCode = std::make_shared<rizezivor::Book>();
    sameCode->setBookId(String(u"MAT"));

    EXPECT_TRUE(tabs.hasBook(matTab2.get()));
    EXPECT_FALSE(tabs.hasBook(sameCode.get()));
    EXPECT_EQ(tabs.getBookTabsContainingBook(sameCode.get()), nullptr);
    EXPECT_EQ(tabs.getBookTabsContainingBook(nullptr), nullptr);
    EXPECT_EQ(tabs.getBookTabsContainingBook(matTab1.get()), tabs.getBookTabs(String(u"MAT")));

    // The index is the one-based place of the list among the lists, not of the book within its
    // list. GEN was made first and gives 1; both MAT tabs give 2, although study is the second
    // book there. A book in no list gives -1.
    EXPECT_EQ(tabs.getTabIndexFromBookTab(genTab.get()), 1);
    EXPECT_EQ(tabs.getTabIndexFromBookTab(matTab1.get()), 2);
    EXPECT_EQ(tabs.getTabIndexFromBookTab(matTab2.get()), 2);
    EXPECT_EQ(tabs.getTabIndexFromBookTab(sameCode.get()), -1);
}

TEST(CanonsTest, NameLookupIgnoresCaseAndFirstWins) {
    rizezivor::Canons canons;
    auto first = canons.addCanon();
    first->setName(String(u"Protestant"));
    auto second = canons.addCanon();
    second->setName(String(u"PROTESTANT"));
    // Left without a name on purpose, so that the lookup with a null name below has a canon it
    // could wrongly match.
    auto unnamed = canons.addCanon();
    EXPECT_EQ(canons.size(), 3);
    EXPECT_EQ(canons.getFromName(String(u"protestant")), first);
    EXPECT_EQ(canons.getFromName(String(u"Catholic")), nullptr);
    EXPECT_EQ(canons.getFromName(String()), nullptr);
    EXPECT_TRUE(unnamed->getBooks().empty());
}
