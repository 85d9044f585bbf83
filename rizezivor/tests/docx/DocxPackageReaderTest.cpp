// Packages written by python-docx at test time, opened from their ZIP files and read part by
// part: styles to markers, runs to spans (also runs whose on/off properties are switched off),
// tables, footnotes, lists, pictures with their rotations, links, chapters and the caps.
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxPackageReader.h"

#include "common/writer/docx/DocxProps.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using common::String;
using rizezivor::DocxPackageReader;

namespace {

std::string gFolder;

class DocxPackageReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gFolder = ::testing::TempDir() + "docx-fixtures";
        const std::string source = testenv::sourceDir().string();
        const std::string script = source + "/rizezivor/tests/docx/make_fixtures.py";
        const std::string command = "mkdir -p '" + gFolder + "' && /usr/bin/python3 '" + script + "' '" + gFolder + "'";
        sReady = std::system(command.c_str()) == 0;
    }

    void SetUp() override {
        if (!sReady) GTEST_FAIL() << "python3-docx could not write the fixtures (scripts/install-deps installs it)";
    }

    /// The package's elements as SFM lines, one text, "|" between lines.
    static String read(const char* name, DocxPackageReader& reader) {
        auto markers = std::make_shared<rizezivor::Markers>();
        markers->addDefaultUsfmMarkers();
        reader.setMarkers(markers);
        EXPECT_TRUE(reader.read(String::fromUtf8(gFolder + "/" + name))) << reader.getErrorMessage().toUtf8();
        String lines(u"");
        for (const auto& element : *reader.getElements()) {
            if (!lines.isEmpty()) lines += u"|";
            lines += element->getAsString();
        }
        return lines;
    }

    /// Our paragraph texts of a package (each line without its marker: a chapter's number, a
    /// paragraph's text), span markers taken out, without the elements of the given markers and
    /// the first chapter line when the reader made it before the first paragraph.
    static std::vector<std::string> paragraphTexts(const std::string& path, const std::set<std::string>& leftOut,
                                                   bool firstChapterMade) {
        DocxPackageReader reader;
        auto markers = std::make_shared<rizezivor::Markers>();
        markers->addDefaultUsfmMarkers();
        reader.setMarkers(markers);
        EXPECT_TRUE(reader.read(String::fromUtf8(path))) << reader.getErrorMessage().toUtf8();
        const std::regex spans(R"(\\(bdit|bd|it|ul)\*? ?)");
        std::vector<std::string> texts;
        for (const auto& element : *reader.getElements()) {
            if (firstChapterMade && texts.empty() && element->getMarker() == u"c") {
                firstChapterMade = false;
                continue;
            }
            if (leftOut.count(element->getMarker().toUtf8())) continue;
            const std::string line = element->getAsString().trim().toUtf8();
            const std::size_t space = line.find(' ');
            texts.push_back(std::regex_replace(space == std::string::npos ? "" : line.substr(space + 1), spans, ""));
        }
        return texts;
    }

    /// pandoc's plain text of a package as paragraphs; nullopt when pandoc failed.
    static std::optional<std::vector<std::string>> pandocParagraphs(const std::string& path) {
        FILE* pipe = popen(("pandoc -f docx -t plain --wrap=none '" + path + "'").c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        if (pclose(pipe) != 0) return std::nullopt;
        std::vector<std::string> paragraphs;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = std::min(text.find("\n\n", start), text.size());
            std::string paragraph = text.substr(start, end - start);
            while (!paragraph.empty() && paragraph.back() == '\n') paragraph.pop_back();
            if (!paragraph.empty()) paragraphs.push_back(paragraph);
            start = end + 2;
        }
        return paragraphs;
    }

    static bool hasCommand(const char* name) {
        return std::system(("command -v " + std::string(name) + " > /dev/null 2>&1").c_str()) == 0;
    }

    static inline bool sReady = false;
};

/// Fixtures whose paragraphs pandoc's plain text shows one for one, with the markers of ours that
/// stand for no paragraph there: the blank line of an empty paragraph, an ordered list's start.
struct PlainCase {
    const char* fixture;
    std::set<std::string> leftOut;
    bool firstChapterMade;
};
const PlainCase kPlainCases[] = {
    {"runs.docx", {"b"}, true}, {"chapters.docx", {}, false}, {"lists.docx", {"zon1"}, true}};

TEST_F(DocxPackageReaderTest, RunsBecomeSpansAndSwitchedOffPropertiesMakeNone) {
    DocxPackageReader reader;
    EXPECT_EQ(read("runs.docx", reader),
              u"\\c 1|\\s1 Opening|\\m plain \\bd bold\\bd*\\it italic\\it*\\bdit both\\bdit*\\ul under\\ul*notboldnotunder"
              u"|\\b|\\pc middle|\\m typed \\v 3 backslash");
    EXPECT_EQ(reader.getProps()->getTitle(), u"Runs & more");
    EXPECT_EQ(reader.getDocumentParser().getBookType(), rizezivor::BookType::DEFAULT);
}

TEST_F(DocxPackageReaderTest, TableRowGathersItsCellsAndSkipsAnEmptyOne) {
    DocxPackageReader reader;
    EXPECT_EQ(read("table.docx", reader), u"\\c 1|\\tr \\tc1 onetwo\\tc2 three");
}

