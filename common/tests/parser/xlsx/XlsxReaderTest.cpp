/*
 * Checks how a workbook package becomes sheets, rows and cell texts, from the small helpers up to
 * whole files. The lower tests call the path, column, row and lookup code directly, or feed XML
 * text to a parser through readWorksheet. The file tests write a package into a temporary folder,
 * run XlsxFileParser on it and look at the sheets, the shared strings and the error message.
 * Refused input is covered beside good input, so the expected values also fix what is dropped,
 * what turns into empty text and what makes a parse fail.
 */
#include "common/tests/parser/xlsx/XlsxTestSupport.h"

#include "common/parser/xlsx/XlsxFileParser.h"
#include "common/parser/xlsx/XlsxHandler.h"
#include "common/parser/xlsx/XlsxParser.h"
#include "common/parser/xlsx/XlsxRelationships.h"
#include "common/parser/xlsx/XlsxSharedStringsParser.h"
#include "common/parser/xlsx/XlsxUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using common::String;
using common::XlsxFileParser;
using common::XlsxHandler;
using common::XlsxParser;
using common::XlsxRow;
using common::XlsxSharedStrings;
using common::XlsxSharedStringsParser;
using common::XlsxSheet;
using common::XlsxUtils;
using xlsxtest::sharedStrings;
using xlsxtest::TemporaryFolder;
using xlsxtest::worksheet;
using xlsxtest::writePackage;

namespace {

// The sheet listed first has sheetId 2, so document order and id order give different answers. Its
// rId7 also differs in case from the RID7 of the relationships below, which makes the link depend
// on a lookup that ignores case.
const std::string kWorkbookTwoSheets =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="Second" sheetId="2" r:id="rId7"/><sheet name="First" sheetId="1" r:id="rId3"/>)"
    R"(</sheets></workbook>)";

// One target is relative and steps back out of its folder, giving xl/sheet9.xml. The other starts
// with a slash and counts from the package root.
const std::string kWorkbookRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId3" Type="t" Target="worksheets/../sheet9.xml"/>)"
    R"(<Relationship Id="RID7" Type="t" Target="/xl/worksheets/data.xml"/></Relationships>)";

/// Reads one worksheet's XML with the given shared strings; the sheet gets the rows.
std::shared_ptr<XlsxSheet> readWorksheet(const std::string& sheetData, std::shared_ptr<XlsxSharedStrings> strings = nullptr) {
    auto sheet = std::make_shared<XlsxSheet>(String(u"S"), String(u"1"), String(u""));
    XlsxParser parser;
    // The parser fills the same sheet object that is returned, so callers read the rows from it
    // after the parser is gone.
    parser.setSheet(sheet);
    parser.setSharedStrings(std::move(strings));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed parse the caller therefore still gets the sheet,
    // with whatever rows it holds.
    EXPECT_TRUE(parser.parseString(String::fromUtf8(worksheet(sheetData)))) << parser.getErrorMessage();
    return sheet;
}

// The position of a text is its index: "0" finds zero and "2" finds two, while 3 is the first
// index out of range.
std::shared_ptr<XlsxSharedStrings> threeStrings() {
    auto strings = std::make_shared<XlsxSharedStrings>();
    for (const char16_t* text : {u"zero", u"one", u"two"}) strings->add(String(text));
    return strings;
}

} // namespace

TEST(XlsxUtilsTest, ColumnLettersToIndex) {
    // Letters count in base 26 with A as 1 and no zero digit: AZ is 1*26 + 26 = 52, AAA is 676 +
    // 26 + 1 = 703, and xfd is 24*676 + 6*26 + 4 = 16384. A result of 0 means no column, which is
    // free for this use because columns start at 1.
    const std::pair<String, int32_t> cases[] = {
        {String(u"A"), 1},     {String(u"Z"), 26},    {String(u"AA"), 27},  {String(u"AZ"), 52},
        {String(u"BA"), 53},   {String(u"ZZ"), 702},  {String(u"AAA"), 703}, {String(u"xfd"), 16384},
        {String(u"A$1"), 1},   {String(u""), 0},      {String(), 0},         {String(u"12"), 0},
        // Beyond 32 bits: no column rather than an overflow.
        {String(u"ZZZZZZZZ"), 0},
    };
    for (const auto& [letters, expected] : cases) {
        EXPECT_EQ(XlsxUtils::columnLettersToIndex(letters), expected) << letters;
    }
}

