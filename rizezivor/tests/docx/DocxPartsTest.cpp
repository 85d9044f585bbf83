// The package part readers on small parts written by hand: styles with their flags and
// properties, numbering with instance mappings, relationships, the title, and the footnote list.
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxNumberingParser.h"
#include "rizezivor/parser/docx/DocxPropsParser.h"
#include "rizezivor/parser/docx/DocxRelsParser.h"
#include "rizezivor/parser/docx/DocxStylesParser.h"

#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxProps.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"

#include <gtest/gtest.h>

using common::String;

namespace {

// Most tests here hand a parser an empty model through setData, parse a short XML string held in
// memory, and then query that same model, which test and parser share by pointer. The setData call
// has to come before parseString, because a parser without a model refuses to parse. Style tests
// go through one helper that adds the root element; the numbering, relationship and title tests
// write their own roots. The footnote test fills its list directly, with no parser.
const char16_t* const kW = u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// Returns the model even when parsing failed, so a test can look at what was read up to the error.
// A caller that passes no ok gets no sign of a failure except through the model's contents. The
// root declares only the w prefix.
std::shared_ptr<common::DocxStyles> readStyles(const String& body, bool* ok = nullptr) {
    auto styles = std::make_shared<common::DocxStyles>();
    rizezivor::DocxStylesParser parser;
    parser.setData(styles);
    const bool parsed = parser.parseString(u"<w:styles " + String(kW) + u">" + body + u"</w:styles>");
    if (ok) *ok = parsed;
    return styles;
}

TEST(DocxStylesParserTest, StylesKeepTypeFlagsNameAndPropertiesButNotDocumentDefaults) {
    auto styles = readStyles(
        u"<w:docDefaults><w:rPrDefault><w:rPr><w:b/><w:u w:val=\"single\"/></w:rPr></w:rPrDefault></w:docDefaults>"
        u"<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        u"<w:style w:type=\"paragraph\" w:default=\"true\" w:styleId=\"Other\"><w:pPr><w:ind w:firstLine=\"360\"/>"
        u"<w:keepNext/></w:pPr><w:rPr><w:i/><w:color w:val=\"FF0000\"/></w:rPr></w:style>"
        u"<w:style w:type=\"numbering\" w:styleId=\"List\" w:customStyle=\"1\"/>"
        u"<w:style w:type=\"character\" w:styleId=\"abc\"><w:name w:val=\"First\"/></w:style>"
        u"<w:style w:type=\"character\" w:styleId=\"ABC\"/>");
    // Both "abc" and "ABC" are stored and counted, although a lookup by id reaches only one of
    // them.
    ASSERT_EQ(styles->size(), 5);
    auto normal = styles->getDefaultStyle(common::DocxStyleType::PARAGRAPH);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->getStyleId(), u"Normal");
    EXPECT_FALSE(normal->getRunProperties().isBold()) << "the document defaults belong to no style";
    EXPECT_FALSE(normal->getRunProperties().isUnderline());
    // The lower-case id finds the style written as "Other", so lookup ignores case.
    auto other = styles->getFromStyleId(u"other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isDefault()) << "only \"1\" marks a default";
    EXPECT_EQ(other->getName(), u"Other") << "a style without a name is named by its id";
    // The indent stays the attribute's text, not a number.
    EXPECT_EQ(other->getParaProperties().getIndent().getFirstLine(), u"360");
    EXPECT_TRUE(other->getParaProperties().isKeepWithNext());
    EXPECT_TRUE(other->getRunProperties().isItalic());
    EXPECT_EQ(other->getRunProperties().getColor(), u"FF0000");
    auto list = styles->getFromStyleId(u"List");
    // The type "numbering" gives an empty optional, yet the style is kept and can be found by its
    // id.
    EXPECT_FALSE(list->getType().has_value());
    EXPECT_TRUE(list->isCustom());
    // The second style has no name and would answer with its own id, "ABC", so "First" proves
    // which of the two was returned.
    EXPECT_EQ(styles->getFromStyleId(u"ABC")->getName(), u"First") << "the first of two ids differing in case";
}

TEST(DocxStylesParserTest, ATableStylesFormatsForPartsOfTheTableAreNotItsOwn) {
    // Read past unread: the latent styles, a table style's table, row and cell formatting and its
    // first-row format; the table style keeps its own run properties, the style after it its own.
    bool ok = false;
    // The first-row format uses the same pPr and rPr element names as the style itself. A reader
    // going by element name alone would make Grid bold, italic and 00FF00, with a 720 indent.
    auto styles = readStyles(
        u"<w:latentStyles w:count=\"1\"><w:lsdException w:name=\"Normal\" w:qFormat=\"1\"/></w:latentStyles>"
        u"<w:style w:type=\"table\" w:styleId=\"Grid\"><w:name w:val=\"Light Grid\"/><w:rPr><w:u/></w:rPr>"
        u"<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:color=\"000000\"/></w:tblBorders></w:tblPr>"
        u"<w:tblStylePr w:type=\"firstRow\"><w:pPr><w:ind w:firstLine=\"720\"/></w:pPr><w:rPr><w:b/><w:i/>"
        u"<w:color w:val=\"00FF00\"/></w:rPr><w:tcPr><w:shd w:fill=\"EEEEEE\"/></w:tcPr></w:tblStylePr>"
        u"<w:trPr><w:cantSplit/></w:trPr><w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr></w:style>"
        u"<w:style w:type=\"paragraph\" w:styleId=\"After\"><w:rPr><w:b/></w:rPr></w:style>",
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(styles->size(), 2);
    auto grid = styles->getFromStyleId(u"Grid");
    EXPECT_EQ(grid->getName(), u"Light Grid");
    EXPECT_TRUE(grid->getRunProperties().isUnderline());
    EXPECT_FALSE(grid->getRunProperties().isBold());
    EXPECT_FALSE(grid->getRunProperties().isItalic());
    EXPECT_TRUE(grid->getRunProperties().getColor().isEmpty()) << grid->getRunProperties().getColor();
    EXPECT_FALSE(grid->getParaProperties().getIndent().hasFirstLineIndent());
    // Bold here shows that normal reading resumes once the table style has been passed.
    EXPECT_TRUE(styles->getFromStyleId(u"After")->getRunProperties().isBold());

    // What is read past must still be well formed, its prefixes declared.
    for (const char16_t* broken : {u"<w:style w:type=\"table\" w:styleId=\"T\"><w:tblStylePr><w:rPr></w:tblStylePr></w:style>",
                                   u"<w:latentStyles><x:lsdException/></w:latentStyles>"}) {
        // Starts as true so that the check passes only if the helper stored a failure. The first
        // text closes tblStylePr while rPr is still open; the second uses the undeclared prefix x.
        bool parsed = true;
        readStyles(broken, &parsed);
        EXPECT_FALSE(parsed) << String(broken);
    }
}

TEST(DocxStylesParserTest, BrokenPartFailsWithReasonAndKeepsWhatWasRead) {
    bool ok = true;
    // The helper's closing tag lands inside the unfinished second tag, giving
    // "<w:style</w:styles>". Style A was complete before that point, hence the size of 1.
    auto styles = readStyles(u"<w:style w:type=\"paragraph\" w:styleId=\"A\"/><w:style", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(styles->size(), 1);
    // No setData call is made, so even well-formed text must give false and a message.
    rizezivor::DocxStylesParser without;
    EXPECT_FALSE(without.parseString(u"<w:styles " + String(kW) + u"><w:style/></w:styles>"));
    EXPECT_FALSE(without.getErrorMessage().isEmpty());
}

TEST(DocxNumberingParserTest, LevelsFormatsStartsAndMappingsWithOverridesLeftAside) {
    auto defs = std::make_shared<common::DocxNumberingDefinitions>();
    rizezivor::DocxNumberingParser parser;
    parser.setData(defs);
    ASSERT_TRUE(parser.parseString(
        u"<w:numbering " + String(kW) + u">"
        u"<w:abstractNum w:abstractNumId=\"A1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"4\"/><w:numFmt w:val=\"bullet\"/></w:lvl>"
        u"<w:lvl w:ilvl=\"1\"/><w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"none\"/></w:lvl></w:abstractNum>"
        u"<w:num w:numId=\"5\"><w:abstractNumId w:val=\"a1\"/><w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\">"
        u"<w:start w:val=\"9\"/><w:numFmt w:val=\"decimal\"/></w:lvl></w:lvlOverride></w:num>"
        u"<w:num w:numId=\"6\"><w:abstractNumId w:val=\"missing\"/></w:num></w:numbering>"));
    // Only the abstractNum counts as a definition; the two num elements are mappings onto
    // definitions.
    ASSERT_EQ(defs->size(), 1);
    EXPECT_EQ(defs->get(0)->getLevelDefs().size(), 3) << "an override's level joins no definition";
    // The lookup goes from numId 5 through its mapping "a1" to the definition "A1", ignoring case,
    // and then to level 0. A start of 4 with a bullet format, not 9 with decimal, shows that the
    // override was not applied.
    auto top = defs->getLevelDefinition(u"5", 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getStart(), 4);
    EXPECT_FALSE(top->isOrderedFormat());
    // The first level 1 has no numFmt and the second has "none". Both stay in the list, but the
    // later one answers, whereas with equal style ids the earlier one does.
    EXPECT_EQ(defs->getLevelDefinition(u"5", 1)->getNumFormat(), u"none") << "the last of two equal levels";
    // A mapping to an absent definition does not fail the parse; the lookup just finds nothing.
    EXPECT_FALSE(defs->getLevelDefinition(u"6", 0));
}

TEST(DocxRelsParserTest, RelationshipsAsWrittenAndTitleTrimmed) {
    auto rels = std::make_shared<common::DocxRelationships>();
    rizezivor::DocxRelsParser parser;
    parser.setData(rels);
    ASSERT_TRUE(parser.parseString(
        u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        u"<Relationship Id=\"rId1\" Type=\"t/image\" Target=\"media/image1.png\"/><Relationship Id=\"rId2\" Type=\"t\"/>"
        u"</Relationships>"));
    EXPECT_EQ(rels->getTargetFromId(u"RID1"), u"media/image1.png");
    // This check gives the next one its meaning: the relationship exists, so the null target comes
    // from the absent attribute and not from an unknown id.
    EXPECT_TRUE(rels->getFromId(u"rId2"));
    EXPECT_TRUE(rels->getTargetFromId(u"rId2").isNull());

    auto props = std::make_shared<common::DocxProps>();
    rizezivor::DocxPropsParser propsParser;
    propsParser.setData(props);
    // The creator comes first to show that its text does not leak into the title. Only the ends
    // are trimmed: the spaces around the decoded ampersand survive, which trimming separate pieces
    // of text would lose.
    ASSERT_TRUE(propsParser.parseString(u"<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"d\"><dc:creator>x</dc:creator>"
                                        u"<dc:title>\n  A &amp; B \t</dc:title></cp:coreProperties>"));
    EXPECT_EQ(props->getTitle(), u"A & B");
}

TEST(DocxFootnotesTest, IdsMatchIgnoringCaseAndCallersMustNotBeBlank) {
    rizezivor::DocxFootnotes notes;
    auto first = notes.add(u"a1");
    // Adding an id that differs only in case does not displace the first note, which lookup still
    // returns.
    notes.add(u"A1");
    EXPECT_EQ(notes.getFromId(u"A1"), first);
    EXPECT_FALSE(notes.getFromId(u"b"));
    EXPECT_FALSE(first->hasCaller());
    // A single space counts as no caller, just like one that was never set.
    first->setCaller(u" ");
    EXPECT_FALSE(first->hasCaller());
    first->setCaller(u"*");
    EXPECT_TRUE(first->hasCaller());
}

} // namespace
