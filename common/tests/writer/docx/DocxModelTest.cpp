// The document model: defaults, the reset of reusable property records, complete copies and
// the lookups a reader of documents relies on.

#include "common/text/Exceptions.h"
#include "common/writer/docx/DocxFont.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxProps.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"

#include <gtest/gtest.h>

#include <string>

using common::DocxNumberingDefinitions;
using common::DocxRelationships;
using common::DocxStyle;
using common::DocxStyles;
using common::DocxStyleType;
using common::String;

// Pins the state every reader starts from. Text properties of the run and paragraph records begin
// as empty strings, while the links to other styles begin as null, so the two kinds of "not set"
// must be tested differently.
TEST(DocxModelTest, NewStyleHasItsNameAsIdAndClearedProperties) {
    const DocxStyle style(DocxStyleType::PARAGRAPH, String(u"Normal"));
    EXPECT_EQ(style.getStyleId(), u"Normal");
    EXPECT_EQ(style.getName(), u"Normal");
    EXPECT_TRUE(style.hasName());
    EXPECT_EQ(style.getType(), DocxStyleType::PARAGRAPH);
    EXPECT_FALSE(style.isDefault());
    EXPECT_FALSE(style.isCustom());
    EXPECT_FALSE(style.isNoProof());
    EXPECT_TRUE(style.getBasedOn().isNull());
    EXPECT_TRUE(style.getNext().isNull());
    const auto& run = style.getRunProperties();
    EXPECT_EQ(run.getFontName(), u"");
    // The comparison above is backed by a null check, so that an empty name cannot be confused
    // with an absent one.
    EXPECT_FALSE(run.getFontName().isNull());
    EXPECT_EQ(run.getColor(), u"");
    EXPECT_EQ(run.getHighlightColor(), u"");
    EXPECT_FALSE(run.hasColor());
    EXPECT_FALSE(run.isBold() || run.isItalic() || run.isUnderline() || run.isStrikethrough());
    const auto& para = style.getParaProperties();
    EXPECT_EQ(para.getAlign(), u"");
    EXPECT_FALSE(para.isKeepWithNext() || para.isKeepLinesTogether());
    EXPECT_EQ(para.getIndent().getFirstLine(), u"");
    EXPECT_EQ(para.getNumberedListProperties().getIndentLevel(), 0);
    EXPECT_EQ(para.getNumberedListProperties().getNumId(), u"");

    // A name of only spaces and tabs counts as no name, just like a null one.
    EXPECT_FALSE(DocxStyle(std::nullopt, String(u" \t")).hasName());
    EXPECT_FALSE(DocxStyle(std::nullopt, String()).hasName());
    // The type is optional: a style made without one reports no value instead of falling back to a
    // default type.
    EXPECT_FALSE(DocxStyle(std::nullopt, String(u"x")).getType().has_value());
}

TEST(DocxModelTest, ClearResetsRecordsInPlace) {
    DocxStyle style(DocxStyleType::PARAGRAPH, String(u"Body"));
    auto& para = style.getParaProperties();
    // These pointers are taken before the clear and compared after it. They show that the nested
    // records are reset where they are and not replaced, so code that holds on to one of them
    // stays valid.
    auto* indent = &para.getIndent();
    auto* numbering = &para.getNumberedListProperties();
    para.setAlign(String(u"center"));
    para.setKeepWithNext(true);
    para.setKeepLinesTogether(true);
    indent->setFirstLineIndent(String(u"720"));
    numbering->setIndentLevel(3);
    numbering->setNumId(String(u"7"));
    // Confirms that the indent is really set first; otherwise the check after the clear would pass
    // without proving anything.
    EXPECT_TRUE(indent->hasFirstLineIndent());
    para.clear();
    EXPECT_EQ(&para.getIndent(), indent);
    EXPECT_EQ(&para.getNumberedListProperties(), numbering);
    EXPECT_EQ(para.getAlign(), u"");
    EXPECT_FALSE(para.isKeepWithNext() || para.isKeepLinesTogether());
    EXPECT_FALSE(indent->hasFirstLineIndent());
    EXPECT_EQ(numbering->getIndentLevel(), 0);
    EXPECT_EQ(numbering->getNumId(), u"");

    auto& run = style.getRunProperties();
    // Every run property gets a value other than its default, so a field left out of the clear
    // would show up below.
    run.setFontName(String(u"DejaVu Serif"));
    run.setColor(String(u"FF0000"));
    run.setHighlightColor(String(u"yellow"));
    run.setBold(true);
    run.setItalic(true);
    run.setUnderline(true);
    run.setStrikethrough(true);
    EXPECT_TRUE(run.hasColor());
    run.clear();
    EXPECT_EQ(run.getFontName(), u"");
    EXPECT_EQ(run.getColor(), u"");
    EXPECT_EQ(run.getHighlightColor(), u"");
    EXPECT_FALSE(run.isBold() || run.isItalic() || run.isUnderline() || run.isStrikethrough());
}

