// The "details" column read back: the form the app writes is read directly, and gives the
// fields the general JSON parser gives for the same text; every other text goes to that parser.

#include "DB/AnnotationDetails.h"
#include "common/json/JsonParser.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Annotation;
using rizezivor::AnnotationType;

/// What the details set of an annotation, null fields kept apart from empty ones.
std::vector<String> fieldsOf(const Annotation& annotation) {
    return {annotation.getText(), annotation.getTitle(), annotation.getColor(), annotation.getSectionId(),
            annotation.hasReference() ? annotation.getReference()->getUsfmReferenceString() : String()};
}

/// The fields as the general parser sets them on a note.
std::vector<String> parsedFields(const String& details) {
    Annotation annotation(AnnotationType::NOTE);
    common::JsonParser parser;
    if (auto parsed = parser.parse(details)) app::AnnotationDetails::apply(annotation, *parsed);
    return fieldsOf(annotation);
}

TEST(AnnotationDetails, TheWrittenFormIsReadDirectlyWithTheParsersFieldsAndOtherTextsGoToTheParser) {
    struct Case {
        const char16_t* details;
        bool direct;
    };
    const Case cases[] = {
        {u"{}", true},
        {u"{\"text\": \"a note\", \"ref\": \"C01|GEN.1.2-3\"}", true},
        {u"{\"text\": \"\", \"title\": \"T\", \"color\": \"2\", \"section\": \"s1\"}", true},
        {u"{\"text\": \"q\\\"b\\\\s\\/n\\nr\\rt\\tb\\bf\\f\"}", true},
        {u"{\"text\": \"\\u00e9\\u00C9\\ud83d\\ude00\\ud800 </script>\"}", true},
        {u"{\"text\": \"kept\", \"deleted\": null}", true},
        {u"{\"type\": \"B\", \"date\": \"2000-01-01 00:00:00\", \"deleted\": \"true\", \"text\": \"t\"}", true},
        {u"{\"unknown\": \"x\", \"ref\": \"  \"}", true},
        // Not the written form: read by the parser alone, with its own rules.
        {u"{\"text\": 5}", false},
        {u"{\"text\":\"no blanks\"}", false},
        {u"{ \"text\": \"blank first\" }", false},
        {u"{\"text\": \"one\", \"text\": \"two\"}", false},
        {u"{\"title\": null}", false},
        {u"{\"text\": \"octal \\101\"}", false},
        {u"{\"text\": \"short \\u12\"}", false},
        {u"{\"te\\\"xt\": \"escaped key\"}", false},
        {u"{\"text\": \"unended}", false},
        {u"{\"text\": \"after\"} x", false},
        {u"[\"text\", \"list\"]", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        const String details(c.details);
        SCOPED_TRACE(details.toUtf8());
        Annotation direct(AnnotationType::NOTE);
        direct.setTitle(u"before");
        EXPECT_EQ(app::AnnotationDetails::applyWrittenForm(direct, details.view()), c.direct);
        if (!c.direct) {
            EXPECT_EQ(direct.getTitle(), String(u"before")) << "a text it does not read changes nothing";
            continue;
        }
        Annotation parsed(AnnotationType::NOTE);
        parsed.setTitle(u"before");
        common::JsonParser parser;
        if (auto object = parser.parse(details)) app::AnnotationDetails::apply(parsed, *object);
        EXPECT_EQ(fieldsOf(direct), fieldsOf(parsed));
    }
    // Through the column reader both kinds give the parser's fields; a null column sets nothing.
    common::JsonParser parser;
    for (const Case& c : cases) {
        Annotation read(AnnotationType::NOTE);
        app::AnnotationDetails::applyText(read, String(c.details), parser);
        EXPECT_EQ(fieldsOf(read), parsedFields(String(c.details))) << String(c.details).toUtf8();
        Annotation fromBytes(AnnotationType::NOTE);
        app::AnnotationDetails::applyUtf8(fromBytes, String(c.details).toUtf8(), parser);
        EXPECT_EQ(fieldsOf(fromBytes), fieldsOf(read)) << String(c.details).toUtf8();
    }
    Annotation untouched(AnnotationType::NOTE);
    app::AnnotationDetails::applyText(untouched, String(), parser);
    EXPECT_EQ(fieldsOf(untouched), fieldsOf(Annotation(AnnotationType::NOTE)));
}

TEST(AnnotationDetails, TheColumnsBytesGiveWhatItsTextGivesEvenWhenTheyAreNotUtf8) {
    // Read from the bytes, a value is decoded on its own: it must come out as it does when the
    // whole column is decoded first, a damaged sequence next to a quote or an escape included.
    const std::string columns[] = {
        "{\"text\": \"l'\xc3\x89vangile \xf0\x9f\x98\x80\", \"ref\": \"C01|GEN.1.2\"}",
        "{\"text\": \"cut \xc3\", \"title\": \"\xe2\x82\"}",
        "{\"text\": \"lone \xff\xfe and \x80\\n\xc3\\u00e9\"}",
        "{\"te\xc3\xa9xt\": \"a key not ASCII\", \"text\": \"t\"}",
        "{\"text\": \"escape of a byte \\\xc3\xa9\"}",
        "{\"\xc3\": 1}",
    };
    common::JsonParser parser;
    for (const std::string& column : columns) {
        SCOPED_TRACE(column);
        Annotation fromText(AnnotationType::NOTE);
        app::AnnotationDetails::applyText(fromText, String::fromUtf8(column), parser);
        Annotation fromBytes(AnnotationType::NOTE);
        app::AnnotationDetails::applyUtf8(fromBytes, column, parser);
        EXPECT_EQ(fieldsOf(fromBytes), fieldsOf(fromText));
    }
}

TEST(AnnotationDetails, WhatTheAppWritesIsReadDirectlyAndExactly) {
    const char16_t* texts[] = {
        u"plain",
        u"\"quoted\" \\ back\\slash / and </script><b>",
        u"lines\r\nand\ttabs\x01\x1f",
        u"l'\u00c9vangile \U0001F600 ~ &amp;",
        u"",
    };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(String(text).toUtf8());
        Annotation written(AnnotationType::NOTE);
        written.setText(String(text));
        written.setTitle(String(text) + u" title");
        written.setColor(u"4");
        written.setSectionId(u"s\"2");
        written.setReference(std::make_shared<rizezivor::Reference>(String(u"C02|JHN.3.16,18")));
        written.setDeleted(true);
        const String details = app::AnnotationDetails::toJson(written);
        Annotation read(AnnotationType::NOTE);
        ASSERT_TRUE(app::AnnotationDetails::applyWrittenForm(read, details.view())) << details.toUtf8();
        EXPECT_EQ(fieldsOf(read), parsedFields(details));
        EXPECT_EQ(read.getTitle(), String(text) + u" title");
        EXPECT_EQ(read.getReference()->getUsfmReferenceString(), written.getReference()->getUsfmReferenceString());
        if (*text) { EXPECT_EQ(read.getText(), String(text)); }
        EXPECT_FALSE(read.isDeleted()) << "the mark is the row's column";
        Annotation fromBytes(AnnotationType::NOTE);
        common::JsonParser parser;
        app::AnnotationDetails::applyUtf8(fromBytes, details.toUtf8(), parser);
        EXPECT_EQ(fieldsOf(fromBytes), fieldsOf(read));
    }
}

}  // namespace
