// The shared search state: start values, hit and entry counts, book-index rows and their first
// results, results by number, and the two resets.
#include "search/SearchInfo.h"

#include "ios/SearchResultIOS.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

#include <gtest/gtest.h>

namespace {

using app::SearchInfo;

std::shared_ptr<ios::SearchResultIOS> resultWith(const char16_t* context, int verse = 1) {
    return std::make_shared<ios::SearchResultIOS>(
        rizezivor::SearchResult(rizezivor::Reference(u"JHN", 3, common::String::number(verse)), context));
}

TEST(SearchStateTest, AFreshInstanceIsReset) {
    SearchInfo info;
    EXPECT_EQ(info.searchString(), u"");
    EXPECT_TRUE(info.matchWholeWords());
    EXPECT_TRUE(info.matchAccents());
    EXPECT_EQ(info.entryCount(), 0);
    EXPECT_EQ(info.getResultCount(), 0);
    EXPECT_EQ(info.getIndexCount(), 0);
    EXPECT_EQ(info.selectedIndex, -1);
    EXPECT_EQ(info.booksAdded(), 0);
}

TEST(SearchStateTest, HitsAreCountedByTheirMarksAndResultsByNumber) {
    SearchInfo info;
    info.addSearchResult(resultWith(u"<b><u>a</u></b> and <b><u>a</u></b> and <b><u>a</u></b>"));
    EXPECT_EQ(info.getResultCount(), 3);
    EXPECT_EQ(info.entryCount(), 1);
    // A verse the query names ("John 3:16") has no marks and is one hit, as the list shows it.
    info.addSearchResult(resultWith(u"a named verse, no marks", 2));
    EXPECT_EQ(info.getResultCount(), 4);
    EXPECT_EQ(info.entryCount(), 2);
    EXPECT_EQ(info.getSearchResult(-1), nullptr);
    EXPECT_EQ(info.getSearchResult(2), nullptr);
    ASSERT_NE(info.getSearchResult(0), nullptr);
    EXPECT_EQ(info.getSearchResult(1)->getReference().getVerseRange(), u"2");
}

TEST(SearchStateTest, EachIndexRowKeepsItsOwnFirstResult) {
    SearchInfo info;
    info.addBook(5, 0);
    for (int i = 0; i < 3; ++i) info.addSearchResult(resultWith(u"<b><u>x</u></b>"));
    info.addBook(7, 0);
    EXPECT_EQ(info.getBook(0), std::make_pair(std::int64_t{5}, std::int64_t{1}));
    EXPECT_EQ(info.getBook(1), std::make_pair(std::int64_t{7}, std::int64_t{4}));
    // The same book indexed again (its named verse first, its text later) gets a second row,
    // and the first row still points at the book's first result.
    info.addSearchResult(resultWith(u"<b><u>x</u></b>"));
    info.addBook(5, 0);
    EXPECT_EQ(info.getIndexCount(), 3);
    EXPECT_EQ(info.getBook(0).second, 1);
    EXPECT_EQ(info.getBook(2), std::make_pair(std::int64_t{5}, std::int64_t{5}));
    EXPECT_EQ(info.getBook(3).first, -1) << "no row there";
}

TEST(SearchStateTest, InitResultsKeepsTheQueryAndResetAndTheSharedInstanceStartAgain) {
    SearchInfo info;
    info.setSearchString(u"love");
    info.setMatchWholeWords(false);
    info.setMatchAccents(false);
    info.addBook(1, 0);
    info.addSearchResult(resultWith(u"<b><u>love</u></b>"));
    info.selectedIndex = 1;
    info.initResults();
    EXPECT_EQ(info.searchString(), u"love");
    EXPECT_FALSE(info.matchWholeWords());
    EXPECT_EQ(info.entryCount(), 0);
    EXPECT_EQ(info.getResultCount(), 0);
    EXPECT_EQ(info.getIndexCount(), 0);
    EXPECT_EQ(info.selectedIndex, -1);
    info.reset();
    EXPECT_EQ(info.searchString(), u"");
    EXPECT_TRUE(info.matchWholeWords());
    EXPECT_TRUE(info.matchAccents());

    auto held = SearchInfo::sharedInstance();
    held->setSearchString(u"kept");
    SearchInfo::resetSharedInstance();
    EXPECT_EQ(held->searchString(), u"kept");
    EXPECT_NE(SearchInfo::sharedInstance(), held);
    EXPECT_EQ(SearchInfo::sharedInstance()->searchString(), u"");
}

}  // namespace