// A reader copies a style (or its properties) and goes on changing the original record for
// the next paragraph: the copy must keep every value and share no record.
TEST(DocxModelTest, CopiesAreCompleteAndIndependent) {
    // Each property is set to something a new style does not have, so a member missed by the copy
    // would come back as its default and fail.
    DocxStyle style(DocxStyleType::CHARACTER, String(u"Emphasis"));
    // The id is made different from the name, so a copy that mixed up the two would be noticed.
    style.setStyleId(String(u"Em"));
    style.setDefault(true);
    style.setCustom(true);
    style.setNoProof(true);
    style.setBasedOn(String(u"Base"));
    style.setNext(String(u"Next"));
    style.getParaProperties().setAlign(String(u"end"));
    style.getParaProperties().getIndent().setFirstLineIndent(String(u"360"));
    style.getParaProperties().getNumberedListProperties().setNumId(String(u"4"));
    style.getParaProperties().getNumberedListProperties().setIndentLevel(2);
    style.getRunProperties().setItalic(true);
    style.getRunProperties().setColor(String(u"00FF00"));

    const DocxStyle copy = style;
    // Clearing works in place, as the previous test shows, so a record shared between both styles
    // would lose its values in the copy too.
    style.getParaProperties().clear();
    style.getRunProperties().clear();
    style.setName(String(u"Changed"));

    EXPECT_EQ(copy.getStyleId(), u"Em");
    EXPECT_EQ(copy.getName(), u"Emphasis");
    EXPECT_EQ(copy.getType(), DocxStyleType::CHARACTER);
    EXPECT_TRUE(copy.isDefault() && copy.isCustom() && copy.isNoProof());
    EXPECT_EQ(copy.getBasedOn(), u"Base");
    EXPECT_EQ(copy.getNext(), u"Next");
    EXPECT_EQ(copy.getParaProperties().getAlign(), u"end");
    EXPECT_EQ(copy.getParaProperties().getIndent().getFirstLine(), u"360");
    EXPECT_EQ(copy.getParaProperties().getNumberedListProperties().getNumId(), u"4");
    EXPECT_EQ(copy.getParaProperties().getNumberedListProperties().getIndentLevel(), 2);
    EXPECT_TRUE(copy.getRunProperties().isItalic());
    EXPECT_EQ(copy.getRunProperties().getColor(), u"00FF00");

    // The same rule for a single record: setting an indent takes over its values, so clearing the
    // local one afterwards leaves -240 in the style.
    common::DocxStyleIndent indent;
    indent.setFirstLineIndent(String(u"-240"));
    style.getParaProperties().setIndent(indent);
    indent.clear();
    EXPECT_EQ(style.getParaProperties().getIndent().getFirstLine(), u"-240");
}

TEST(DocxModelTest, StyleLookupsIgnoreCaseAndTakeTheFirstMatch) {
    DocxStyles styles;
    // Two styles share a name, and therefore an id, because adding does not reject duplicates. The
    // lookups are compared by pointer to tell which of the two was found.
    auto first = styles.add(DocxStyleType::PARAGRAPH, String(u"Normal"));
    auto second = styles.add(DocxStyleType::PARAGRAPH, String(u"Normal"));
    auto greek = styles.add(DocxStyleType::CHARACTER, String(u"ΣΊΣΥΦΟΣ"));
    // A null name is accepted as well, and this style still counts towards the size of 4.
    auto unnamed = styles.add(DocxStyleType::TABLE, String());
    EXPECT_EQ(styles.size(), 4);
    EXPECT_EQ(styles.getFromStyleId(String(u"normal")), first);
    EXPECT_EQ(styles.getFromName(String(u"NORMAL")), first);
    EXPECT_EQ(styles.getFromName(String(u"σίσυφος")), greek); // final sigma folds like sigma
    // Only case is ignored: a trailing space makes it a different name.
    EXPECT_EQ(styles.getFromName(String(u"Normal ")), nullptr);
    EXPECT_EQ(styles.getFromName(String()), nullptr);          // a null key finds nothing ...
    EXPECT_EQ(styles.getFromStyleId(String(u"")), nullptr);    // ... and an empty one no null id
    // With an id of its own the second style becomes reachable, though a lookup by their common
    // name would still stop at the first.
    second->setStyleId(String(u"Second"));
    EXPECT_EQ(styles.getFromStyleId(String(u"SECOND")), second);
    // Once a style really has an empty id, the empty key finds it. Empty is thus an ordinary
    // value, and only null never matches.
    unnamed->setStyleId(String(u""));
    EXPECT_EQ(styles.getFromStyleId(String(u"")), unnamed);
}

