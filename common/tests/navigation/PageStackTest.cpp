/*
 * Checks a page history in which the newest item lies at the highest index and each item has a
 * mode and an optional text. Pushing can skip a repeat, queries search by mode, and removal cuts
 * the history back from its newest end to a given object. Two helpers build a small history and
 * turn its content into texts that can be compared as a whole. The last test fixes the equality of
 * items, on which the skipping of repeats rests.
 */
#include "common/navigation/PageStack.h"

#include <gtest/gtest.h>

#include <vector>

using common::PageStack;
using common::PageStackItem;
using common::String;

namespace {

// Walks from index 0, so the texts come out oldest first.
std::vector<String> infos(const PageStack& stack) {
    std::vector<String> out;
    for (int i = 0; i < stack.size(); ++i) out.push_back(stack.getPageItem(i)->getPageInfo());
    return out;
}

// Gives the modes 1, 2, 1 with the texts A, B and the argument. Mode 1 occurs twice on purpose;
// passing "A" makes the two mode 1 items equal, anything else keeps them apart.
PageStack abc(const char16_t* third) {
    PageStack stack;
    stack.push(1, u"A");
    stack.push(2, u"B");
    stack.push(1, third);
    return stack;
}

} // namespace

TEST(PageStackTest, PushSkipsARepeatOfTheMostRecentPage) {
    struct Case {
        const char* name;
        void (*pushes)(PageStack&);
        int size;
    };
    // A push is compared with the newest item only, by mode and text, so a repeat with another
    // page in between is kept. The push without a text is not checked for repeats: two of them
    // give size 2, while a null and then a blank text given explicitly count as the same page and
    // give 1.
    const Case cases[] = {
        {"same info twice", [](PageStack& s) { s.push(2, u"A"); s.push(2, u"A"); }, 1},
        {"no info twice", [](PageStack& s) { s.push(2); s.push(2); }, 2},
        {"info then blank info", [](PageStack& s) { s.push(2, u"A"); s.push(2, u" \t"); }, 2},
        {"null then blank info", [](PageStack& s) { s.push(2, String()); s.push(2, u"  "); }, 1},
        {"info differs in case", [](PageStack& s) { s.push(2, u"a"); s.push(2, u"A"); }, 2},
        {"other mode", [](PageStack& s) { s.push(2, u"A"); s.push(3, u"A"); }, 2},
        {"repeat not most recent", [](PageStack& s) { s.push(2, u"A"); s.push(3); s.push(2, u"A"); }, 3},
    };
    for (const auto& c : cases) {
        PageStack stack;
        c.pushes(stack);
        EXPECT_EQ(stack.size(), c.size) << c.name;
    }
}

TEST(PageStackTest, EmptyHistory) {
    PageStack stack;
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.getMostRecentPageItem(), nullptr);
    // With no items the mode is -1, which differs from 0, the mode of a fresh item.
    EXPECT_EQ(stack.getMostRecentPageMode(), -1);
    EXPECT_EQ(stack.getRecentPageItem(0), nullptr);
    EXPECT_EQ(stack.getRecentPageItemIndex(0), -1);
    EXPECT_EQ(stack.getPageItemCount(0), 0);
    EXPECT_EQ(stack.getPageItem(0), nullptr);
}

TEST(PageStackTest, QueriesAndPop) {
    PageStack stack = abc(u"C");
    EXPECT_EQ(stack.getRecentPageItem(1)->getPageInfo(), u"C");
    // In the history 1, 2, 1 the search for mode 1 starts at the newest end and gives index 2, not
    // 0. An unknown mode gives -1.
    EXPECT_EQ(stack.getRecentPageItemIndex(1), 2);
    EXPECT_EQ(stack.getRecentPageItemIndex(2), 1);
    EXPECT_EQ(stack.getRecentPageItemIndex(9), -1);
    EXPECT_EQ(stack.getPageItemCount(1), 2);
    EXPECT_EQ(stack.getMostRecentPageMode(), 1);
    EXPECT_EQ(stack.getPageItem(-1), nullptr);
    EXPECT_EQ(stack.getPageItem(3), nullptr);

    // An older page equal to the most recent one of the mode gives its own index.
    EXPECT_EQ(abc(u"A").getRecentPageItemIndex(1), 0);

    auto top = stack.getMostRecentPageItem();
    // pop must hand back the very object that was on top, not an equal copy.
    EXPECT_EQ(stack.pop(), top);
    EXPECT_EQ(stack.size(), 2);
    EXPECT_EQ(stack.getMostRecentPageMode(), 2);
}

TEST(PageStackTest, RemoveRecentItemsIncludingTheGivenObject) {
    PageStack stack = abc(u"C");
    // Removing from index 1 takes C and then B itself, so only A is left.
    stack.removeRecentItemsIncluding(stack.getPageItem(1).get());
    EXPECT_EQ(infos(stack), (std::vector<String>{u"A"}));

    // Identity, not equality: an equal item that is not in the history removes nothing.
    stack = abc(u"C");
    PageStackItem equal;
    equal.setPageMode(2);
    equal.setPageInfo(u"B");
    // This has to hold first, otherwise the unchanged history below would prove nothing about
    // identity.
    ASSERT_TRUE(equal.isEqual(stack.getPageItem(1).get()));
    stack.removeRecentItemsIncluding(&equal);
    EXPECT_EQ(infos(stack), (std::vector<String>{u"A", u"B", u"C"}));
    stack.removeRecentItemsIncluding(nullptr);
    EXPECT_EQ(stack.size(), 3);

    // The oldest item is included in the removal, so the history ends up empty.
    stack.removeRecentItemsIncluding(stack.getPageItem(0).get());
    EXPECT_EQ(stack.size(), 0);
}

TEST(PageStackItemTest, Equality) {
    PageStackItem item;
    EXPECT_EQ(item.getPageMode(), 0);
    EXPECT_TRUE(item.getPageInfo().isNull());
    EXPECT_FALSE(item.hasPageInfo());
    EXPECT_FALSE(item.isEqual(nullptr));

    PageStackItem other;
    // A null text and an empty one count as the same: both mean that there is no page info.
    other.setPageInfo(u"");
    EXPECT_TRUE(item.isEqual(&other));
    other.setPageInfo(u"\u00a0"); // a no-break space is content
    EXPECT_TRUE(other.hasPageInfo());
    EXPECT_FALSE(item.isEqual(&other));
    EXPECT_FALSE(other.isEqual(&item));
    item.setPageInfo(u"\u00a0");
    EXPECT_TRUE(item.isEqual(&other));
    other.setPageMode(1);
    EXPECT_FALSE(item.isEqual(&other));
}
