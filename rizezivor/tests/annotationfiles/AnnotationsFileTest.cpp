#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/annotationfiles/XmllintCheck.h"

#include "common/build/TomewrightProgram.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace rizezivor {
namespace {

using common::String;

struct Place {
    std::shared_ptr<BookCollection> collection;
    std::shared_ptr<Book> book;
    std::shared_ptr<Chapter> chapter;
};

Place makePlace(const String& collectionId, const String& bookId, int chapterNumber) {
    Place place;
    place.collection = std::make_shared<BookCollection>(collectionId, common::TomewrightProgram::QELMO);
    place.book = std::make_shared<Book>();
    place.book->setBookId(bookId);
    place.chapter = std::make_shared<Chapter>(0, chapterNumber);
    return place;
}

std::shared_ptr<Annotation> add(Chapter& chapter, const AnnotationType& type, const String& section) {
    auto annotation = std::make_shared<Annotation>(type);
    annotation->setSectionId(section);
    chapter.getAnnotations()->add(annotation);
    return annotation;
}

common::Date dateOf(const char16_t* text) {
    auto date = Annotation::dateFromString(String(text));
    EXPECT_TRUE(date.has_value()) << "test date does not parse";
    return date.value_or(common::Date{});
}

struct ParseResult {
    std::shared_ptr<Annotations> annotations = std::make_shared<Annotations>();
    bool complete = false;
};

ParseResult parse(const std::string& xml) {
    ParseResult result;
    AnnotationsParser parser;
    parser.setAnnotations(result.annotations);
    std::istringstream stream(xml);
    parser.setInputStream(stream);
    result.complete = parser.parse();
    return result;
}

ParseResult roundTrip(Place& place) {
    AnnotationsWriter writer;
    return parse(writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter).toUtf8());
}

TEST(AnnotationsWriterTest, WritesTheDocumentLineByLine) {
    Place place = makePlace(u"C01", u"GEN", 3);
    auto highlight = add(*place.chapter, AnnotationType::HIGHLIGHT, u"16");
    highlight->setColor(u"2");
    highlight->setText(u"In the beginning");
    highlight->setDateModified(dateOf(u"2024-03-05 07:09:00"));
    auto bookmark = add(*place.chapter, AnnotationType::BOOKMARK, u"1");
    bookmark->setTitle(u"Start");
    add(*place.chapter, AnnotationType::NONE, u"9")->setText(u"never written");
    auto untyped = add(*place.chapter, AnnotationType::NOTE, u"8");
    untyped->setType(std::nullopt);
    untyped->setTitle(u"Kept");
    untyped->setText(u"kept with an empty type");

    AnnotationsWriter writer;
    const String xml = writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter);
    EXPECT_EQ(xml.toUtf8(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<annotations bc=\"C01\" book=\"GEN\" chapter=\"3\">\r\n"
              "  <annotation type=\"highlight\" section=\"16\" color=\"2\" date=\"2024-03-05 07:09:00\">\r\n"
              "    <text>In the beginning</text>\r\n"
              "  </annotation>\r\n"
              "  <annotation type=\"bookmark\" section=\"1\">\r\n"
              "    <title>Start</title>\r\n"
              "  </annotation>\r\n"
              "  <annotation type=\"\" section=\"8\">\r\n"
              "    <title>Kept</title>\r\n"
              "    <text>kept with an empty type</text>\r\n"
              "  </annotation>\r\n"
              "</annotations>\r\n");
    // One writer serves many chapters: each document starts afresh.
    EXPECT_EQ(writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter), xml);
}

TEST(AnnotationsWriterTest, FileNamePadsTheChapterToThreeDigits) {
    struct Case {
        int chapter;
        const char16_t* name;
    };
    for (const Case& c : {Case{7, u"a-C01-GEN-007.xml"}, Case{5, u"a-C01-GEN-005.xml"},
                          Case{119, u"a-C01-GEN-119.xml"}, Case{1234, u"a-C01-GEN-1234.xml"}}) {
        Place place = makePlace(u"C01", u"GEN", c.chapter);
        EXPECT_EQ(AnnotationsWriter::getAnnotationsFilename(*place.collection, *place.book, *place.chapter), c.name);
    }
}

/// Every control character XML cannot hold, NUL included, then U+FFFE and U+FFFF.
String controlCharacters() {
    std::u16string text;
    for (char16_t c = 0; c < 0x20; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r') text += c;
    }
    text += u"\uFFFE\uFFFF";
    return String(std::move(text));
}

/// About 100 KB of text mixing markup, escapes, line breaks and controls.
String longText() {
    std::u16string text;
    while (text.size() < 100 * 1024) text += u"<b>&amp;</b> \"q\" 'a' \\n \r\u0001 ]]> \U0001F600 ";
    return String(std::move(text));
}

