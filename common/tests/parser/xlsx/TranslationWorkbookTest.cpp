/*
 * Writes translation tables to XLSX workbooks, reads workbooks back into tables and checks both
 * directions, separately and as a round trip. In a workbook the first row names the languages from
 * column B on, and each later row has an id in column A and its texts beside it. Reading merges
 * into the table it is given, and a workbook that cannot be read leaves that table as it was.
 * Written files are also read by openpyxl, where installed, so that the writer is not judged by
 * the project's own reader alone. Files made by the tests go into a TemporaryFolder per test.
 */
#include "common/tests/parser/xlsx/XlsxTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/parser/xlsx/TranslationMappingsXlsxReader.h"
#include "common/parser/xlsx/TranslationMappingsXlsxWriter.h"
#include "common/parser/xlsx/XlsxFileParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

using common::String;
using common::StringList;
using common::TranslationMappings;
using common::TranslationMappingsXlsxReader;
using common::TranslationMappingsXlsxWriter;
using xlsxtest::TemporaryFolder;
using xlsxtest::worksheet;
using xlsxtest::writePackage;

namespace {

using Writer = TranslationMappingsXlsxWriter;
using Reader = TranslationMappingsXlsxReader;

/// en and fr, one French text missing.
void fillEnglishAndFrench(TranslationMappings& mappings) {
    // The order of these calls matters to the tests: languages become columns B and C, and ids
    // become rows 2 and 3.
    mappings.addLanguage(String(u"en"), String(u"English"));
    mappings.addLanguage(String(u"fr"), String(u"Français"));
    mappings.addOrModifyTranslation(String(u"en"), String(u"Menu_Search"), String(u"Search"));
    mappings.addOrModifyTranslation(String(u"fr"), String(u"Menu_Search"), String(u"Rechercher"));
    mappings.addOrModifyTranslation(String(u"en"), String(u"Menu_About"), String(u"About"));
}

/// A workbook whose only worksheet has the given rows.
String writeSheet(const TemporaryFolder& folder, const std::string& rows) {
    // The name is the same for each call, so with one folder a sheet has to be read before the
    // next is written.
    const String path = folder.file("sheet.xlsx");
    writePackage(path, {{"xl/worksheets/sheet1.xml", worksheet(rows)}});
    return path;
}

// The text goes into the XML as it is, so callers must pass text that needs no escaping.
std::string inlineCell(const std::string& reference, const std::string& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

/// The python interpreter that has openpyxl, or "" when none has it.
std::string pythonWithOpenpyxl() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string command = std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1";
        // The import runs in a shell with its output discarded. The exit status is 0 when both the
        // interpreter and the module are found, so the first candidate that works is returned.
        if (std::system(command.c_str()) == 0) return python;
    }
    return "";
}

/// Every non-empty cell of the first sheet as openpyxl reads it: coordinate to text.
std::map<std::string, String> readWithOpenpyxl(const std::string& python, const std::filesystem::path& path,
                                               std::string& title) {
    // The shell receives the script in double quotes, so the Python code uses single quotes
    // throughout. Texts are printed as hex, which keeps each cell on one line even when its text
    // has spaces, line breaks or characters outside ASCII.
    const std::string script =
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print('title', ws.title.encode('utf-8').hex())\n"
        "for row in ws.iter_rows():\n"
        "    for c in row:\n"
        "        if c.value is not None: print(c.coordinate, str(c.value).encode('utf-8').hex())\n";
    // Error output is joined to the normal output, so a failed run shows its Python traceback in
    // the message of the status check.
    const std::string command = python + " -c \"" + script + "\" '" + path.string() + "' 2>&1";
    std::map<std::string, String> cells;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return cells;
    std::string output;
    // The output is read to its end before pclose, which then waits for the process and returns
    // its status.
    char chunk[4096];
    while (std::size_t count = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, count);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    // Two digits make one byte and the bytes are decoded as UTF-8 at the end, since a character
    // can span several: c3a9 becomes C3 A9, which is é.
    auto fromHex = [](const std::string& hex) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        return String::fromUtf8(bytes);
    };
    // Lines are "title HEX" and "COORDINATE HEX"; warnings that openpyxl prints are passed over.
    std::istringstream lines(output);
    std::string key;
    std::string hex;
    std::string rest;
    while (lines >> key) {
        std::getline(lines, rest);
        std::istringstream fields(rest);
        // An empty cell prints its coordinate and no digits. The extraction below then fails
        // without touching hex, so without this line the cell would take over the text of the one
        // before.
        hex.clear();
        fields >> hex;
        // A warning line is dropped here if its second word is not hex. One without a second word
        // passes as empty text, but its first word must still look like a coordinate in capitals
        // and digits.
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        if (key == "title") {
            title = fromHex(hex).toUtf8();
        } else if (key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos) {
            cells[key] = fromHex(hex);
        }
    }
    return cells;
}

} // namespace