TEST(XlsxUtilsTest, NormaliseZipPathKeepsNamesInsideThePackage) {
    // A ".." removes the segment before it. In "xl/../../etc/passwd" the first one removes xl and
    // the second finds nothing left, so the path is refused, whereas "xl/../a.xml" ends exactly at
    // the root and is kept. Backslashes count as separators, so they must obey the same rule.
    const std::pair<String, String> cases[] = {
        {String(u"xl/worksheets/../worksheets/sheet2.xml"), String(u"xl/worksheets/sheet2.xml")},
        {String(u"/xl//a.xml"), String(u"xl/a.xml")},
        {String(u"xl\\worksheets\\.\\s.xml"), String(u"xl/worksheets/s.xml")},
        {String(u"xl/../a.xml"), String(u"a.xml")},
        {String(), String(u"")},
        // Climbing above the package root is refused.
        {String(u"../a.xml"), String()},
        {String(u"xl/../../etc/passwd"), String()},
        {String(u"xl\\..\\..\\x"), String()},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(XlsxUtils::normaliseZipPath(path), expected) << path;
}

TEST(XlsxRowTest, CellsByColumnNumberOrLetters) {
    XlsxRow row;
    // Added out of order on purpose: the cells come back sorted by column. The second text for
    // column 1 replaces the first, and columns below 1 are ignored, which leaves two cells out of
    // five calls.
    row.addCell(3, String(u"c"));
    row.addCell(1, String(u"a"));
    row.addCell(1, String(u"A"));
    row.addCell(0, String(u"ignored"));
    row.addCell(-4, String(u"ignored"));
    EXPECT_EQ(row.getCells().size(), 2u);
    EXPECT_EQ(row.getCells().begin()->first, 1);
    EXPECT_EQ(row.getCell(1), u"A");
    EXPECT_EQ(row.getCell(String(u"c")), u"c");
    // A column without a cell reads as empty text, so callers need no check before asking.
    EXPECT_EQ(row.getCell(2), u"");
    EXPECT_TRUE(row.hasContent());

    // A copied row must own its cells: adding column 2 to the copy may not show up in the
    // original.
    XlsxRow copy(row);
    copy.addCell(2, String(u"b"));
    EXPECT_EQ(row.getCell(2), u"");

    XlsxRow blank;
    // Whitespace alone does not count as content, though the cell exists. The worksheet reader's
    // dropping of blank rows shows the same rule.
    blank.addCell(1, String(u" \t"));
    EXPECT_FALSE(blank.hasContent());
}

TEST(XlsxSharedStringsTest, GetFromIndex) {
    auto strings = threeStrings();
    EXPECT_EQ(strings->getFromIndex(String(u"2")), u"two");
    // A bad index gives empty text instead of an error. The list holds the first index past the
    // end, a negative one, non-digits, a leading space, which is not trimmed away, and a number
    // too large for 32 bits.
    for (const char16_t* bad : {u"3", u"5", u"-1", u"x", u"", u" 1", u"99999999999"}) {
        EXPECT_EQ(strings->getFromIndex(String(bad)), u"") << String(bad);
    }
    EXPECT_EQ(strings->getFromIndex(String()), u"");
}

TEST(XlsxRelationshipsTest, LookupIgnoresCase) {
    common::XlsxRelationships relationships;
    relationships.add(String(u"rId1"), String(u"t"), String(u"a.xml"));
    relationships.add(String(u"RID1"), String(u"t"), String(u"b.xml"));
    // Two ids that differ just in case are the same id here, and the one added first wins.
    EXPECT_EQ(relationships.getTargetFromId(String(u"rid1")), u"a.xml");
    // An unknown id gives a null target, which a caller can tell from a target that is present but
    // empty.
    EXPECT_TRUE(relationships.getTargetFromId(String(u"rId2")).isNull());
    EXPECT_EQ(relationships.getFromId(String()), nullptr);
}

TEST(XlsxHandlerTest, CellReferencesChooseTheColumn) {
    auto sheet = readWorksheet(R"(<row r="1"><c r="A1"><v>a</v></c><c r="C1"><v>c</v></c></row>)"
                               R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>2</v></c><c r="a1"><v>3</v></c>)"
                               R"(<c r="$D$2"><v>4</v></c><c><v>5</v></c></row>)");
    ASSERT_EQ(sheet->getRows().size(), 2u);
    const XlsxRow& first = sheet->getRows()[0];
    EXPECT_EQ(first.getRowNumber(), 1);
    // Column B has no cell in the XML and none is made for it, so the row holds two cells although
    // its last column is 3.
    EXPECT_EQ(first.getCells().size(), 2u);
    EXPECT_EQ(first.getCell(3), u"c");
    EXPECT_EQ(first.getCell(2), u"");
    // Lower case, "$" signs and a missing reference take the next column of the row.
    const XlsxRow& second = sheet->getRows()[1];
    // "a1" is the third cell of its row, so it lands in column 3. Read as column A it would have
    // replaced the "1" already there.
    EXPECT_EQ(second.getCell(3), u"3");
    EXPECT_EQ(second.getCell(4), u"4");
    EXPECT_EQ(second.getCell(5), u"5");
}