TEST_F(DocxPackageReaderTest, PictureKeepsItsNegativeRotationAndLinksAreAllowlisted) {
    DocxPackageReader reader;
    EXPECT_EQ(read("links.docx", reader), u"\\c 1|\\m see [site](https://example.org/a)bad|\\m \\fig image1.png \\fig*|\\video Film");
    const auto& transforms = reader.getDocumentParser().getImageTransforms();
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0].getFilename(), u"image1.png");
    EXPECT_DOUBLE_EQ(transforms[0].getRotation(), -90.0);
    EXPECT_TRUE(reader.getDocumentParser().hasVideo());
}

TEST_F(DocxPackageReaderTest, OrderedListStartsOnceAndOverrideLevelsAreLeftAside) {
    DocxPackageReader reader;
    EXPECT_EQ(read("lists.docx", reader), u"\\c 1|\\zon1 3|\\zoli1 first|\\zoli1 second");
}

TEST_F(DocxPackageReaderTest, ChapterNumberAfterPageBreakGivesOneNumber) {
    DocxPackageReader reader;
    EXPECT_EQ(read("chapters.docx", reader), u"\\c 1|\\m In the beginning|\\c 5|\\m Later");
}

TEST_F(DocxPackageReaderTest, FootnoteReferenceCarriesTheFirstParagraph) {
    DocxPackageReader reader;
    EXPECT_EQ(read("notes.docx", reader), u"\\c 1|\\m text\\f + \\ft First part.\\f*");
    ASSERT_TRUE(reader.getFootnotes()->getFromId(u"1"));
    EXPECT_EQ(reader.getFootnotes()->getFromId(u"1")->getElements().size(), 2);
}

TEST_F(DocxPackageReaderTest, EmptyDocumentIsAnOrdinaryBookWithoutElements) {
    DocxPackageReader reader;
    EXPECT_EQ(read("empty.docx", reader), u"");
    EXPECT_EQ(reader.getDocumentParser().getBookType(), rizezivor::BookType::DEFAULT);
}

TEST_F(DocxPackageReaderTest, ParagraphTextsEqualPandocsPlainText) {
    if (!hasCommand("pandoc")) GTEST_SKIP() << "needs pandoc (scripts/install-deps)";
    for (const auto& c : kPlainCases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = gFolder + "/" + c.fixture;
        const auto plain = pandocParagraphs(path);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(paragraphTexts(path, c.leftOut, c.firstChapterMade), *plain);
    }
}

// LibreOffice, a second independent producer, writes the same documents again as DOCX from its
// own model; our reader and pandoc read its files alike.
TEST_F(DocxPackageReaderTest, LibreOfficeRewrittenPackagesReadAsPandocReadsThem) {
    if (!hasCommand("soffice")) GTEST_SKIP() << "needs LibreOffice (Debian libreoffice-writer-nogui), not installed";
    if (!hasCommand("pandoc")) GTEST_SKIP() << "needs pandoc (scripts/install-deps)";
    const std::string out = gFolder + "/libreoffice";
    // A profile of its own: a user's running instance or settings never take part.
    const std::string command = "mkdir -p '" + out + "' && cd '" + gFolder + "' && soffice --headless --norestore " +
                                "'-env:UserInstallation=file://" + out + "/profile' --convert-to docx:'MS Word 2007 XML' " +
                                "--outdir '" + out + "' runs.docx chapters.docx lists.docx notes.docx table.docx > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "LibreOffice could not convert the fixtures";
    for (const auto& c : kPlainCases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = out + "/" + c.fixture;
        const auto plain = pandocParagraphs(path);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(paragraphTexts(path, c.leftOut, c.firstChapterMade), *plain);
    }
    // The footnote and the table keep their texts through LibreOffice's writer.
    DocxPackageReader notes;
    EXPECT_NE(read("libreoffice/notes.docx", notes).indexOf(u"First part."), -1);
    DocxPackageReader table;
    const String cells = read("libreoffice/table.docx", table);
    EXPECT_NE(cells.indexOf(u"\\tr "), -1) << cells.toUtf8();
    EXPECT_NE(cells.indexOf(u"three"), -1) << cells.toUtf8();
}

TEST_F(DocxPackageReaderTest, OversizedPartAndMissingFileFailWithClearErrors) {
    DocxPackageReader bomb;
    EXPECT_FALSE(bomb.read(String::fromUtf8(gFolder + "/bomb.docx")));
    EXPECT_NE(bomb.getErrorMessage().indexOf(u"word/document.xml"), -1) << bomb.getErrorMessage().toUtf8();
    // Headers that claim less than the part holds: the part is read in one piece of their size,
    // and reading still stops at the limit.
    DocxPackageReader lying;
    EXPECT_FALSE(lying.read(String::fromUtf8(gFolder + "/lying-bomb.docx")));
    EXPECT_NE(lying.getErrorMessage().indexOf(u"word/document.xml is larger than the limit of 67108864 bytes"), -1)
        << lying.getErrorMessage().toUtf8();
    DocxPackageReader missing;
    EXPECT_FALSE(missing.read(String::fromUtf8(gFolder + "/none.docx")));
    EXPECT_FALSE(missing.getErrorMessage().isEmpty());
}

} // namespace