TEST(TranslationWorkbookWriterTest, ColumnLettersAndCells) {
    // Letters count like digits from 1 to 26 with no zero, so Z is followed by AA. ZZ is 26 * 26 +
    // 26 = 702, and XFD is 24 * 676 + 6 * 26 + 4 = 16384. Columns below 1 have no letters.
    const std::pair<int32_t, const char16_t*> cases[] = {{1, u"A"},    {26, u"Z"},   {27, u"AA"}, {52, u"AZ"},
                                                         {53, u"BA"},  {702, u"ZZ"}, {703, u"AAA"},
                                                         {16384, u"XFD"}, {0, u""},  {-3, u""}};
    for (const auto& [column, letters] : cases) EXPECT_EQ(Writer::columnLetter(column), letters) << column;

    String buffer(u"");
    // The row comes before the column: column 29 is 26 + 3, which gives AC, and row 5 completes
    // the reference AC5.
    Writer::appendCell(buffer, 5, 29, String(u"x"));
    EXPECT_EQ(buffer, u"<c r=\"AC5\" t=\"inlineStr\"><is><t>x</t></is></c>");
}

TEST(TranslationWorkbookWriterTest, XmlEscape) {
    const std::pair<String, const char16_t*> cases[] = {
        {String(u"a & b <c> \"d\" 'e'"), u"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;"},
        {String(u"&amp;"), u"&amp;amp;"},
        {String(u"tab\tline\ncr\r"), u"tab\tline\ncr\r"},
        // Characters that XML 1.0 cannot hold are left out.
        {String(u"a\u0001b\u001Fc\u000Bd\uFFFEe\uFFFF"), u"abcde"},
        {String(std::u16string(u"nul\0!", 5)), u"nul!"},
        {String(u"é 中 😀"), u"é 中 😀"},
        {String(u""), u""},
        {String(), u""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Writer::xmlEscape(text), expected) << text;
}

TEST(TranslationWorkbookWriterTest, SheetHasOneCellPerColumn) {
    TranslationMappings mappings;
    fillEnglishAndFrench(mappings);
    const StringList codes = mappings.getLanguageCodes();
    // The codes passed to getSheetXml set the columns, so their order is settled before the cell
    // references are checked.
    ASSERT_EQ(codes, (StringList{String(u"en"), String(u"fr")}));
    const std::string xml = Writer::getSheetXml(mappings, codes);
    EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet )", 0), 0u);
    EXPECT_NE(xml.find(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>String ID</t></is></c>)"
                       R"(<c r="B1" t="inlineStr"><is><t>en</t></is></c><c r="C1" t="inlineStr"><is><t>fr</t></is></c></row>)"),
              std::string::npos);
    // Menu_About has no French text, yet C3 is written with an empty text, so each row has a cell
    // for every language.
    EXPECT_NE(xml.find(R"(<row r="3"><c r="A3" t="inlineStr"><is><t>Menu_About</t></is></c>)"
                       R"(<c r="B3" t="inlineStr"><is><t>About</t></is></c><c r="C3" t="inlineStr"><is><t></t></is></c></row>)"),
              std::string::npos);
    EXPECT_EQ(xml.find('\n'), std::string::npos);
}