TEST(DocxModelTest, DefaultStyleMatchesTypeAndFlag) {
    DocxStyles styles;
    // None of these three may answer for paragraphs: the first has the type but no flag, the
    // second has the flag but another type, and the third has the flag and no type at all.
    styles.add(DocxStyleType::PARAGRAPH, String(u"Plain"));
    styles.add(DocxStyleType::CHARACTER, String(u"DefaultChar"))->setDefault(true);
    styles.add(std::nullopt, String(u"Untyped"))->setDefault(true);
    EXPECT_EQ(styles.getDefaultStyle(DocxStyleType::PARAGRAPH), nullptr);
    auto normal = styles.add(DocxStyleType::PARAGRAPH, String(u"Normal"));
    normal->setDefault(true);
    // A second default of the same type does not displace the first: the lookup goes by the order
    // of adding.
    styles.add(DocxStyleType::PARAGRAPH, String(u"Later"))->setDefault(true);
    EXPECT_EQ(styles.getDefaultStyle(DocxStyleType::PARAGRAPH), normal);
    EXPECT_EQ(styles.getDefaultStyle(DocxStyleType::CHARACTER)->getName(), u"DefaultChar");
    EXPECT_EQ(styles.getDefaultStyle(DocxStyleType::TABLE), nullptr);
}

TEST(DocxModelTest, OrderedFormatIsEverythingButExactBulletAndNone) {
    const struct {
        const char16_t* format;
        bool ordered;
    } cases[] = {{u"bullet", false}, {u"none", false},   {u"Bullet", true}, {u"NONE", true},
                 {u"decimal", true}, {u"", true},        {u" bullet", true}, {u"lowerRoman", true}};
    // The comparison is exact, without folding case or trimming, so "Bullet" and " bullet" count
    // as ordered although "bullet" does not. An unknown or empty format is ordered too.
    for (const auto& c : cases) {
        common::DocxNumberingLevelDefinition level(0);
        level.setNumFormat(String(c.format));
        EXPECT_EQ(level.isOrderedFormat(), c.ordered) << String(c.format);
    }
    // A level whose format was never set therefore behaves as an ordered list starting at 1.
    const common::DocxNumberingLevelDefinition fresh(4);
    EXPECT_EQ(fresh.getLevel(), 4);
    EXPECT_EQ(fresh.getStart(), 1);
    EXPECT_EQ(fresh.getNumFormat(), u"");
    EXPECT_TRUE(fresh.isOrderedFormat());
}

TEST(DocxModelTest, LevelDefinitionLookupFollowsTheMapping) {
    // A lookup takes two steps: the instance id leads through the mapping to an abstract id, and
    // the definition with that id supplies the level. Each null result below breaks this chain at
    // a different point.
    DocxNumberingDefinitions numbering;
    auto abstract = numbering.addAbstractNumDef(String(u"A1"));
    auto level0 = abstract->addLevelDefinition(0);
    level0->setNumFormat(String(u"decimal"));
    level0->setStart(3);
    auto level1 = abstract->addLevelDefinition(1);
    // Adding the same level twice is allowed: both objects stay in the list, but the lookup
    // returns the later one.
    auto level1Again = abstract->addLevelDefinition(1);
    numbering.addAbstractNumDef(String(u"a1")); // same id ignoring case: the earlier one is used
    // The mapping says "a1" while the first definition is called "A1". Finding its level 0 proves
    // two things, as the later "a1" has no levels: case is ignored and the earlier definition
    // wins.
    numbering.addNumMapping(String(u"1"), String(u"a1"));
    numbering.addNumMapping(String(u"2"), String(u" "));
    numbering.addNumMapping(String(u"3"), String(u"missing"));
    // The mapping is added before the definition it names, so the order of these two calls is not
    // restricted.
    numbering.addNumMapping(String(u"4"), String(u"B"));
    numbering.addAbstractNumDef(String(u"B"));

    EXPECT_EQ(numbering.getLevelDefinition(String(u"1"), 0), level0);
    EXPECT_EQ(numbering.getLevelDefinition(String(u"1"), 0)->getStart(), 3);
    EXPECT_EQ(numbering.getLevelDefinition(String(u"1"), 1), level1Again); // the later of two
    EXPECT_NE(level1, level1Again);
    EXPECT_EQ(numbering.getLevelDefinition(String(u"1"), 2), nullptr);
    EXPECT_EQ(numbering.getLevelDefinition(String(u"5"), 0), nullptr); // no mapping
    EXPECT_EQ(numbering.getLevelDefinition(String(u"2"), 0), nullptr); // blank abstract id
    EXPECT_EQ(numbering.getLevelDefinition(String(u"3"), 0), nullptr); // no such definition
    EXPECT_EQ(numbering.getLevelDefinition(String(u"4"), 0), nullptr); // definition without level
    EXPECT_EQ(numbering.getLevelDefinition(String(u" 1"), 0), nullptr); // instance ids match exactly
    EXPECT_EQ(numbering.getLevelDefinition(String(), 0), nullptr);

    // Instance "1" now leads to "B", which has no levels, so a lookup that worked above finds
    // nothing.
    numbering.addNumMapping(String(u"1"), String(u"B")); // a later mapping replaces the earlier
    EXPECT_EQ(numbering.getLevelDefinition(String(u"1"), 0), nullptr);
    // There were five calls but only four distinct instance ids, because the last call overwrote
    // an entry.
    EXPECT_EQ(numbering.getNumMap().size(), 4u);
    // All three added levels are kept, although only two level numbers can be looked up.
    EXPECT_EQ(abstract->getLevelDefs().size(), 3);
}

