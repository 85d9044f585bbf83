#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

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
    untyped->setText(u"never written either");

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

TEST(AnnotationsFileTest, TextsComeBackThroughTheFile) {
    struct Case {
        const char16_t* written;
        const char16_t* encoded;
        const char16_t* read;
    };
    const Case cases[] = {
        {u"one\r\ntwo", u"one\\ntwo", u"one\ntwo"},
        {u"C:\\docs\\new", u"C:\\docs\\new", u"C:\\docs\new"},
        {u"lone\rreturn", u"lone\rreturn", u"lone\nreturn"},
        {u"a < b & \"c\"", u"a &lt; b &amp; &quot;c&quot;", u"a < b & \"c\""},
        {u"fish &amp; chips", u"fish &amp; chips", u"fish & chips"},
        {u"  spaced  ", u"  spaced  ", u"  spaced  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.written).toUtf8());
        EXPECT_EQ(AnnotationsWriter::encodeText(String(c.written)), c.encoded);
        Place place = makePlace(u"C01", u"GEN", 1);
        add(*place.chapter, AnnotationType::NOTE, u"4")->setText(String(c.written));
        auto bookmark = add(*place.chapter, AnnotationType::BOOKMARK, u"5");
        bookmark->setTitle(String(c.written));
        ParseResult result = roundTrip(place);
        ASSERT_TRUE(result.complete);
        ASSERT_EQ(result.annotations->size(), 2);
        EXPECT_EQ(result.annotations->get(0)->getText(), c.read);
        EXPECT_EQ(result.annotations->get(1)->getTitle(), c.read);
    }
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
