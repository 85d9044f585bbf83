/*
 * Checks the plain text an annotation turns into when it is shared and the HTML page that shows a
 * single note. Tests build annotations with note, pass them to an AnnotationsDisplayWriter made
 * from the fixture's library, and compare whole strings or look for fragments of the page.
 * Settings such as the layout direction or the chapter range separator are stored in the library
 * before the writer is made. The final test needs no library, because it calls the static text
 * preparation by itself.
 */
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// A null argument leaves the field unset, which is a different case from a reference or text that
// is present but blank.
std::shared_ptr<Annotation> note(const char16_t* reference, const char16_t* text) {
    auto annotation = std::make_shared<Annotation>(AnnotationType::NOTE);
    if (reference != nullptr) annotation->setReference(std::make_shared<Reference>(String(reference)));
    if (text != nullptr) annotation->setText(String(text));
    return annotation;
}

class AnnotationsDisplayWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = pagetest::PageFixture::make();
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 In the beginning"}));
    }
    pagetest::PageFixture fixture;
};

TEST_F(AnnotationsDisplayWriterTest, SharingLinesFollowTheFieldsOfEachAnnotation) {
    AnnotationsDisplayWriter writer(fixture.library);
    auto located = note(u"C01|GEN.1.1", u"line~one\r\nline two");
    located->setDateModified(Annotation::dateFromString(u"2024-03-05 07:09:00"));
    const String reference = writer.formatReference(*located->getReference());
    // Without a reference text the expected strings below would lose their first line, so the test
    // stops here if it is empty.
    ASSERT_FALSE(reference.isEmpty());
    // Shared text is passed on as it was typed: the tilde and the carriage return stay, unlike on
    // the note page.
    EXPECT_EQ(writer.getStringForSharingAnnotation(*located, AnnotationsDisplayWriter::DO_NOT_SHOW_DATE),
              reference + u"\nline~one\r\nline two");
    // The parts come in the order reference, text, date, joined by single line feeds with none at
    // the end.
    EXPECT_EQ(writer.getStringForSharingAnnotation(*located, true),
              reference + u"\nline~one\r\nline two\n" + writer.formatDate(*located->getDateModified()));

    // An unknown collection gives an empty reference line, which a single text drops.
    Annotations list;
    list.add(note(u"NOPE|GEN.1.1", u"text"));
    list.add(note(nullptr, nullptr));
    EXPECT_EQ(writer.getStringForSharingAnnotation(*list.get(0), false), u"text");
    // For a list the empty lines are kept: four strings for two annotations, only one of them with
    // words in it.
    EXPECT_EQ(writer.getStringsForSharingAnnotations(list, false), (common::StringList{u"", u"", u"text", u""}));
}

TEST_F(AnnotationsDisplayWriterTest, NotePageShowsEditButtonReferenceAndPreparedText) {
    AnnotationsDisplayWriter writer(fixture.library);
    const String page = writer.getHtmlForNote(*note(u"C01|GEN.1.1", u"a<b & \"c\"~d\ne"));
    const std::string html = page.toUtf8();
    // A backward search from offset 0 can match only at the very start, so this asks whether the
    // page begins with the tag.
    EXPECT_EQ(html.rfind("<html>", 0), 0u);
    EXPECT_NE(html.find("<body class=\"annotation-note\">"), std::string::npos);
    EXPECT_NE(html.find("<div class=\"annotation-edit-button annotation-float-right\"><a href=\"A-0\">"),
              std::string::npos);
    EXPECT_NE(html.find("ic_edit_24_"), std::string::npos);
    EXPECT_NE(html.find("\" alt=\"Edit\"/></a>"), std::string::npos) << "the picture's words name the link";
    EXPECT_NE(html.find("div.annotation-item-reference-bcC01 {"), std::string::npos);
    EXPECT_NE(html.find(".annotation-item-content-block {"), std::string::npos);
    const String reference = writer.formatReference(Reference(String(u"C01|GEN.1.1")));
    EXPECT_NE(page.indexOf(u"<div class=\"annotation-item-reference\">" + reference + u"</div>"), -1);
    // The input has each kind of special character once: < & and the quotes are escaped, the tilde
    // becomes a no-break space and the line feed a break.
    EXPECT_NE(html.find("<div class=\"annotation-item-text\">a&lt;b &amp; &quot;c&quot;&nbsp;d<br/>e</div>"),
              std::string::npos);
    EXPECT_NE(html.find("</body>"), std::string::npos);
    // One writer writes page after page: each starts afresh.
    EXPECT_EQ(writer.getHtmlForNote(*note(u"C01|GEN.1.1", u"a<b & \"c\"~d\ne")), page);

    const String bare = writer.getHtmlForNote(*note(nullptr, u"  "));
    // The searches end in the closing quote and bracket so that the style rules, which use the
    // same class names, do not match. Text made only of blanks is treated like no text.
    EXPECT_EQ(bare.indexOf(u"annotation-item-reference\">"), -1);
    EXPECT_EQ(bare.indexOf(u"annotation-item-text\">"), -1);
}