TEST(XlsxHandlerTest, CellTypesAndValues) {
    // The line ends in H7 are written as character references because an XML parser turns literal
    // ones into plain line feeds before the handler could see them.
    auto sheet = readWorksheet(
        R"(<row r="7"><c r="A7" t="b"><v>0</v></c><c r="B7" t="b"><v>1</v></c><c r="C7" t="B"><v> 1</v></c>)"
        R"(<c r="D7" t="s"><v>1</v></c><c r="E7" t="s"><v>5</v></c><c r="F7" t="str"><v>=x</v></c>)"
        R"(<c r="G7" t="inlineStr"><is><r><t>x</t></r><r><t>y</t></r></is></c>)"
        R"(<c r="H7"><v>  a&#13;&#10;b&#13;c  </v></c><c r="I7" t="e"><v>#N/A</v></c>)"
        R"(<c r="J7" t="s"><v>0</v><is><t>inline wins</t></is></c></row>)",
        threeStrings());
    ASSERT_EQ(sheet->getRows().size(), 1u);
    const XlsxRow& row = sheet->getRows()[0];
    EXPECT_EQ(row.getRowNumber(), 7);
    EXPECT_EQ(row.getCell(String(u"A")), u"false");
    EXPECT_EQ(row.getCell(String(u"B")), u"true");
    // The type is matched without regard to case, but the value must be exactly "1" to be true:
    // the leading space in " 1" makes it false.
    EXPECT_EQ(row.getCell(String(u"C")), u"false");
    EXPECT_EQ(row.getCell(String(u"D")), u"one");
    // Index 5 is past the three strings, so the cell reads as empty.
    EXPECT_EQ(row.getCell(String(u"E")), u"");
    EXPECT_EQ(row.getCell(String(u"F")), u"=x");
    EXPECT_EQ(row.getCell(String(u"G")), u"xy");
    // Outer spaces are trimmed and a CR LF pair becomes one line feed, while a lone CR inside the
    // text stays.
    EXPECT_EQ(row.getCell(String(u"H")), u"a\nb\rc");
    EXPECT_EQ(row.getCell(String(u"I")), u"#N/A");
    // Index 0 would have given "zero"; inline text takes precedence even in a cell typed as a
    // shared string.
    EXPECT_EQ(row.getCell(String(u"J")), u"inline wins");
}

TEST(XlsxHandlerTest, BlankRowsAreDroppedAndNamesIgnoreCase) {
    auto sheet = readWorksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>  </t></is></c><c r="B1"><v/></c></row>)"
                               R"(<ROW r="4"><C r="B4"><V>kept</V></C></ROW>)");
    // Row 1 holds just spaces and an empty value, so it is dropped and row 4 moves to position 0.
    // A position in getRows() is therefore not a row number; use getRowNumber() for that.
    ASSERT_EQ(sheet->getRows().size(), 1u);
    EXPECT_EQ(sheet->getRows()[0].getRowNumber(), 4);
    EXPECT_EQ(sheet->getRows()[0].getCell(2), u"kept");
}

TEST(XlsxHandlerTest, SharedStringCellsWithoutTableKeepTheirIndex) {
    // No strings are passed, so the handler has no table and leaves the raw index as the text.
    // With a table, an index out of range gives empty text instead.
    auto sheet = readWorksheet(R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row>)");
    EXPECT_EQ(sheet->getRows()[0].getCell(1), u"2");
    EXPECT_EQ(XlsxHandler::cleanCellValue(String()), u"");
}

