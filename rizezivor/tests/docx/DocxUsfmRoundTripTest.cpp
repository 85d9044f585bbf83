// A WEB book written as DOCX by python-docx (one paragraph style per marker) reads back as the
// book's own marker lines. The differences, all the reader's conventions: the document's first
// paragraph (the title, before "\c 1") opens chapter 1, so "\c 1" stands before the title as well;
// a paragraph marker without text ("\p") becomes a blank line "\b"; the header lines (\id, \h,
// \toc) are not written into the document.
#include "rizezivor/parser/docx/DocxPackageReader.h"

#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using common::String;

namespace {

std::filesystem::path dataFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    if (const auto source = testenv::sourceDirIfSet()) candidates.push_back(*source / ".." / ".." / "shared" / "data");
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        if (std::filesystem::is_directory(dir / "web-usfm")) return dir;
    }
    return {};
}

/// What a producer makes of a marker line besides its text.
struct Producer {
    bool emptyMarkersKept;  // a marker without text is an empty paragraph (else no paragraph at all)
    bool spacesCollapsed;   // runs of spaces become one space (Markdown's reading of text)
};

/// The book's marker lines with their continuation lines joined, trimmed, as the reader should give
/// them. A line opening with a closing marker ("\f*", "\wj*") continues its paragraph; a marker
/// without text is a blank line or nothing; a marker the configuration does not know is the custom
/// paragraph style of its upper-case name.
std::vector<std::string> expectedLines(const std::filesystem::path& usfm, const rizezivor::Markers& markers,
                                       Producer producer = {true, false}) {
    std::vector<std::string> lines{"\\c 1"};
    std::ifstream input(usfm);
    std::string line;
    const std::regex header(R"(\\(id|ide|h|toc1|toc2|toc3)( .*)?)");
    const std::regex closing(R"(\\[a-z0-9]+\*.*)");
    const std::regex spaces(" {2,}");
    bool skipping = false;
    while (std::getline(input, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        if (line[0] != '\\' || std::regex_match(line, closing)) {
            if (!skipping) lines.back() += " " + line;
            continue;
        }
        skipping = std::regex_match(line, header);
        if (skipping) continue;
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        if (!markers.getFromName(String::fromUtf8(name))) {
            std::string upper = name;
            for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            line = "\\p_" + upper + (space == std::string::npos ? "" : line.substr(space));
        }
        if (space != std::string::npos) {
            lines.push_back(line);
        } else if (producer.emptyMarkersKept) {
            lines.push_back("\\b");
        }
    }
    if (producer.spacesCollapsed) {
        for (auto& each : lines) each = std::regex_replace(each, spaces, " ");
    }
    return lines;
}

TEST(DocxUsfmRoundTripTest, JudeReadsBackAsItsMarkerLines) {
    const auto data = dataFolder();
    if (data.empty()) GTEST_SKIP() << "needs web-usfm";
    const auto usfm = data / "web-usfm" / "95-JUDeng-web.usfm";
    const std::string docx = ::testing::TempDir() + "jude.docx";
    const std::string source = testenv::sourceDir().string();
    const std::string command = "/usr/bin/python3 '" + source + "/bench/usfm_to_docx.py' '" + usfm.string() +
                                "' '" + docx + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-docx could not write the book";
    rizezivor::DocxPackageReader reader;
    auto markers = std::make_shared<rizezivor::Markers>();
    markers->addDefaultUsfmMarkers();
    reader.setMarkers(markers);
    ASSERT_TRUE(reader.read(String::fromUtf8(docx))) << reader.getErrorMessage().toUtf8();
    std::vector<std::string> read;
    for (const auto& element : *reader.getElements()) read.push_back(element->getAsString().trim().toUtf8());
    EXPECT_EQ(read, expectedLines(usfm, *markers));
}

/// "" when the lists are equal, else their sizes and the first place where they differ.
std::string firstDifference(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    std::size_t i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i]) ++i;
    if (i == ours.size() && i == theirs.size()) return "";
    auto at = [i](const std::vector<std::string>& lines) { return i < lines.size() ? "\"" + lines[i] + "\"" : "(end)"; };
    return std::to_string(ours.size()) + " against " + std::to_string(theirs.size()) + " lines; line " + std::to_string(i) +
           ": ours " + at(ours) + ", expected " + at(theirs);
}

