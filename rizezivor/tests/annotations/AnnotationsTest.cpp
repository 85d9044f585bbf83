#include "rizezivor/annotations/Annotations.h"

#include "common/text/String.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <gtest/gtest.h>

#include <chrono>

namespace rizezivor {
namespace {

using common::String;
using namespace std::chrono_literals;

SelectedTextItems itemsOf(std::initializer_list<const char16_t*> ids) {
    SelectedTextItems items;
    for (const auto* id : ids) items.add(id);
    return items;
}

TEST(SelectedTextItemsTest, KeptInVerseOrderStably) {
    auto items = itemsOf({u"12", u"5b", u"x", u"5", u"5-6"});
    std::vector<String> ids;
    for (const auto& item : items) ids.push_back(item->getId());
    EXPECT_EQ(ids, (std::vector<String>{u"x", u"5b", u"5", u"5-6", u"12"}));
    EXPECT_EQ(items.getLastVerseRange(), u"12");
    EXPECT_TRUE(items.hasId(u"5B"));
    items.remove(u"5B");
    EXPECT_FALSE(items.hasId(u"5b"));
    SelectedTextItems copy(items);
    EXPECT_EQ(copy.size(), items.size());
    EXPECT_NE(copy.get(0), items.get(0));
    EXPECT_EQ(SelectedTextItems().getLastVerseRange(), u"");
}

TEST(AnnotationsTest, HighlightsStackAndTheOldestIsFound) {
    Annotations annotations;
    annotations.addHighlighting(itemsOf({u"3"}), 1, std::nullopt);
    annotations.addHighlighting(itemsOf({u"3"}), 2, std::nullopt);
    EXPECT_EQ(annotations.size(), 2);
    EXPECT_EQ(annotations.getHighlighting(u"3")->getColor(), u"1");
    auto none = annotations.addHighlighting(SelectedTextItems(), 4, std::nullopt);
    EXPECT_TRUE(none->isEmpty());
    auto removed = annotations.removeHighlighting(itemsOf({u"3"}));
    EXPECT_EQ(removed->size(), 2);
    EXPECT_TRUE(annotations.isEmpty());
}

TEST(AnnotationsTest, LookupsGiveNoneAndRemovalsGiveEmptyLists) {
    Annotations annotations;
    SelectedTextItem item(u"5");
    item.setText(u"verse text");
    annotations.addBookmark(item, String(), std::nullopt);
    EXPECT_EQ(annotations.getBookmarks(u"6"), nullptr);
    EXPECT_FALSE(annotations.hasBookmark(u"05"));
    EXPECT_FALSE(annotations.hasBookmark(u"5 "));
    EXPECT_TRUE(annotations.hasBookmark(u"5"));
    EXPECT_EQ(annotations.getBookmarks(u"5")->get(0)->getText(), u"verse text");

    SelectedTextItem blank(u"");
    annotations.addBookmark(blank, String(), std::nullopt);
    auto removed = annotations.remove(AnnotationType::BOOKMARK, String(u" "));
    ASSERT_NE(removed, nullptr);
    EXPECT_TRUE(removed->isEmpty());
    EXPECT_EQ(annotations.size(), 2);
}

TEST(AnnotationsTest, NotesByDate) {
    Annotations annotations;
    common::Date when{1700000000000ms};
    SelectedTextItem seven(u"7");
    auto undated = annotations.addNote(nullptr, seven, u"undated", std::nullopt);
    auto dated = annotations.addNote(nullptr, SelectedTextItem(u"8"), u"dated", when);
    EXPECT_EQ(annotations.getAnnotation(AnnotationType::NOTE, u"7", when), undated);
    auto removed = annotations.remove(AnnotationType::NOTE, std::optional<common::Date>(when));
    ASSERT_EQ(removed->size(), 1);
    EXPECT_EQ(removed->get(0), dated);
    EXPECT_EQ(annotations.size(), 1);
    EXPECT_TRUE(annotations.remove(AnnotationType::NOTE, std::optional<common::Date>())->isEmpty());
}

TEST(AnnotationsTest, SameObjectTwiceIsRemovedTwice) {
    Annotations annotations;
    auto bookmark = annotations.addBookmark(SelectedTextItem(u"2"), u"t", std::nullopt);
    annotations.add(bookmark);
    bookmark->setDeleted(true);
    auto removed = annotations.remove(AnnotationType::BOOKMARK, String(u"2"));
    EXPECT_EQ(removed->size(), 2);
    EXPECT_TRUE(annotations.isEmpty());
}

TEST(AnnotationsTest, DeletingOneHighlightKeepsTheRestOfItsSelection) {
    Annotations annotations;
    const common::Date when{1700000000000ms};
    auto made = annotations.addHighlighting(itemsOf({u"3", u"4", u"5"}), 2, when);
    ASSERT_EQ(made->size(), 3);
    auto removed = annotations.remove(AnnotationType::HIGHLIGHT, String(u"4"), std::optional<common::Date>(when));
    ASSERT_EQ(removed->size(), 1);
    EXPECT_EQ(removed->get(0), made->get(1));
    EXPECT_EQ(annotations.size(), 2);
    EXPECT_EQ(annotations.getHighlighting(u"3"), made->get(0));
    EXPECT_EQ(annotations.getHighlighting(u"5"), made->get(2));
    // Another date, a blank section id or no date removes nothing.
    EXPECT_TRUE(annotations.remove(AnnotationType::HIGHLIGHT, String(u"3"), common::Date{1700000001000ms})->isEmpty());
    EXPECT_TRUE(annotations.remove(AnnotationType::HIGHLIGHT, String(u" "), std::optional<common::Date>(when))->isEmpty());
    EXPECT_TRUE(annotations.remove(AnnotationType::HIGHLIGHT, String(u"3"), std::nullopt)->isEmpty());
    EXPECT_EQ(annotations.size(), 2);
    // The date alone takes the whole selection.
    EXPECT_EQ(annotations.remove(AnnotationType::HIGHLIGHT, std::optional<common::Date>(when))->size(), 2);
}

TEST(AnnotationsTest, IdsAndDeletedMarksInLookups) {
    Annotations annotations;
    auto first = annotations.addNote(nullptr, SelectedTextItem(u"1"), u"a", std::nullopt);
    auto second = annotations.addNote(nullptr, SelectedTextItem(u"1"), u"b", std::nullopt);
    second->setId(u"row-2");
    first->setDeleted(true);
    EXPECT_EQ(annotations.getAnnotationFromId(u"row-2"), second);
    EXPECT_EQ(annotations.getAnnotationFromId(u"ROW-2"), nullptr);
    EXPECT_EQ(annotations.getAnnotationFromId(String()), nullptr);
    ASSERT_NE(annotations.getNotes(u"1"), nullptr);
    EXPECT_EQ(annotations.getNotes(u"1")->size(), 2);
    EXPECT_EQ(annotations.getAnnotations(u"1")->get(0), first);
    EXPECT_EQ(annotations.getAnnotations(u"2"), nullptr);
    EXPECT_EQ(annotations.getAnnotation(AnnotationType::BOOKMARK), nullptr);
}

TEST(AnnotationTypeTest, TextsAndShortTexts) {
    EXPECT_EQ(AnnotationType::fromString(u"B"), AnnotationType::BOOKMARK);
    EXPECT_EQ(AnnotationType::fromString(u"highlight"), AnnotationType::HIGHLIGHT);
    EXPECT_FALSE(AnnotationType::fromString(u"Highlight").has_value());
    EXPECT_FALSE(AnnotationType::fromString(String()).has_value());
    EXPECT_EQ(AnnotationType::NOTE.getShortText(), u"N");
    Annotation annotation;
    annotation.setColor(u"1a2");
    EXPECT_EQ(annotation.getColorAsInt(), 12);
    annotation.setColor(u"99999999999");
    EXPECT_EQ(annotation.getColorAsInt(), 0);
}

} // namespace
} // namespace rizezivor
