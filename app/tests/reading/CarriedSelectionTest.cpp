// The verses selected on a chapter page that is built again go to the page that replaces it,
// and only to the page of that chapter: a tap made as the page was replaced selected nothing.
#include "reading/CarriedSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::CarriedSelection;
using common::String;

TEST(CarriedSelectionTest, OnlyThePageOfTheSameChapterTakesTheVersesBackAndOnce) {
    struct Case {
        const char* name;
        String collection;
        String book;
        int chapter;
        std::vector<String> expected;
    };
    const std::vector<String> kept{u"3", u"5"};
    const std::vector<Case> cases{
        {"the same chapter built again", u"C01", u"GEN", 1, kept},
        {"another chapter", u"C01", u"GEN", 2, {}},
        {"another book", u"C01", u"EXO", 1, {}},
        {"another collection", u"C02", u"GEN", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarriedSelection carried;
        carried.keep(u"C01", u"GEN", 1, kept);
        EXPECT_EQ(carried.take(c.collection, c.book, c.chapter), c.expected);
        EXPECT_TRUE(carried.take(u"C01", u"GEN", 1).empty()) << "the next page loaded took or dropped them";
    }
    CarriedSelection carried;
    EXPECT_TRUE(carried.take(u"C01", u"GEN", 1).empty()) << "nothing kept";
    carried.keep(u"C01", u"GEN", 1, kept);
    carried.keep(u"C01", u"GEN", 1, {});
    EXPECT_TRUE(carried.take(u"C01", u"GEN", 1).empty()) << "a page replaced with nothing selected";
}

}  // namespace
