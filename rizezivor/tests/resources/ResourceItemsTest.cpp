/*
 * Checks that a list of resource items finds them by id, reference id, chapter and closing verse,
 * and that these lookups keep up as items are added, removed or cleared. Two small helpers build
 * items with ids or with a parsed reference. Other tests cover how an item turns text into marked
 * elements and back, and how the configuration of collections is brought in line with a new list
 * of ids.
 */
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItems.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

std::shared_ptr<ResourceItem> item(std::int32_t id, std::int32_t referenceId) {
    auto made = std::make_shared<ResourceItem>();
    made->setId(id);
    made->setReferenceId(referenceId);
    return made;
}

TEST(ResourceItemsTest, TextIdsAcceptOnlyPlainDecimalNumbers) {
    struct Case {
        const char16_t* text;
        std::int32_t id;
    };
    // The whole text has to be a number: a letter or a space at either end gives 0. 99999999999
    // doesn't fit in 32 bits and gives 0 too. -3 is read as it stands, but an id only counts as
    // present above 0.
    const Case cases[] = {{u"12", 12}, {u"+12", 12}, {u"x", 0}, {u" 12", 0}, {u"12 ", 0}, {u"", 0},
                          {u"99999999999", 0}, {u"-3", -3}};
    for (const Case& c : cases) {
        ResourceItem made;
        made.setId(c.text);
        made.setReferenceId(c.text);
        EXPECT_EQ(made.getId(), c.id) << common::String(c.text).toUtf8();
        EXPECT_EQ(made.hasId(), c.id > 0);
        EXPECT_EQ(made.hasReferenceId(), c.id > 0);
    }
}

TEST(ResourceItemsTest, RemovingADuplicateKeepsTheSurvivorFound) {
    // Two items share id 5 and reference id 9: removing either leaves the other found.
    for (int removed : {0, 1}) {
        ResourceItems items(u"C");
        auto first = item(5, 9);
        auto second = item(5, 9);
        items.add(first);
        items.add(second);
        // Of two items with the same id, the one added last is found. Removing it must bring the
        // first back, and removing the first must not take away the entry of the second.
        EXPECT_EQ(items.getFromId(5), second);
        EXPECT_EQ(items.size(), 2);
        auto gone = removed == 0 ? first : second;
        auto kept = removed == 0 ? second : first;
        EXPECT_TRUE(items.remove(gone.get()));
        // Removal goes by the object and not by its id: the other item still has id 5, yet the
        // second call removes nothing.
        EXPECT_FALSE(items.remove(gone.get()));
        EXPECT_EQ(items.getFromId(5), kept) << "removed #" << removed;
        EXPECT_EQ(items.getFromReferenceId(9), kept) << "removed #" << removed;
    }
}

TEST(ResourceItemsTest, ReferenceIdsAreFiledWhenSetThroughTheList) {
    ResourceItems items(u"C");
    auto plain = item(0, 0);
    items.add(plain);
    EXPECT_EQ(items.getFromId(0), plain); // filed under its id, 0 included
    // Adding an item files it under its id even when that is 0, but not under a reference id of 0.
    EXPECT_EQ(items.getFromReferenceId(0), nullptr);
    // Setting the id through the list files the item at once. The text "x" reads as 0, and here
    // even 0 is filed.
    items.setReferenceId(plain, u"x");
    EXPECT_EQ(items.getFromReferenceId(0), plain);
    items.setReferenceId(plain, u"44");
    EXPECT_EQ(items.getFromReferenceId(44), plain);
    items.clear();
    EXPECT_EQ(items.getFromReferenceId(44), nullptr);
    EXPECT_EQ(items.getFromId(0), nullptr);
}

TEST(ResourceItemsTest, ContentIsOneMarkedLinePerElement) {
    ResourceItem made;
    EXPECT_EQ(made.getContent(), u"");
    // Mixes both kinds of line break and blank lines. The blank ones make no element, so three
    // remain.
    made.setContent(u"\\p First line\r\n\\q1 Second\nno-marker-line\r\n\n");
    ASSERT_EQ(made.getElements()->size(), 3);
    EXPECT_EQ(made.getElements()->get(1)->getMarker(), u"q1"); // as the page writers know it
    // Marked lines read back the same, however they were broken; a line without a space is
    // all marker.
    EXPECT_EQ(made.getContent(), u"\\p First line\r\n\\q1 Second\r\n\\no-marker-line ");
    // New content replaces the old elements and is not appended to them.
    made.setContent(u"\\p Again");
    EXPECT_EQ(made.getContent(), u"\\p Again");
    // Elements made with a bare marker, or none, as the chapter pages have them.
    ResourceItem built;
    // A bare marker gets its backslash when written out, and an empty marker leaves just the text.
    // Elements are joined by a line break, with none at the end.
    built.getElements()->addElement(u"p", u"Text");
    built.getElements()->addElement(u"", u"tail");
    EXPECT_EQ(built.getContent(), u"\\p Text\r\ntail");
}