TEST(TranslationWorkbookTest, RoundTripMergesIntoTheTarget) {
    TemporaryFolder folder;
    TranslationMappings source;
    fillEnglishAndFrench(source);
    // The outer spaces are there to be trimmed by the reader, while the markup characters must
    // come back unchanged.
    source.addOrModifyTranslation(String(u"en"), String(u"Quotes"), String(u"  & < > \" ' 中文  "));
    source.addOrModifyTranslation(String(u"de"), String(u"Quotes"), String(u"Anführungszeichen"));
    source.addOrModifyTranslation(String(u"en"), String(u"Blank"), String(u"   "));
    source.add(String(u"NoText"));
    // The reader treats an id of spaces as no id, so this row must not appear in the target.
    source.addOrModifyTranslation(String(u"en"), String(u" "), String(u"id is blank"));
    const String path = folder.file("translations.xlsx");
    ASSERT_TRUE(Writer::writeToFile(source, path));

    TranslationMappings target;
    // The target already has a French name, a French text that the workbook lacks, and a language
    // that the workbook does not know. All three have to survive the merge.
    target.addLanguage(String(u"fr"), String(u"French"));
    target.addOrModifyTranslation(String(u"fr"), String(u"Menu_About"), String(u"À propos"));
    target.addOrModifyTranslation(String(u"es"), String(u"Menu_Search"), String(u"Buscar"));
    ASSERT_TRUE(Reader::readFromFile(target, path));

    EXPECT_EQ(target.getTranslatedString(String(u"Menu_Search"), String(u"fr")), u"Rechercher");
    EXPECT_EQ(target.getTranslatedString(String(u"Menu_Search"), String(u"es")), u"Buscar");
    // The workbook has an empty cell here, and an empty cell does not erase an existing text.
    EXPECT_EQ(target.getTranslatedString(String(u"Menu_About"), String(u"fr")), u"À propos");
    EXPECT_EQ(target.getTranslatedString(String(u"Quotes"), String(u"en")), u"& < > \" ' 中文");
    EXPECT_EQ(target.getTranslatedString(String(u"Quotes"), String(u"de")), u"Anführungszeichen");
    // The id was written, but its one text is blank after trimming, so no entry is created. NoText
    // ends the same way with no text at all.
    EXPECT_EQ(target.getMapping(String(u"Blank")), nullptr);
    EXPECT_EQ(target.getMapping(String(u"NoText")), nullptr);
    EXPECT_EQ(target.getMapping(String(u" ")), nullptr);
    // Known languages keep their names; new ones are named by their code.
    EXPECT_EQ(target.getLanguages().getString(String(u"fr")), u"French");
    EXPECT_EQ(target.getLanguages().getString(String(u"en")), u"en");
    EXPECT_EQ(target.getLanguages().getString(String(u"de")), u"de");

    // The package is the six parts, each deflated, read back by the workbook reader.
    common::XlsxFileParser parser;
    ASSERT_TRUE(parser.parseFile(path)) << parser.getErrorMessage();
    EXPECT_EQ(parser.getFirstSheet()->getName(), u"Translations");
    // The writer puts texts inline in the cells, which leaves no shared strings to read.
    EXPECT_TRUE(parser.getSharedStrings()->isEmpty());
}