/// The standard output of a command, or nullopt when it failed.
std::optional<std::string> commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[8192];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

/// The paragraphs of pandoc's plain text (paragraphs are separated by blank lines, never wrapped).
std::vector<std::string> plainParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        while (!paragraph.empty() && paragraph.back() == '\n') paragraph.pop_back();
        if (!paragraph.empty()) paragraphs.push_back(paragraph);
        start = end + 2;
    }
    return paragraphs;
}

// pandoc, a producer independent of ours, makes the DOCX from Markdown with one custom-style div
// per marker line. Differences from the book, all the producer's: a marker without text is an
// empty div, of which pandoc writes no paragraph, so the blank line is missing; Markdown reads a
// run of spaces as one; the header lines are not in the document. pandoc's own plain text of the file gives each paragraph's text as our
// reader does. A few books cover notes, poetry, lists and headings; KAV_DOCX_ALL_BOOKS=1 runs the
// whole canon.
TEST(DocxUsfmRoundTripTest, PandocMadeBooksReadBackAsTheirMarkerLinesAndPandocsPlainText) {
    const auto data = dataFolder();
    if (data.empty()) GTEST_SKIP() << "needs web-usfm";
    if (std::system("pandoc --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "needs pandoc (scripts/install-deps)";
    const std::string script = testenv::sourceDir().string() + "/rizezivor/tests/docx/usfm_to_pandoc_docx.py";
    std::vector<std::filesystem::path> books;
    const bool all = std::getenv("KAV_DOCX_ALL_BOOKS") != nullptr;
    for (const auto& entry : std::filesystem::directory_iterator(data / "web-usfm")) {
        const std::string name = entry.path().filename().string();
        const int number = std::atoi(name.substr(0, name.find('-')).c_str());
        // The 66 books: 02 to 40 and 70 to 96 in the files' numbering.
        const bool canon = (number >= 2 && number <= 40) || (number >= 70 && number <= 96);
        const bool chosen = name.find("RUT") != std::string::npos || name.find("JUD") != std::string::npos ||
                            name.find("PHM") != std::string::npos || name.find("LAM") != std::string::npos;
        if (canon && (all || chosen)) books.push_back(entry.path());
    }
    ASSERT_EQ(books.size(), all ? 66u : 4u);
    auto markers = std::make_shared<rizezivor::Markers>();
    markers->addDefaultUsfmMarkers();
    for (const auto& usfm : books) {
        SCOPED_TRACE(usfm.filename().string());
        const std::string docx = ::testing::TempDir() + usfm.stem().string() + ".docx";
        ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + usfm.string() + "' '" + docx + "'").c_str()), 0)
            << "pandoc could not write the book";
        rizezivor::DocxPackageReader reader;
        reader.setMarkers(markers);
        ASSERT_TRUE(reader.read(String::fromUtf8(docx))) << reader.getErrorMessage().toUtf8();
        std::vector<std::string> read, texts;
        for (const auto& element : *reader.getElements()) {
            read.push_back(element->getAsString().trim().toUtf8());
            // The line without its marker: a chapter's number, a paragraph's text.
            const std::string line = read.back();
            const std::size_t space = line.find(' ');
            texts.push_back(space == std::string::npos ? "" : line.substr(space + 1));
        }
        EXPECT_EQ(firstDifference(read, expectedLines(usfm, *markers, {false, true})), "");
        const auto plain = commandOutput("pandoc -f docx -t plain --wrap=none '" + docx + "'");
        ASSERT_TRUE(plain.has_value());
        // Our first line is the "\c 1" opened before the title, which is no paragraph of the file.
        texts.erase(texts.begin());
        EXPECT_EQ(firstDifference(texts, plainParagraphs(*plain)), "");
        std::filesystem::remove(docx);
    }
}

} // namespace
