// The places a reader opens, as the history list records them, and the page that lists them.
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/HistoryDisplayWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace rizezivor {
namespace {

using std::chrono::milliseconds;

std::shared_ptr<Reference> place(const char16_t* book, int chapter, const char16_t* verse = u"") {
    return std::make_shared<Reference>(u"C01", book, chapter, verse);
}

common::Date at(std::int64_t millisecondsFromStart) {
    return common::Date(milliseconds(1'700'000'000'000LL + millisecondsFromStart));
}

TEST(HistoryPlacesTest, RepeatsAreNotAddedAndPlacesPassedThroughAreReplaced) {
    const struct {
        const char* name;
        std::int64_t secondAt;
        bool samePlace;
        int expectedSize;
        std::int64_t lastDateAt;
    } cases[] = {
        {"the same place again keeps the first visit's date", 60'000, true, 1, 0},
        {"a new place 4.999 s later replaces the first", 4'999, false, 1, 4'999},
        {"a new place 5 s later is kept beside the first", 5'000, false, 2, 5'000},
        {"a clock that went back counts as passing through", -1'000, false, 1, -1'000},
    };
    for (const auto& c : cases) {
        History history;
        history.addItem(place(u"JHN", 3, u"16"), at(0));
        history.addItem(c.samePlace ? place(u"JHN", 3, u"16") : place(u"ROM", 8), at(c.secondAt));
        ASSERT_EQ(history.size(), c.expectedSize) << c.name;
        EXPECT_EQ(*history.get(history.size() - 1)->getDate(), at(c.lastDateAt)) << c.name;
    }
}

TEST(HistoryPlacesTest, TheOldestPlacesGoBeyondTheMost) {
    History history;
    for (int i = 0; i <= History::DEFAULT_MAX_ITEMS; ++i) history.addItem(place(u"PSA", i + 1), at(i * 5'000));
    ASSERT_EQ(history.size(), History::DEFAULT_MAX_ITEMS);
    EXPECT_EQ(history.get(0)->getReference()->getChapterNumber(), 2) << "the first place is gone";
    EXPECT_EQ(history.get(history.size() - 1)->getReference()->getChapterNumber(), 101);
}

TEST(HistoryPlacesTest, ThePageListsNewestFirstUnderTheirPositionsOrSaysThereIsNone) {
    auto fixture = pagetest::PageFixture::make();
    fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 In the beginning"}));
    fixture.addBook(pagetest::usfm({u"\\id JHN", u"\\h John", u"\\c 3", u"\\v 16 For God so loved"}));
    fixture.addBook(pagetest::usfm({u"\\id ROM", u"\\h Romans", u"\\c 8", u"\\v 1 There is therefore"}));
    HistoryDisplayWriter writer(fixture.library);
    History history;
    const std::string empty = writer.getHtmlForHistory(history).toUtf8();
    EXPECT_NE(empty.find("class=\"history\""), std::string::npos);
    EXPECT_NE(empty.find("history-message-none"), std::string::npos);
    EXPECT_EQ(empty.find("class=\"history-item-block\""), std::string::npos);

    history.addItem(place(u"JHN", 3, u"16"), at(0));
    history.addItem(place(u"ROM", 8), at(10'000));
    history.addItem(place(u"GEN", 1), at(20'000));
    const std::string page = writer.getHtmlForHistory(history).toUtf8();
    const auto newest = page.find("id=\"2\"");
    const auto middle = page.find("id=\"1\"");
    const auto oldest = page.find("id=\"0\"");
    ASSERT_NE(newest, std::string::npos);
    EXPECT_LT(newest, middle);
    EXPECT_LT(middle, oldest);
    EXPECT_NE(page.find("'I-' + element.id"), std::string::npos) << "a tap names the position";

    // The list keeps every visit: the page shows each place once, at its latest visit (another
    // verse of the chapter is another place).
    History visits;
    visits.addItem(place(u"JHN", 3, u"16"), at(0));
    visits.addItem(place(u"ROM", 8), at(10'000));
    visits.addItem(place(u"JHN", 3, u"16"), at(20'000));
    visits.addItem(place(u"ROM", 8), at(30'000));
    visits.addItem(place(u"ROM", 8, u"1"), at(40'000));
    ASSERT_EQ(visits.size(), 5);
    const std::string once = writer.getHtmlForHistory(visits).toUtf8();
    EXPECT_NE(once.find("id=\"4\""), std::string::npos);
    EXPECT_NE(once.find("id=\"3\""), std::string::npos);
    EXPECT_NE(once.find("id=\"2\""), std::string::npos);
    EXPECT_EQ(once.find("id=\"1\""), std::string::npos) << once;
    EXPECT_EQ(once.find("id=\"0\""), std::string::npos) << once;
}

}  // namespace
}  // namespace rizezivor