TEST(AnnotationsFileTest, TextsComeBackUnchanged) {
    struct Case {
        const char* what;
        String text;
    };
    const Case cases[] = {
        {"typed backslash and n", u"C:\\docs\\new \\\\n end\\"},
        {"lone carriage returns", u"lone\rreturn\r"},
        {"markup, quotes and apostrophes", u"a < b & \"c\" 'd' <i>e</i>"},
        {"an entity typed as text", u"fish &amp; chips &#13; &lt;"},
        {"a carriage return before hexadecimal digits", u"\r0041\rBEEF"},
        {"a CDATA end", u"]]> <![CDATA[x]]>"},
        {"blanks and tabs", u"  spaced\tout  "},
        {"control characters", controlCharacters()},
        {"unpaired surrogates", String(std::u16string{0xD800, u'x', 0xDC00, u'y', 0xD83D})},
        {"paired surrogates", u"\U0001F600\U00010000"},
        {"100 KB", longText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place place = makePlace(u"C01", u"GEN", 1);
        add(*place.chapter, AnnotationType::NOTE, u"4")->setText(c.text);
        auto bookmark = add(*place.chapter, AnnotationType::BOOKMARK, u"5");
        bookmark->setTitle(c.text);
        bookmark->setText(u"after it");
        ParseResult result = roundTrip(place);
        ASSERT_TRUE(result.complete);
        ASSERT_EQ(result.annotations->size(), 2);
        EXPECT_EQ(result.annotations->get(0)->getText(), c.text);
        EXPECT_EQ(result.annotations->get(1)->getTitle(), c.text);
        EXPECT_EQ(result.annotations->get(1)->getText(), u"after it");
    }
}

TEST(AnnotationsFileTest, LineBreaksAndEscapesAsWritten) {
    struct Case {
        const char16_t* written;
        const char16_t* encoded;
        const char16_t* read;
    };
    const Case cases[] = {
        // Line breaks are a backslash and "n" on the one line of the content; CR LF reads as LF.
        {u"one\r\ntwo\nthree", u"one\\ntwo\\nthree", u"one\ntwo\nthree"},
        {u"plain text", u"plain text", u"plain text"},
        {u"a & b &amp; c", u"a &amp; b &amp;amp; c", u"a & b &amp; c"},
        {u"C:\\new", u"C:&#13;005Cnew", u"C:\\new"},
        {u"a\rb\u0001c", u"a&#13;000Db&#13;0001c", u"a\rb\u0001c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.written).toUtf8());
        EXPECT_EQ(AnnotationsWriter::encodeText(String(c.written)), c.encoded);
        Place place = makePlace(u"C01", u"GEN", 1);
        add(*place.chapter, AnnotationType::NOTE, u"4")->setText(String(c.written));
        ParseResult result = roundTrip(place);
        ASSERT_TRUE(result.complete);
        ASSERT_EQ(result.annotations->size(), 1);
        EXPECT_EQ(result.annotations->get(0)->getText(), c.read);
    }
}

TEST(AnnotationsFileTest, FilesWrittenBeforeReadAsTheyAlwaysDid) {
    // The earlier writer folded "&amp;" into "&", left a lone carriage return as it was and
    // wrote every line break as a backslash and "n".
    ParseResult result = parse(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<annotations bc=\"C01\" book=\"GEN\" chapter=\"1\">\r\n"
        "  <annotation type=\"note\" section=\"1\">\r\n"
        "    <text>one\\ntwo C:\\new fish &amp; chips lone\rreturn \\x</text>\r\n"
        "  </annotation>\r\n"
        "</annotations>\r\n");
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.annotations->size(), 1);
    EXPECT_EQ(result.annotations->get(0)->getText(), u"one\ntwo C:\new fish & chips lone\nreturn \\x");
}

TEST(AnnotationsFileTest, XmllintReadsEveryFileTheWriterMakes) {
    Place place = makePlace(u"C\u0001&\"1", u"G<N\t", 1);
    add(*place.chapter, AnnotationType::NOTE, u"1")->setText(u"before");
    auto hostile = add(*place.chapter, AnnotationType::HIGHLIGHT, String(u"2\u0002\n\r\"'<&"));
    hostile->setColor(String(u"3\u001F\uFFFF"));
    hostile->setText(controlCharacters() + String(std::u16string{0xDBFF}) + u"]]>\\n\r");
    auto bookmark = add(*place.chapter, AnnotationType::BOOKMARK, u"3");
    bookmark->setTitle(controlCharacters());
    add(*place.chapter, AnnotationType::NOTE, u"4")->setText(u"after");

    AnnotationsWriter writer;
    const String xml = writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter);
    readerfiles::expectXmllintReads(xml);

    // The hostile entry costs none of the chapter's other annotations.
    ParseResult result = parse(xml.toUtf8());
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.annotations->size(), 4);
    EXPECT_EQ(result.annotations->get(0)->getText(), u"before");
    EXPECT_EQ(result.annotations->get(1)->getSectionId(), hostile->getSectionId());
    EXPECT_EQ(result.annotations->get(1)->getColor(), hostile->getColor());
    EXPECT_EQ(result.annotations->get(1)->getText(), hostile->getText());
    EXPECT_EQ(result.annotations->get(2)->getTitle(), controlCharacters());
    EXPECT_EQ(result.annotations->get(3)->getText(), u"after");
    EXPECT_EQ(result.annotations->get(3)->getReference()->getBookCollectionId(), u"C\u0001&\"1");
    EXPECT_EQ(result.annotations->get(3)->getReference()->getBookId(), u"G<N\t");
}

