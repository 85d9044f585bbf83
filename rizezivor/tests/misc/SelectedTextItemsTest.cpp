/*
 * Tests the list of selected verses, which sorts itself by the first number in each id and finds
 * entries by id without regard to case. Two helpers build a list through the public add and read
 * the ids back in list order, so one comparison checks order, repeats and size together. Other
 * tests cover removal and copies, which must not share entries with their source.
 */
#include "rizezivor/misc/SelectedTextItems.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

std::vector<String> ids(const SelectedTextItems& items) {
    std::vector<String> result;
    for (const auto& item : items) result.push_back(item->getId());
    return result;
}

SelectedTextItems itemsOf(std::initializer_list<const char16_t*> list) {
    SelectedTextItems items;
    for (const char16_t* id : list) items.add(String(id));
    return items;
}

TEST(SelectedTextItemsTest, AddKeepsVerseOrderAndEqualNumbersInAddingOrder) {
    struct Case {
        std::initializer_list<const char16_t*> added;
        std::vector<String> expected;
    };
    // Letters before the digits are skipped and reading stops at the first character that is not a
    // digit, so "s1-5" reads as 1 and "v12" as 12. "5-6", "5" and "5b" all read as 5 and therefore
    // stay in adding order.
    const Case cases[] = {
        {{u"7", u"3", u"12", u"3"}, {u"3", u"3", u"7", u"12"}},
        {{u"5b", u"5"}, {u"5b", u"5"}},
        {{u"5-6", u"5", u"5b", u"4"}, {u"4", u"5-6", u"5", u"5b"}},
        // No digit reads as 0, before verse 1; a run too long for 32 bits reads as 0 too.
        {{u"2", u"heading", u"1", u"99999999999"}, {u"heading", u"99999999999", u"1", u"2"}},
        {{u"v12", u"s1-5"}, {u"s1-5", u"v12"}},
    };
    for (const Case& c : cases) {
        auto items = itemsOf(c.added);
        EXPECT_EQ(ids(items), c.expected);
    }
    EXPECT_EQ(itemsOf({u"7", u"3", u"12", u"3"}).getLastVerseRange(), u"12");
    // An empty list answers with an empty string, never null.
    EXPECT_EQ(SelectedTextItems().getLastVerseRange(), u"");
    EXPECT_FALSE(SelectedTextItems().getLastVerseRange().isNull());
}

TEST(SelectedTextItemsTest, ComparatorReadsTheFirstAsciiDigitRun) {
    SelectedTextItems items;
    SelectedTextItems::SelectedTextItemCompare compare(items);
    SelectedTextItem five(u"5"), fiveB(u"5b"), twelve(u"v12"), none(u"s");
    EXPECT_EQ(compare.compare(five, fiveB), 0);
    EXPECT_EQ(compare.compare(five, twelve), -1);
    EXPECT_EQ(compare.compare(twelve, five), 1);
    EXPECT_EQ(compare.compare(none, five), -1);
    // Arabic-Indic digits are not ASCII digits: the id reads as 0.
    SelectedTextItem arabic(u"\u0665");
    EXPECT_EQ(compare.compare(arabic, none), 0);
}

TEST(SelectedTextItemsTest, RemoveTakesOneRepeatedIdAtATime) {
    auto items = itemsOf({u"3", u"3", u"7"});
    items.remove(String(u"3"));
    EXPECT_EQ(ids(items), (std::vector<String>{u"3", u"7"}));
    EXPECT_TRUE(items.hasId(u"3"));
    items.remove(String(u"3"));
    EXPECT_EQ(ids(items), (std::vector<String>{u"7"}));
    EXPECT_FALSE(items.hasId(u"3"));
    items.remove(String(u"3"));  // nothing left to remove: no change, no failure
    EXPECT_EQ(items.size(), 1);
    items.remove(String::null());
    EXPECT_EQ(items.size(), 1);
}

TEST(SelectedTextItemsTest, IdTestsAndRemoveIgnoreCaseOnly) {
    auto items = itemsOf({u"5b", u"6"});
    EXPECT_TRUE(items.hasId(u"5B"));
    EXPECT_TRUE(items.isVerseRangeSelected(u"5B"));
    EXPECT_FALSE(items.hasId(u"5b "));
    EXPECT_FALSE(items.hasId(String::null()));
    items.remove(String(u"5B"));
    EXPECT_EQ(ids(items), (std::vector<String>{u"6"}));
}

TEST(SelectedTextItemsTest, CopyIsIndependentAndSorted) {
    SelectedTextItems unsorted;
    // Appended through the base list, so the source itself stays out of order.
    for (const char16_t* id : {u"9", u"2", u"4"}) {
        auto item = std::make_shared<SelectedTextItem>(String(id));
        item->setText(String(u"text ") + id);
        unsorted.common::ObjectList<SelectedTextItem>::add(item);
    }
    SelectedTextItems copy(unsorted);
    EXPECT_EQ(ids(copy), (std::vector<String>{u"2", u"4", u"9"}));
    EXPECT_EQ(copy.get(0)->getText(), u"text 2");
    // Entry 0 of the copy comes from entry 1 of the source. The different addresses show that the
    // items were cloned, which is why the later change of text does not reach the source.
    EXPECT_NE(copy.get(0).get(), unsorted.get(1).get());

    unsorted.add(String(u"1"));
    copy.get(0)->setText(u"changed");
    EXPECT_EQ(copy.size(), 3);
    // One add puts the whole list in order, not just the new item: 9, 2, 4 plus 1 becomes 1, 2, 4,
    // 9, so "2" is now at index 1.
    EXPECT_EQ(unsorted.get(0)->getId(), u"1");
    EXPECT_EQ(unsorted.get(1)->getText(), u"text 2");

    // A copy that cleared its target before reading the source would end up empty here.
    copy.copyFrom(copy);  // onto itself: keeps its entries
    EXPECT_EQ(ids(copy), (std::vector<String>{u"2", u"4", u"9"}));
}

} // namespace
} // namespace rizezivor
