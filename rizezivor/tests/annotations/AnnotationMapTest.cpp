#include "rizezivor/annotations/Annotation.h"

#include "common/json/JsonObject.h"
#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace rizezivor {
namespace {

using common::JsonObject;
using common::JsonValue;
using common::String;

/// The entries of a dictionary as "key=value" texts ("key=true" for the truth value).
std::map<std::string, std::string> entriesOf(const JsonObject& map) {
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : map.getKeyValuePairs()) {
        entries[key.toUtf8()] = value.isBoolean() ? (value.getBoolean() ? "true" : "false") : value.getString().toUtf8();
    }
    return entries;
}

common::Date dateOf(const char16_t* text) {
    auto date = Annotation::dateFromString(String(text));
    EXPECT_TRUE(date.has_value());
    return date.value_or(common::Date{});
}

TEST(AnnotationMapTest, WrittenEntriesFollowTheFieldsThatAreSet) {
    EXPECT_EQ(entriesOf(Annotation().toMap()), (std::map<std::string, std::string>{{"type", "0"}}));

    Annotation highlight(AnnotationType::HIGHLIGHT, u"3");
    highlight.setSectionId(u"12");
    highlight.setText(u"In the beginning");
    highlight.setTitle(u"   ");
    highlight.setId(u"never in the map");
    highlight.setDateModified(dateOf(u"2024-03-05 07:09:00"));
    highlight.setReference(std::make_shared<Reference>(String(u"C01|GEN.1.12")));
    EXPECT_FALSE(highlight.hasTitle());
    EXPECT_EQ(entriesOf(highlight.toMap()), (std::map<std::string, std::string>{{"type", "H"},
                                                                                 {"color", "3"},
                                                                                 {"section", "12"},
                                                                                 {"text", "In the beginning"},
                                                                                 {"date", "2024-03-05 07:09:00"},
                                                                                 {"ref", "C01|GEN.1.12"}}));
    highlight.setDeleted(true);
    EXPECT_TRUE(highlight.toMap().getValue(u"deleted").getBoolean());
    // An annotation without a type has no short text to write.
    Annotation untyped(std::nullopt);
    EXPECT_TRUE(entriesOf(untyped.toMap()).empty());
}

TEST(AnnotationMapTest, ADictionaryReadBackGivesTheFieldsToTheSecond) {
    Annotation note(AnnotationType::NOTE);
    note.setText(u"line one\nline \"two\"");
    note.setSectionId(u"4-5");
    note.setReference(std::make_shared<Reference>(String(u"C01|JHN.3.4-5")));
    note.setDateModified(dateOf(u"2024-12-31 23:59:59") + std::chrono::milliseconds(750));
    note.setDeleted(true);
    Annotation read;
    read.fromMap(note.toMap());
    EXPECT_TRUE(read.isType(AnnotationType::NOTE));
    EXPECT_EQ(read.getText(), note.getText());
    EXPECT_EQ(read.getSectionId(), u"4-5");
    EXPECT_EQ(*read.getReference(), *note.getReference());
    EXPECT_EQ(read.getDateAsString(), u"2024-12-31 23:59:59");
    EXPECT_EQ(read.getDateModified(), dateOf(u"2024-12-31 23:59:59"));
    EXPECT_TRUE(read.isDeleted());
    EXPECT_TRUE(read.getId().isNull());
}

TEST(AnnotationMapTest, ReadingRulesPerKey) {
    struct Case {
        const char* what;
        const char16_t* key;
        JsonValue value;
        std::function<void(const Annotation&)> check;
    };
    const auto reference = std::make_shared<Reference>(String(u"GEN.1.1"));
    const common::Date date = dateOf(u"2024-03-05 07:09:00");
    const Case cases[] = {
        {"type by text", u"type", JsonValue(u"highlight"),
         [](const Annotation& a) { EXPECT_EQ(a.getType(), AnnotationType::HIGHLIGHT); }},
        {"type by short text", u"type", JsonValue(u"H"),
         [](const Annotation& a) { EXPECT_EQ(a.getType(), AnnotationType::HIGHLIGHT); }},
        {"type in other letter case", u"type", JsonValue(u"Highlight"),
         [](const Annotation& a) { EXPECT_FALSE(a.getType().has_value()); }},
        {"type that is no text", u"type", JsonValue(true),
         [](const Annotation& a) { EXPECT_FALSE(a.getType().has_value()); }},
        {"deleted as the text TRUE", u"deleted", JsonValue(u"TRUE"), [](const Annotation& a) { EXPECT_TRUE(a.isDeleted()); }},
        {"deleted as yes", u"deleted", JsonValue(u"yes"), [](const Annotation& a) { EXPECT_TRUE(a.isDeleted()); }},
        {"deleted as a number", u"deleted", JsonValue(1LL), [](const Annotation& a) { EXPECT_FALSE(a.isDeleted()); }},
        {"deleted as false", u"deleted", JsonValue(false), [](const Annotation& a) { EXPECT_FALSE(a.isDeleted()); }},
        {"blank reference", u"ref", JsonValue(u"   "),
         [&](const Annotation& a) { EXPECT_EQ(a.getReference(), reference); }},
        {"unreadable date", u"date", JsonValue(u"5 March 2024"),
         [&](const Annotation& a) { EXPECT_EQ(a.getDateModified(), date); }},
        {"title that is no text", u"title", JsonValue(2LL), [](const Annotation& a) { EXPECT_EQ(a.getTitle(), u""); }},
        {"colour as text", u"color", JsonValue(u"1a2"), [](const Annotation& a) { EXPECT_EQ(a.getColorAsInt(), 12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Annotation annotation(AnnotationType::NOTE);
        annotation.setTitle(u"kept");
        annotation.setReference(reference);
        annotation.setDateModified(date);
        annotation.setDeleted(true);
        JsonObject map;
        map.add(String(c.key), c.value);
        annotation.fromMap(map);
        c.check(annotation);
        // Fields whose keys are missing keep their values.
        if (String(c.key) != u"title") { EXPECT_EQ(annotation.getTitle(), u"kept"); }
        if (String(c.key) != u"deleted") { EXPECT_TRUE(annotation.isDeleted()); }
    }
}

TEST(AnnotationMapTest, TypesAndDates) {
    EXPECT_EQ(AnnotationType::valueOf("BOOKMARK"), AnnotationType::BOOKMARK);
    EXPECT_THROW(AnnotationType::valueOf("bookmark"), common::InvalidArgumentException);
    EXPECT_EQ(AnnotationType::values().size(), 4u);
    for (const auto& type : AnnotationType::values()) {
        EXPECT_EQ(AnnotationType::fromString(type.getText()), type);
        EXPECT_EQ(AnnotationType::fromString(type.getShortText()), type);
    }
    Annotation annotation;
    annotation.setColor(u"");
    EXPECT_EQ(annotation.getColorAsInt(), 0);
    annotation.setDateModified(String(u"2024-03-05 07:09:00"));
    EXPECT_EQ(annotation.getDateAsString(), u"2024-03-05 07:09:00");
    annotation.setDateModified(String(u"not a date"));
    EXPECT_EQ(annotation.getDateAsString(), u"2024-03-05 07:09:00");
    EXPECT_TRUE(Annotation().getDateAsString().isNull());
    EXPECT_FALSE(Annotation::dateFromString(String(u" ")).has_value());
}

} // namespace
} // namespace rizezivor