TEST(AnnotationsFileTest, RecordsComeBackWithReferenceDateAndColour) {
    Place place = makePlace(u"C01", u"GEN", 3);
    auto highlight = add(*place.chapter, AnnotationType::HIGHLIGHT, u"16");
    highlight->setColor(u"2");
    highlight->setId(u"not kept");
    highlight->setDateModified(dateOf(u"2024-12-31 23:59:59"));
    add(*place.chapter, AnnotationType::NOTE, String(u""))->setText(u"chapter note");

    ParseResult result = roundTrip(place);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.annotations->size(), 2);
    const auto& read = result.annotations->get(0);
    EXPECT_TRUE(read->isType(AnnotationType::HIGHLIGHT));
    EXPECT_EQ(read->getColor(), u"2");
    EXPECT_EQ(read->getSectionId(), u"16");
    EXPECT_EQ(read->getDateAsString(), u"2024-12-31 23:59:59");
    EXPECT_TRUE(read->getId().isNull());
    ASSERT_TRUE(read->hasReference());
    EXPECT_EQ(read->getReference()->getUsfmReferenceString(), u"C01|GEN.3.16");
    // An empty section gives no section id and a reference to the whole chapter.
    const auto& note = result.annotations->get(1);
    EXPECT_FALSE(note->hasSectionId());
    EXPECT_EQ(note->getReference()->getUsfmReferenceString(), u"C01|GEN.3");
}

TEST(AnnotationsFileTest, OddIdsAndSectionsAreEscapedAndReadBack) {
    Place place = makePlace(u"C&1", u"G\"N", 2);
    auto highlight = add(*place.chapter, AnnotationType::HIGHLIGHT, u"4<5");
    highlight->setColor(u"&amp;");
    ParseResult result = roundTrip(place);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.annotations->size(), 1);
    EXPECT_EQ(result.annotations->get(0)->getSectionId(), u"4<5");
    EXPECT_EQ(result.annotations->get(0)->getColor(), u"&amp;");
    EXPECT_EQ(result.annotations->get(0)->getReference()->getBookCollectionId(), u"C&1");
}

TEST(AnnotationsParserTest, ReadsWhatItCanAndPassesOverTheRest) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<annotations bc=\"C01\" book=\"GEN\" chapter=\"x3\">\n"
        "  <annotation type=\"H\" section=\"2\" color=\"\"><title>kept title</title></annotation>\n"
        "  <annotation type=\"Highlight\" section=\"3\" color=\"4\"/>\n"
        "  <annotation type=\"note\" section=\"5\" color=\"3\" date=\"yesterday\"><text>n</text></annotation>\n"
        "  <annotation section=\"6\"><text>orphan</text></annotation>\n"
        "  <other type=\"note\"/>\n"
        "</annotations>\n";
    ParseResult result = parse(xml);
    EXPECT_TRUE(result.complete);
    ASSERT_EQ(result.annotations->size(), 3);
    const auto& highlight = result.annotations->get(0);
    EXPECT_TRUE(highlight->isType(AnnotationType::HIGHLIGHT));
    EXPECT_TRUE(highlight->getColor().isEmpty());
    EXPECT_FALSE(highlight->getColor().isNull());
    EXPECT_EQ(highlight->getTitle(), u"kept title");
    EXPECT_EQ(highlight->getReference()->getChapterNumber(), 3);
    EXPECT_FALSE(result.annotations->get(1)->getType().has_value());
    EXPECT_TRUE(result.annotations->get(1)->getColor().isNull());
    const auto& note = result.annotations->get(2);
    EXPECT_TRUE(note->getColor().isNull());
    EXPECT_FALSE(note->hasDateModified());
    EXPECT_EQ(note->getText(), u"n");
}

TEST(AnnotationsParserTest, CutDocumentKeepsWhatWasReadAndFails) {
    ParseResult result = parse(
        "<annotations bc=\"C01\" book=\"GEN\" chapter=\"1\">\n"
        "  <annotation type=\"note\" section=\"1\"><text>whole</text></annotation>\n"
        "  <annotation type=\"note\" section=\"2\">");
    EXPECT_FALSE(result.complete);
    ASSERT_EQ(result.annotations->size(), 2);
    EXPECT_EQ(result.annotations->get(0)->getText(), u"whole");
    EXPECT_FALSE(result.annotations->get(1)->hasText());
}

TEST(AnnotationsParserTest, WithoutAListTheParseFailsInsteadOfCrashing) {
    AnnotationsParser parser;
    std::istringstream stream("<annotations><annotation type=\"note\"/></annotations>");
    parser.setInputStream(stream);
    EXPECT_FALSE(parser.parse());
    EXPECT_FALSE(parser.getErrorMessage().isNull());
}

} // namespace
} // namespace rizezivor