TEST(XlsxSharedStringsParserTest, RunsAreJoinedUntrimmed) {
    auto strings = std::make_shared<XlsxSharedStrings>();
    XlsxSharedStringsParser parser;
    parser.setData(strings);
    ASSERT_TRUE(parser.parseString(String::fromUtf8(sharedStrings(
        R"(<si><t xml:space="preserve"> plain </t></si><si><r><t>x</t></r><r><rPr/><t>y</t></r></si>)"
        R"(<si><t>kan</t><rPh><t>ka</t></rPh></si><si/>)"))));
    // The empty item must still take a place, since cells refer to strings by position and a
    // skipped one would shift those after it.
    ASSERT_EQ(strings->size(), 4);
    EXPECT_EQ(strings->get(0), u" plain ");
    EXPECT_EQ(strings->get(1), u"xy");
    // The text inside rPh is joined on as well: "kan" and "ka" give "kanka".
    EXPECT_EQ(strings->get(2), u"kanka");
    EXPECT_EQ(strings->get(3), u"");
}

TEST(XlsxFileParserTest, WorksheetPathFromTargetOrSheetId) {
    struct Case {
        const char16_t* target;
        const char16_t* sheetId;
        String expected;
    };
    // A relative target is placed under xl unless it already starts there, and an empty one falls
    // back to the sheet id. The id goes through the same path check: "/../../../../x" gives
    // xl/worksheets/sheet/../../../../x, where three steps use up the three folders and the fourth
    // leaves the package.
    const Case cases[] = {
        {u"/xl/worksheets/data.xml", u"1", String(u"xl/worksheets/data.xml")},
        {u"worksheets/../sheet9.xml", u"1", String(u"xl/sheet9.xml")},
        {u"xl\\worksheets\\s.xml", u"1", String(u"xl/worksheets/s.xml")},
        {u"", u"4", String(u"xl/worksheets/sheet4.xml")},
        {u"../../outside.xml", u"1", String()},
        {u"", u"/../../../../x", String()},
    };
    for (const Case& c : cases) {
        XlsxSheet sheet(String(u"S"), String(c.sheetId), String(u""));
        sheet.setTarget(String(c.target));
        EXPECT_EQ(XlsxFileParser::getWorksheetPath(sheet), c.expected) << String(c.target);
    }
}

