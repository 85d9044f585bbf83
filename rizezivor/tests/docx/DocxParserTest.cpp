// The document reader on small bodies written by hand: each case gives the SFM lines made, the
// book type decided and the style ids counted as used.
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxParser.h"
#include "rizezivor/parser/sfm/Markers.h"

#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using rizezivor::BookType;

namespace {

const char16_t* const kOpen = u"<w:document xmlns:w=\"w\" xmlns:r=\"r\" xmlns:a=\"a\"><w:body>";
const char16_t* const kClose = u"</w:body></w:document>";

String p(const String& inner) { return u"<w:p>" + inner + u"</w:p>"; }
String styled(const char16_t* style, const String& inner) {
    return u"<w:p><w:pPr><w:pStyle w:val=\"" + String(style) + u"\"/></w:pPr>" + inner + u"</w:p>";
}
String run(const String& text, const String& props = u"") { return u"<w:r><w:rPr>" + props + u"</w:rPr><w:t>" + text + u"</w:t></w:r>"; }
String picture(const char16_t* rot = u"") {
    return u"<w:r><w:drawing><a:blip r:embed=\"rId1\"/><a:xfrm rot=\"" + String(rot) + u"\"/></w:drawing></w:r>";
}
String pageBreak() { return u"<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"; }

struct Read {
    String lines{u""};
    BookType type = BookType::UNDEFINED;
    std::shared_ptr<rizezivor::DocxParser> parser = std::make_shared<rizezivor::DocxParser>();
};

Read read(const String& body, const std::shared_ptr<rizezivor::DocxFootnotes>& notes = nullptr) {
    auto styles = std::make_shared<common::DocxStyles>();
    styles->add(common::DocxStyleType::PARAGRAPH, u"Normal")->setDefault(true);
    styles->add(common::DocxStyleType::PARAGRAPH, u"C");
    styles->add(common::DocxStyleType::PARAGRAPH, u"Heading2");
    styles->add(common::DocxStyleType::PARAGRAPH, u"Custom");
    auto markers = std::make_shared<rizezivor::Markers>();
    markers->addDefaultUsfmMarkers();
    auto rels = std::make_shared<common::DocxRelationships>();
    rels->add(u"rId1", u"image", u"media/pic.png");
    auto numDefs = std::make_shared<common::DocxNumberingDefinitions>();
    numDefs->addAbstractNumDef(u"1")->addLevelDefinition(0)->setNumFormat(u"bullet");
    numDefs->addNumMapping(u"1", u"1");
    auto elements = std::make_shared<rizezivor::Elements>();
    Read result;
    auto& parser = *result.parser;
    parser.setData(elements);
    parser.setStyles(styles);
    parser.setNumbering(numDefs);
    parser.setRelationships(rels);
    parser.setMarkers(markers);
    parser.setFootnotes(notes);
    parser.setBookType(BookType::UNDEFINED);
    EXPECT_TRUE(parser.parseString(kOpen + body + kClose)) << parser.getErrorMessage().toUtf8();
    for (const auto& element : *elements) {
        if (!result.lines.isEmpty()) result.lines += u"|";
        result.lines += element->getAsString();
    }
    result.type = parser.getBookType().value_or(BookType::UNDEFINED);
    return result;
}

TEST(DocxParserTest, ParagraphForms) {
    struct Case {
        const char* name;
        String body;
        const char16_t* lines;
    } cases[] = {
        {"empty paragraph", p(u""), u"\\c 1|\\b"},
        {"page break opens a chapter, no blank", p(run(u"a")) + pageBreak() + p(run(u"b")), u"\\c 1|\\m a|\\c 2|\\m b"},
        {"document starting with a page break", pageBreak() + p(run(u"b")), u"\\c 1|\\c 2|\\m b"},
        {"chapter number paragraph", styled(u"C", run(u"12")) + p(run(u"x")), u"\\c 12|\\m x"},
        {"chapter number with a letter", styled(u"C", run(u"12a")), u"\\c 1|\\c 12a"},
        {"chapter number in bold", styled(u"C", run(u"12", u"<w:b/>")), u"\\c 1|\\c \\bd 12\\bd*"},
        {"video in lower case", p(run(u"video: x")), u"\\c 1|\\m video: x"},
        {"heading list item", u"<w:p><w:pPr><w:pStyle w:val=\"heading2\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                              u"</w:numPr></w:pPr>" + run(u"H") + u"</w:p>", u"\\c 1|\\s2 H"},
        {"bullet item", u"<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>" + run(u"i") + u"</w:p>",
         u"\\c 1|\\zuli1 i"},
        {"unknown style", styled(u"Custom", run(u"t")) + styled(u"Nowhere", run(u"u")), u"\\c 1|\\p_Custom t|\\m u"},
        {"styles met again give what they gave the first time",
         styled(u"Custom", run(u"t")) + styled(u"Nowhere", run(u"u")) + styled(u"heading2", run(u"h")) +
             styled(u"Custom", run(u"v")) + styled(u"Nowhere", run(u"w")) + styled(u"Heading2", run(u"H")) + p(run(u"x")),
         u"\\c 1|\\p_Custom t|\\m u|\\s2 h|\\p_Custom v|\\m w|\\s2 H|\\m x"},
        {"right aligned cell", u"<w:tbl><w:tr><w:tc><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + run(u"r") +
                                   u"</w:p></w:tc></w:tr></w:tbl>", u"\\c 1|\\tr \\tcr1 r"},
        {"line break and hyphen", p(run(u"a") + u"<w:r><w:br/><w:noBreakHyphen/></w:r>"), u"\\c 1|\\m a\\zbr\u2011"},
        {"hyperlink style is no span", p(run(u"x", u"<w:rStyle w:val=\"hyperlink\"/>") + run(u"y", u"<w:rStyle w:val=\"Em\"/>")),
         u"\\c 1|\\m x\\c_Em y\\c_Em*"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.body).lines, c.lines) << c.name;
}

TEST(DocxParserTest, ATypedBackslashStaysTextUnlessItOpensAnInlineMarker) {
    // The format's convention: typed verse, note and character markers are markers. Any other
    // backslash that would read as a marker gets a word joiner after it and shows as typed.
    const char16_t* const wj = u"\u2060";
    struct Case {
        const char* name;
        const char16_t* typed;
        String lines;
    } cases[] = {
        {"verse", u"\\v 3 text", u"\\c 1|\\m \\v 3 text"},
        {"note with its parts and end", u"a\\f + \\fr 1.1 \\ft note\\f* b", u"\\c 1|\\m a\\f + \\fr 1.1 \\ft note\\f* b"},
        {"character marker", u"\\wj Jesus\\wj*", u"\\c 1|\\m \\wj Jesus\\wj*"},
        {"a path", u"C:\\temp\\new", String(u"\\c 1|\\m C:\\") + wj + u"temp\\" + wj + u"new"},
        {"a paragraph marker", u"x \\p y", String(u"\\c 1|\\m x \\") + wj + u"p y"},
        {"a chapter marker", u"\\c 9", String(u"\\c 1|\\m \\") + wj + u"c 9"},
        {"an unknown name", u"\\zz1 q", String(u"\\c 1|\\m \\") + wj + u"zz1 q"},
        {"no name after it", u"a \\ b \\", u"\\c 1|\\m a \\ b \\"},
        {"capital letters are no name", u"\\Users", u"\\c 1|\\m \\Users"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(p(run(c.typed))).lines, c.lines) << c.name;
}

TEST(DocxParserTest, UsedStylesLeaveHyperlinkOut) {
    auto result = read(styled(u"Nowhere", run(u"x", u"<w:rStyle w:val=\"Hyperlink\"/>") + run(u"y", u"<w:rStyle w:val=\"Em\"/>")));
    EXPECT_EQ(result.parser->getUsedCharStyles(), (std::set<String>{u"Em"}));
    EXPECT_EQ(result.parser->getUsedParaStyles(), (std::set<String>{u"Nowhere"}));
}

TEST(DocxParserTest, PictureStoryTest) {
    struct Case {
        const char* name;
        String body;
        BookType type;
        const char16_t* lines;
    } cases[] = {
        {"three of four pages open with a picture",
         p(picture()) + p(run(u"a")) + pageBreak() + p(u"") + p(picture()) + p(run(u"b")) + pageBreak() + p(picture()) + pageBreak() + p(run(u"d")),
         BookType::PICTURE_STORY, u"\\page 1|\\img pic.png|\\m a|\\page 2|\\img pic.png|\\m b|\\page 3|\\img pic.png|\\page 4|\\m d"},
        {"two of four", p(picture()) + pageBreak() + p(run(u"b")) + pageBreak() + p(picture()) + pageBreak() + p(run(u"d")),
         BookType::DEFAULT, nullptr},
        {"one page opening and ending with a picture", p(picture()) + p(run(u"a")) + p(picture()), BookType::DEFAULT, nullptr},
        {"empty body", u"", BookType::DEFAULT, u""},
    };
    for (const auto& c : cases) {
        const auto result = read(c.body);
        EXPECT_EQ(result.type, c.type) << c.name;
        if (c.lines) { EXPECT_EQ(result.lines, c.lines) << c.name; }
    }
}

TEST(DocxParserTest, TwoRotatedPicturesInOneParagraph) {
    const auto result = read(p(picture(u"5400000") + picture(u"-60000")));
    EXPECT_EQ(result.lines, u"\\c 1|\\m \\fig pic.png \\fig*\\fig pic.png \\fig*");
    const auto& transforms = result.parser->getImageTransforms();
    ASSERT_EQ(transforms.size(), 2u);
    EXPECT_DOUBLE_EQ(transforms[0].getRotation(), 90.0);
    EXPECT_DOUBLE_EQ(transforms[1].getRotation(), -1.0);
}

TEST(DocxParserTest, FootnoteCallerFromItsMarkRunAndPlusWithout) {
    auto notes = std::make_shared<rizezivor::DocxFootnotes>();
    rizezivor::DocxParser notesParser;
    auto outside = std::make_shared<rizezivor::Elements>();
    notesParser.setData(outside);
    notesParser.setStyles(std::make_shared<common::DocxStyles>());
    notesParser.setNumbering(std::make_shared<common::DocxNumberingDefinitions>());
    notesParser.setFootnotes(notes);
    ASSERT_TRUE(notesParser.parseString(
        u"<w:footnotes xmlns:w=\"w\"><w:footnote w:id=\"1\"><w:p>" + run(u"*", u"<w:rStyle w:val=\"FootnoteReference\"/>") +
        run(u" Marked ") + u"</w:p></w:footnote><w:footnote w:id=\"2\"><w:p>" + run(u"Plain") + u"</w:p></w:footnote></w:footnotes>"));
    EXPECT_TRUE(outside->isEmpty());
    const auto result = read(p(run(u"a") + u"<w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:footnoteReference w:id=\"2\"/>"
                                            u"<w:footnoteReference w:id=\"9\"/></w:r>" + run(u"9", u"<w:rStyle w:val=\"FootnoteReference\"/>")),
                             notes);
    EXPECT_EQ(result.lines, u"\\c 1|\\m a\\f * \\ft Marked\\f*\\f + \\ft Plain\\f*");
}

TEST(DocxParserTest, MissingInputsAndBrokenXmlFailWithReasons) {
    rizezivor::DocxParser bare;
    EXPECT_FALSE(bare.parseString(String(kOpen) + kClose));
    EXPECT_FALSE(bare.getErrorMessage().isEmpty());
    rizezivor::DocxParser noRels;
    auto elements = std::make_shared<rizezivor::Elements>();
    noRels.setData(elements);
    noRels.setStyles(std::make_shared<common::DocxStyles>());
    noRels.setNumbering(std::make_shared<common::DocxNumberingDefinitions>());
    EXPECT_FALSE(noRels.parseString(kOpen + p(picture()) + kClose));
    EXPECT_FALSE(noRels.parseString(kOpen + p(run(u"kept")) + u"<w:p"));
    EXPECT_EQ(elements->getLastElement()->getContent(), u"kept");
}

} // namespace