TEST(DocxModelTest, RelationshipLookupIgnoresCase) {
    DocxRelationships relationships;
    relationships.add(String(u"rId1"), String(u"type/styles"), String(u"styles.xml"));
    // This id and the next differ only in case, so a lookup for either returns this entry and the
    // target "media/a.png".
    auto second = relationships.add(String(u"rId2"), String(u"type/image"), String(u"media/a.png"));
    relationships.add(String(u"RID2"), String(u"type/image"), String(u"media/b.png"));
    // An entry without an id can be stored, but a null key does not find it, as the last check
    // shows.
    relationships.add(String(), String(u"type/none"), String(u"none.xml"));
    EXPECT_EQ(relationships.getFromId(String(u"RID2")), second);
    EXPECT_EQ(relationships.getTargetFromId(String(u"rid2")), u"media/a.png");
    EXPECT_EQ(second->getType(), u"type/image");
    EXPECT_EQ(relationships.getFromId(String(u"rId9")), nullptr);
    // An unknown id gives a null target, not an empty one, so callers can tell it from a
    // relationship whose target is empty.
    EXPECT_TRUE(relationships.getTargetFromId(String(u"rId9")).isNull());
    EXPECT_TRUE(relationships.getTargetFromId(String()).isNull());
}

TEST(DocxModelTest, StyleTypeTextsAndNames) {
    // Two ways in, with different failures: fromString takes the lower-case text and answers with
    // an empty optional, whereas valueOf takes the constant's name and throws. Both are
    // case-sensitive, so "table" suits the first and "TABLE" the second.
    EXPECT_EQ(DocxStyleType::fromString(String(u"table")), DocxStyleType::TABLE);
    EXPECT_EQ(DocxStyleType::fromString(String(u"paragraph")), DocxStyleType::PARAGRAPH);
    EXPECT_FALSE(DocxStyleType::fromString(String(u"TABLE")).has_value());
    EXPECT_FALSE(DocxStyleType::fromString(String(u"Paragraph")).has_value());
    EXPECT_FALSE(DocxStyleType::fromString(String(u"numbering")).has_value());
    EXPECT_FALSE(DocxStyleType::fromString(String()).has_value());
    EXPECT_EQ(DocxStyleType::valueOf("TABLE"), DocxStyleType::TABLE);
    try {
        DocxStyleType::valueOf("table");
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "valueOf accepted a text that is no constant name";
    } catch (const common::InvalidArgumentException& error) {
        // The message must quote the rejected text, so that the error can be traced to its input.
        EXPECT_NE(std::string(error.what()).find("table"), std::string::npos) << error.what();
    }
    EXPECT_EQ(DocxStyleType::CHARACTER.getText(), u"character");
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(DocxStyleType::values().size(), 3u);
    EXPECT_EQ(DocxStyleType::values()[0], DocxStyleType::PARAGRAPH);
    EXPECT_EQ(DocxStyleType::values()[2].ordinal(), 2);
}

TEST(DocxModelTest, FontAndPropsDefaults) {
    // A font starts with a null name but a document with an empty title, so the two need different
    // checks for "not set".
    EXPECT_TRUE(common::DocxFont().getName().isNull());
    const common::DocxProps props;
    EXPECT_EQ(props.getTitle(), u"");
    EXPECT_FALSE(props.getTitle().isNull());
}