TEST(XlsxFileParserTest, SheetsInWorkbookOrderFromTheirTargets) {
    TemporaryFolder folder;
    writePackage(folder.file("book.xlsx"),
                 {{"xl/workbook.xml", kWorkbookTwoSheets},
                  {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                  {"xl/sharedStrings.xml", sharedStrings("<si><t>shared</t></si>")},
                  {"xl/worksheets/data.xml", worksheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")},
                  {"xl/sheet9.xml", worksheet(R"(<row r="1"><c r="B1"><v>9</v></c></row>)")}});
    XlsxFileParser parser;
    // The message is null before the first parse and compares equal to empty text after a
    // successful one.
    EXPECT_TRUE(parser.getErrorMessage().isNull());
    ASSERT_TRUE(parser.parseFile(folder.file("book.xlsx"))) << parser.getErrorMessage();
    EXPECT_EQ(parser.getErrorMessage(), u"");
    ASSERT_EQ(parser.getSheets()->size(), 2);
    auto first = parser.getFirstSheet();
    EXPECT_EQ(first->getName(), u"Second");
    // The sheet keeps the target as the relationships wrote it, leading slash included; the
    // cleaned path is worked out separately.
    EXPECT_EQ(first->getTarget(), u"/xl/worksheets/data.xml");
    EXPECT_EQ(first->getRows().at(0).getCell(1), u"shared");
    auto second = parser.getSheets()->get(1);
    EXPECT_EQ(second->getRelationshipId(), u"rId3");
    EXPECT_EQ(second->getRows().at(0).getCell(2), u"9");
}

TEST(XlsxFileParserTest, MissingPartsTakeTheDefaults) {
    TemporaryFolder folder;
    writePackage(folder.file("empty.zip"), {{"readme.txt", "no workbook here"}});
    XlsxFileParser parser;
    // A package without a workbook part still parses: it gets one default sheet with id 1, and the
    // absent worksheet just leaves that sheet without rows.
    ASSERT_TRUE(parser.parseFile(folder.file("empty.zip"))) << parser.getErrorMessage();
    ASSERT_EQ(parser.getSheets()->size(), 1);
    EXPECT_EQ(parser.getFirstSheet()->getName(), u"Sheet1");
    EXPECT_EQ(parser.getFirstSheet()->getSheetId(), u"1");
    EXPECT_TRUE(parser.getFirstSheet()->getRows().empty());

    // No relationships: the sheet id names the worksheet. Inline strings need no table.
    writePackage(folder.file("norels.xlsx"),
                 {{"xl/workbook.xml", kWorkbookTwoSheets},
                  {"xl/worksheets/sheet2.xml",
                   worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>two</t></is></c></row>)")}});
    ASSERT_TRUE(parser.parseFile(folder.file("norels.xlsx"))) << parser.getErrorMessage();
    // The same parser is used again, so a count of 2 also shows that the default sheet of the
    // previous parse is gone.
    ASSERT_EQ(parser.getSheets()->size(), 2);
    EXPECT_EQ(parser.getFirstSheet()->getTarget(), u"");
    EXPECT_EQ(parser.getFirstSheet()->getRows().at(0).getCell(1), u"two");
    // This sheet has id 1 and the package holds no sheet1.xml, so it stays listed without rows.
    EXPECT_TRUE(parser.getSheets()->get(1)->getRows().empty());
}

TEST(XlsxFileParserTest, UnreadablePackagesFailWithAMessage) {
    TemporaryFolder folder;
    xlsxtest::writeBytes(folder.path("text.xlsx"), "this is not a ZIP archive");
    xlsxtest::writeBytes(folder.path("empty.xlsx"), "");
    for (const char* name : {"text.xlsx", "empty.xlsx", "missing.xlsx"}) {
        // A new parser for each name, so that a message cannot be left over from the case before.
        XlsxFileParser parser;
        EXPECT_FALSE(parser.parseFile(folder.file(name))) << name;
        EXPECT_FALSE(parser.getErrorMessage().isEmpty()) << name;
        // After a failure the sheet list is still an object that can be asked, and it is empty.
        EXPECT_TRUE(parser.getSheets()->isEmpty());
    }
}

TEST(XlsxFileParserTest, DamagedPartsFailAndKeepWhatWasRead) {
    TemporaryFolder folder;
    struct Case {
        const char* what;
        xlsxtest::Parts parts;
        std::u16string messagePart;
    };
    // Each case pairs a damaged package with text the message must contain, mostly the name of the
    // part at fault. In the last one the worksheet does exist at the package root, but its target
    // counts from xl and climbs one level too far, so it is refused rather than looked up.
    const Case cases[] = {
        {"malformed shared strings",
         {{"xl/sharedStrings.xml", sharedStrings("<si><t>ok</t></si><si><t>broken</si>")}},
         u"xl/sharedStrings.xml"},
        {"malformed worksheet",
         {{"xl/worksheets/sheet1.xml", worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row><row><c>)")}},
         u"xl/worksheets/sheet1.xml"},
        {"malformed workbook", {{"xl/workbook.xml", "<workbook><sheets>"}}, u"xl/workbook.xml"},
        {"shared-string cells without the table",
         {{"xl/worksheets/sheet1.xml", worksheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")}},
         u"xl/sharedStrings.xml"},
        {"worksheet outside the package",
         {{"xl/workbook.xml", R"(<workbook xmlns:r="urn:r"><sheets><sheet name="S" sheetId="1" r:id="a"/></sheets></workbook>)"},
          {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="a" Target="../../evil.xml"/></Relationships>)"},
          {"evil.xml", worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}},
         u"outside the package"},
    };
    for (const Case& c : cases) {
        writePackage(folder.file("damaged.xlsx"), c.parts);
        XlsxFileParser parser;
        EXPECT_FALSE(parser.parseFile(folder.file("damaged.xlsx"))) << c.what;
        EXPECT_NE(parser.getErrorMessage().indexOf(c.messagePart), -1) << c.what << ": " << parser.getErrorMessage();
    }

    // The strings before the damage stay in the model.
    writePackage(folder.file("damaged.xlsx"), cases[0].parts);
    XlsxFileParser parser;
    EXPECT_FALSE(parser.parseFile(folder.file("damaged.xlsx")));
    // The first item was closed before the malformed second one, so it alone is kept.
    ASSERT_EQ(parser.getSharedStrings()->size(), 1);
    EXPECT_EQ(parser.getSharedStrings()->get(0), u"ok");
}

TEST(XlsxFileParserTest, OversizedEntriesAreRefused) {
    TemporaryFolder folder;
    // Deflate packs this run of spaces into a few kilobytes.
    const std::string padding(3 * 1024 * 1024, ' ');
    writePackage(folder.file("big.xlsx"),
                 {{"xl/worksheets/sheet1.xml", worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)" + padding)}});
    XlsxFileParser parser;
    // The limit is 1 MiB against an entry of a little over 3 MiB, which its own header already
    // admits. The message says "more than"; the one from the stream below says "larger than", so
    // the two checks can be told apart.
    parser.getLimits().setMaxEntrySize(1024 * 1024);
    EXPECT_FALSE(parser.parseFile(folder.file("big.xlsx")));
    EXPECT_NE(parser.getErrorMessage().indexOf(u"more than the limit of 1048576 bytes"), -1) << parser.getErrorMessage();

    // The same entry whose headers claim 100 bytes: the stream stops at the limit all the same.
    std::string bytes = xlsxtest::readBytes(folder.path("big.xlsx"));
    // Overwrites a four-byte little-endian size at an offset from the first match of a header
    // signature. The package has a single entry, so the first match is the right one. The ASSERT
    // leaves just the lambda, not the test.
    auto patchSize = [&bytes](const std::string& signature, std::size_t offset) {
        const std::size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        const char claimed[4] = {100, 0, 0, 0};
        bytes.replace(at + offset, 4, claimed, 4);
    };
    // The uncompressed size sits 22 bytes into a ZIP local header and 24 bytes into a central
    // directory record. Both are changed so that they agree with each other.
    patchSize(std::string("PK\x03\x04", 4), 22);
    patchSize(std::string("PK\x01\x02", 4), 24);
    xlsxtest::writeBytes(folder.path("lying.xlsx"), bytes);
    // The parser still carries the 1 MiB limit set above. A claimed 100 bytes passes a check of
    // the header, so the refusal has to come from counting what is decompressed.
    EXPECT_FALSE(parser.parseFile(folder.file("lying.xlsx")));
    EXPECT_NE(parser.getErrorMessage().indexOf(u"larger than the limit of 1048576 bytes"), -1)
        << parser.getErrorMessage();
}

TEST(XlsxFileParserTest, TheNumberOfCellsIsBounded) {
    TemporaryFolder folder;
    std::string rows;
    for (int r = 1; r <= 50; ++r) {
        // The cells have no reference and so take columns 1 and 2. Fifty rows of two make exactly
        // 100 cells.
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>a</v></c><c><v>b</v></c></row>";
    }
    writePackage(folder.file("many.xlsx"), {{"xl/worksheets/sheet1.xml", worksheet(rows)}});
    XlsxFileParser parser;
    parser.getLimits().setMaxItemCount(100);
    ASSERT_TRUE(parser.parseFile(folder.file("many.xlsx"))) << parser.getErrorMessage();
    EXPECT_EQ(parser.getFirstSheet()->getRows().size(), 50u);

    // The limit is inclusive: 100 cells pass at 100 and fail at 99.
    parser.getLimits().setMaxItemCount(99);
    EXPECT_FALSE(parser.parseFile(folder.file("many.xlsx")));
    EXPECT_NE(parser.getErrorMessage().indexOf(u"more than 99 cells"), -1) << parser.getErrorMessage();
}

TEST(XlsxFileParserTest, ReadsAWorkbookSavedByLibreOffice) {
    const auto path = xlsxtest::sourceFile("common/tests/parser/xlsx/data/translations-libreoffice.xlsx");
    XlsxFileParser parser;
    ASSERT_TRUE(parser.parseFile(String::fromUtf8(path.string()))) << parser.getErrorMessage();
    ASSERT_EQ(parser.getSheets()->size(), 1);
    auto sheet = parser.getFirstSheet();
    EXPECT_EQ(sheet->getName(), u"translations");
    EXPECT_EQ(sheet->getRelationshipId(), u"rId2");
    EXPECT_EQ(parser.getSharedStrings()->size(), 18);
    const auto& rows = sheet->getRows();
    // ASSERT rather than EXPECT, because the lines below index rows directly and must not run on a
    // shorter list.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].getCell(1), u"String ID");
    EXPECT_EQ(rows[0].getCell(3), u"fr");
    EXPECT_EQ(rows[2].getCell(3), u"Paramètres");
    EXPECT_EQ(rows[3].getCell(2), u"OK");
    EXPECT_EQ(rows[3].getCell(3), u"OK");
    EXPECT_EQ(rows[4].getCells().size(), 2u); // the empty French cell is not in the file
    EXPECT_EQ(rows[5].getCell(2), u"Café & crème <ok>");
    EXPECT_EQ(rows[5].getCell(3), u"Ça va ? « oui »");
    EXPECT_EQ(rows[6].getCell(2), u"42");
    EXPECT_EQ(rows[7].getCell(String(u"C")), u"Rechercher");
    // Position 7 is row 8, so no blank row was dropped before it.
    EXPECT_EQ(rows[7].getRowNumber(), 8);
}