TEST_F(AnnotationsDisplayWriterTest, AReferenceOverChaptersIsPlainTextInSharingAndOnThePage) {
    fixture.collection->getFeatures().setValue(u"ref-chapter-range-separator", u"\u2014");
    AnnotationsDisplayWriter writer(fixture.library);
    auto across = note(u"C01|GEN.1.1-2.3", u"text");
    // U+2014 is 8212 in decimal. formatReference writes the dash as a character reference, which
    // would show up literally in shared text and be escaped a second time on the note page.
    EXPECT_NE(writer.formatReference(*across->getReference()).indexOf(u"&#8212;"), -1) << "the chapter pages' form";
    const String shared = writer.getStringForSharingAnnotation(*across, false);
    EXPECT_NE(shared.indexOf(u"\u2014"), -1) << shared;
    EXPECT_EQ(shared.indexOf(u"&#"), -1) << shared;
    const String page = writer.getHtmlForNote(*across);
    // An escape with a small u takes exactly four digits, so this is the dash followed by the 2 of
    // the second chapter.
    EXPECT_NE(page.indexOf(u"\u20142"), -1);
    EXPECT_EQ(page.indexOf(u"&amp;#8212;"), -1);
}

TEST_F(AnnotationsDisplayWriterTest, RightToLeftLayoutMovesTheEditButtonLeft) {
    fixture.library->getAppConfig().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    AnnotationsDisplayWriter writer(fixture.library);
    EXPECT_NE(writer.getHtmlForNote(*note(nullptr, u"x")).indexOf(u"annotation-edit-button annotation-float-left"), -1);
    // The writer is built inside the expression, so an exception from the constructor and one from
    // writing the page both pass.
    EXPECT_THROW(AnnotationsDisplayWriter(nullptr).getHtmlForNote(*note(nullptr, u"x")), std::exception);
}

} // namespace
TEST(AnnotationPageText, OnlyItsSevenCharactersAreWrittenOtherwise) {
    // Every ASCII unit and a few beyond: each stands for itself but &, <, >, ", ~, a line feed
    // and a carriage return before one.
    String every;
    // Starts at 1 to leave out the null character. Values rise, so the line feed (10) comes before
    // the carriage return (13) and no pair of the two arises here.
    for (char16_t c = 1; c < 0x80; ++c) every.append(c);
    // The no-break space stays a character although a tilde becomes its entity, the full-width <
    // is not escaped, and the last character is two UTF-16 units that must both pass through.
    every.append(u"\u00a0\u2028\uff1c\U0001F600");
    String expected;
    for (char16_t c : every.view()) {
        switch (c) {
        case u'&': expected.append(u"&amp;"); break;
        case u'<': expected.append(u"&lt;"); break;
        case u'>': expected.append(u"&gt;"); break;
        case u'"': expected.append(u"&quot;"); break;
        case u'~': expected.append(u"&nbsp;"); break;
        case u'\n': expected.append(u"<br/>"); break;
        default: expected.append(c); break;
        }
    }
    EXPECT_EQ(AnnotationsDisplayWriter::prepareTextForHtml(every), expected);
    // A carriage return and line feed together give one break. A carriage return alone stays, also
    // at the end where nothing follows it.
    EXPECT_EQ(AnnotationsDisplayWriter::prepareTextForHtml(String(u"a\r\nb\rc\r")), String(u"a<br/>b\rc\r"));
}

} // namespace rizezivor