TEST(ResourceItemsTest, UpdatingIdsKeepsListedSettingsInPlaceAndAppendsNewOnes) {
    ResourceConfig config;
    config.getOrAddResourceCollectionConfigFromId(u"a")->setDisplayed(true);
    config.getOrAddResourceCollectionConfigFromId(u"b")->setAvailable(false);
    // "a" is not in the new list and goes, "b" keeps its changed setting, and "c" is new and comes
    // last with the defaults: available but not displayed.
    config.updateResourceIds({u"b", u"c"});
    ASSERT_EQ(config.getCollectionConfigList().size(), 2);
    EXPECT_EQ(config.getCollectionConfig(0)->getId(), u"b");
    EXPECT_FALSE(config.getCollectionConfig(0)->isAvailable());
    EXPECT_EQ(config.getCollectionConfig(1)->getId(), u"c");
    EXPECT_TRUE(config.getCollectionConfig(1)->isAvailable());
    EXPECT_FALSE(config.getCollectionConfig(1)->isDisplayed());
    EXPECT_FALSE(config.hasResourceCollectionConfig(u"a"));
}

std::shared_ptr<ResourceItem> at(std::int32_t id, const char16_t* reference) {
    auto made = item(id, 0);
    made->setReference(std::make_shared<Reference>(common::String(reference)));
    return made;
}

/// The ids of the items, in order.
std::vector<std::int32_t> ids(const std::vector<std::shared_ptr<ResourceItem>>& items) {
    std::vector<std::int32_t> out;
    for (const auto& one : items) out.push_back(one->getId());
    return out;
}

TEST(ResourceItemsTest, ChapterBucketsAgreeWithAScanOfEveryItem) {
    ResourceItems items(u"C");
    // The references are chosen for their spans: GEN.1.9-3.2 belongs to chapters 1, 2 and 3, and
    // GEN.3 names a whole chapter without a verse.
    const char16_t* references[] = {u"GEN.1.1-5", u"GEN.1.3", u"GEN.2.1", u"GEN.1.9-3.2", u"EXO.1.1", u"GEN.3",
                                    u"JHN.3.16", u"GEN.1.2"};
    std::int32_t id = 1;
    for (const char16_t* reference : references) items.add(at(id++, reference));
    items.add(item(id++, 0)); // no reference at all
    // REV has no item, and chapters 0 and 4 lie outside the references, so empty answers are
    // compared as well.
    for (const char16_t* book : {u"GEN", u"EXO", u"JHN", u"REV"}) {
        for (std::int32_t chapter = 0; chapter <= 4; ++chapter) {
            std::vector<std::int32_t> scanned;
            for (const auto& one : items) {
                const auto& reference = one->getReference();
                if (reference && reference->getBookId() == book && reference->containsChapter(chapter)) {
                    scanned.push_back(one->getId());
                }
            }
            EXPECT_EQ(ids(items.getItemsForChapter(book, chapter)), scanned)
                << common::String(book).toUtf8() << " " << chapter;
        }
    }
    // Fixed ids as a second check, since the scan and the lookup could be wrong in the same way.
    // Item 4 is there because its span begins in chapter 1.
    EXPECT_EQ(ids(items.getItemsForChapter(u"GEN", 1)), (std::vector<std::int32_t>{1, 2, 4, 8}));
    // A change of the list is seen by the next question.
    items.add(at(20, u"GEN.1.7"));
    // Chapter 1 was already asked for above, so an answer kept from then would lack item 20.
    EXPECT_EQ(ids(items.getItemsForChapter(u"GEN", 1)), (std::vector<std::int32_t>{1, 2, 4, 8, 20}));
    EXPECT_TRUE(items.getItemsForChapter(common::String(), 1).empty());
}

TEST(ResourceItemsTest, TheFirstItemEndingAtAVerseIsFoundAndFollowsChanges) {
    ResourceItems items(u"C");
    auto first = at(1, u"GEN.1.1-5");
    items.add(first);
    items.add(at(2, u"GEN.1.5"));
    items.add(at(3, u"GEN.1.3"));
    // Items 1 and 2 both end at verse 5, and the first in list order is returned.
    EXPECT_EQ(items.getFirstItemEndingAtVerse(5), first);
    EXPECT_EQ(items.getFirstItemEndingAtVerse(3)->getId(), 3);
    // Verse 4 lies inside GEN.1.1-5, but no item ends there.
    EXPECT_EQ(items.getFirstItemEndingAtVerse(4), nullptr);
    items.remove(first.get());
    EXPECT_EQ(items.getFirstItemEndingAtVerse(5)->getId(), 2);
    // A hostile span of chapters is filed under a bounded number of them.
    items.add(at(9, u"GEN.1.1-2000000000.1"));
    // The item starts in chapter 1 and is filed up to chapter 1 + kMaxChapterSpan. One chapter
    // further it is no longer found, although its reference goes on, which keeps the work
    // independent of the number in the text.
    EXPECT_EQ(ids(items.getItemsForChapter(u"GEN", 1 + ResourceItems::kMaxChapterSpan)), (std::vector<std::int32_t>{9}));
    EXPECT_TRUE(items.getItemsForChapter(u"GEN", 2 + ResourceItems::kMaxChapterSpan).empty());
}

} // namespace
} // namespace rizezivor