TEST(TranslationWorkbookTest, ControlCharactersKeepTheWorkbookReadable) {
    TemporaryFolder folder;
    TranslationMappings mappings;
    mappings.addOrModifyTranslation(String(u"en"), String(u"Bell"), String(u"ring\u0007 the\u001B bell"));
    mappings.addOrModifyTranslation(String(u"en"), String(u"Lines"), String(u"one\ntwo"));
    const String path = folder.file("control.xlsx");
    ASSERT_TRUE(Writer::writeToFile(mappings, path));

    TranslationMappings target;
    ASSERT_TRUE(Reader::readFromFile(target, path));
    // Both control characters are left out on writing and nothing takes their place; the spaces
    // next to them are ordinary text and stay.
    EXPECT_EQ(target.getTranslatedString(String(u"Bell"), String(u"en")), u"ring the bell");
    // A line feed is allowed in XML and stands inside the text, so trimming does not reach it.
    EXPECT_EQ(target.getTranslatedString(String(u"Lines"), String(u"en")), u"one\ntwo");
}

TEST(TranslationWorkbookTest, OpenpyxlReadsTheWrittenWorkbook) {
    const std::string python = pythonWithOpenpyxl();
    // Skipping keeps a machine without openpyxl from reporting a failure of the writer.
    if (python.empty()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    TemporaryFolder folder;
    TranslationMappings mappings;
    fillEnglishAndFrench(mappings);
    mappings.addOrModifyTranslation(String(u"fr"), String(u"Escapes"), String(u"« & < > \" ' » 😀"));
    mappings.addOrModifyTranslation(String(u"en"), String(u"Control"), String(u"a\u0001b\u0008c\u001Fd"));
    ASSERT_TRUE(Writer::writeToFile(mappings, folder.file("book.xlsx")));

    std::string title;
    const auto cells = readWithOpenpyxl(python, folder.path("book.xlsx"), title);
    EXPECT_EQ(title, "Translations");
    // Rows follow the order in which the ids were added. Cells with an empty text are listed too,
    // because openpyxl returns "" for them and the script leaves out None alone.
    const std::map<std::string, String> expected = {
        {"A1", String(u"String ID")}, {"B1", String(u"en")},          {"C1", String(u"fr")},
        {"A2", String(u"Menu_Search")}, {"B2", String(u"Search")},    {"C2", String(u"Rechercher")},
        {"A3", String(u"Menu_About")},  {"B3", String(u"About")},     {"C3", String(u"")},
        {"A4", String(u"Escapes")},     {"B4", String(u"")},          {"C4", String(u"« & < > \" ' » 😀")},
        {"A5", String(u"Control")},     {"B5", String(u"abcd")},      {"C5", String(u"")},
    };
    EXPECT_EQ(cells, expected);
}

TEST(TranslationWorkbookTest, ReadsTheLibreOfficeWorkbook) {
    const auto path = xlsxtest::sourceFile("common/tests/parser/xlsx/data/translations-libreoffice.xlsx");
    TranslationMappings mappings;
    ASSERT_TRUE(Reader::readFromFile(mappings, String::fromUtf8(path.string())));
    EXPECT_EQ(mappings.getLanguageCodes(), (StringList{String(u"en"), String(u"fr")}));
    EXPECT_EQ(mappings.size(), 7);
    EXPECT_EQ(mappings.getTranslatedString(String(u"Menu_Settings"), String(u"fr")), u"Paramètres");
    EXPECT_EQ(mappings.getTranslatedString(String(u"Greeting"), String(u"en")), u"Café & crème <ok>");
    EXPECT_EQ(mappings.getTranslatedString(String(u"Button_Cancel"), String(u"en")), u"Cancel");
    // The reader stores no empty text for a missing translation, so the lookup gives null.
    EXPECT_TRUE(mappings.getTranslatedString(String(u"Button_Cancel"), String(u"fr")).isNull());
    EXPECT_EQ(mappings.getTranslatedString(String(u"Count"), String(u"fr")), u"42");
    EXPECT_EQ(mappings.getTranslatedString(String(u"Repeat"), String(u"fr")), u"Rechercher");
}

TEST(TranslationWorkbookReaderTest, HeaderAndRowRules) {
    TemporaryFolder folder;
    struct Case {
        const char* what;
        std::string rows;
        StringList codes;
        int mappings;
    };
    // The first row present is the header, whatever its number, and A1 may be absent. Languages
    // end at the first gap: with B1 and D1 filled and C1 missing, fr and its text "un" are
    // ignored. The code " en " is trimmed, and a header without further rows still adds its
    // languages.
    const Case cases[] = {
        {"header on row 3",
         "<row r=\"3\">" + inlineCell("A3", "ids") + inlineCell("B3", "en") + "</row><row r=\"4\">" +
             inlineCell("A4", "One") + inlineCell("B4", "one") + "</row>",
         {String(u"en")}, 1},
        {"gap in the header",
         "<row r=\"1\">" + inlineCell("B1", "en") + inlineCell("D1", "fr") + "</row><row r=\"2\">" +
             inlineCell("A2", "One") + inlineCell("B2", "one") + inlineCell("D2", "un") + "</row>",
         {String(u"en")}, 1},
        {"blank id", "<row r=\"1\">" + inlineCell("B1", " en ") + "</row><row r=\"2\">" + inlineCell("A2", "   ") +
             inlineCell("B2", "orphan") + "</row>",
         {String(u"en")}, 0},
        {"header only", "<row r=\"1\">" + inlineCell("A1", "String ID") + inlineCell("B1", "en") +
             inlineCell("C1", "sw") + "</row>",
         {String(u"en"), String(u"sw")}, 0},
        {"no rows", "", {}, 0},
    };
    for (const Case& c : cases) {
        TranslationMappings mappings;
        // An empty sheet counts as a successful read that adds nothing.
        ASSERT_TRUE(Reader::readFromFile(mappings, writeSheet(folder, c.rows))) << c.what;
        EXPECT_EQ(mappings.getLanguageCodes(), c.codes) << c.what;
        EXPECT_EQ(mappings.size(), c.mappings) << c.what;
    }
}

TEST(TranslationWorkbookReaderTest, UnreadableWorkbooksChangeNothing) {
    TemporaryFolder folder;
    xlsxtest::writeBytes(folder.path("text.xlsx"), "not a workbook");
    // The first two rows are complete and would replace "kept" with "text" if they were applied
    // while reading. The unclosed row after them makes the XML fail, so the check below shows that
    // nothing is applied before the whole sheet has been read.
    writePackage(folder.file("broken.xlsx"),
                 {{"xl/worksheets/sheet1.xml",
                   worksheet("<row r=\"1\">" + inlineCell("B1", "en") + "</row><row r=\"2\">" +
                             inlineCell("A2", "Id") + inlineCell("B2", "text") + "</row><row>")}});
    // The last name was not created in the folder and stands for a file that does not exist.
    for (const char* name : {"text.xlsx", "broken.xlsx", "missing.xlsx"}) {
        TranslationMappings mappings;
        mappings.addOrModifyTranslation(String(u"en"), String(u"Id"), String(u"kept"));
        EXPECT_FALSE(Reader::readFromFile(mappings, folder.file(name))) << name;
        EXPECT_EQ(mappings.getLanguageCodes(), StringList{String(u"en")});
        EXPECT_EQ(mappings.getTranslatedString(String(u"Id"), String(u"en")), u"kept");
    }
}

TEST(TranslationWorkbookWriterTest, AFailedWriteReportsFalseAndLeavesNoFile) {
    TemporaryFolder folder;
    TranslationMappings mappings;
    fillEnglishAndFrench(mappings);
    // A directory with the target name makes the write fail. The second attempt fails because its
    // parent folder does not exist.
    std::filesystem::create_directory(folder.path("taken.xlsx"));
    EXPECT_FALSE(Writer::writeToFile(mappings, folder.file("taken.xlsx")));
    EXPECT_FALSE(Writer::writeToFile(mappings, folder.file("missing/book.xlsx")));
    // The directory is still there and is the sole entry, so neither attempt left a partial file
    // or created the missing folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken.xlsx"});
}
