// A WEB book written as DOCX by python-docx (one paragraph style per marker) reads back as the
// book's own marker lines. The differences, all the reader's conventions: the document's first
// paragraph (the title, before "\c 1") opens chapter 1, so "\c 1" stands before the title as well;
// a paragraph marker without text ("\p") becomes a blank line "\b"; the header lines (\id, \h,
// \toc) are not written into the document.
#include "rizezivor/parser/docx/DocxPackageReader.h"

#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using common::String;

namespace {

std::filesystem::path dataFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    if (const char* source = std::getenv("KAV_SOURCE_DIR")) candidates.push_back(std::filesystem::path(source) / ".." / ".." / "shared" / "data");
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        if (std::filesystem::is_directory(dir / "web-usfm")) return dir;
    }
    return {};
}

/// The book's marker lines with their continuation lines joined, trimmed, as the reader should give them.
std::vector<std::string> expectedLines(const std::filesystem::path& usfm) {
    std::vector<std::string> lines{"\\c 1"};
    std::ifstream input(usfm);
    std::string line;
    const std::regex header(R"(\\(id|ide|h|toc1|toc2|toc3)( .*)?)");
    bool skipping = false;
    while (std::getline(input, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        if (line[0] != '\\') {
            if (!skipping) lines.back() += " " + line;
            continue;
        }
        skipping = std::regex_match(line, header);
        if (skipping) continue;
        lines.push_back(line.find(' ') == std::string::npos ? "\\b" : line);
    }
    return lines;
}

TEST(DocxUsfmRoundTripTest, JudeReadsBackAsItsMarkerLines) {
    const auto data = dataFolder();
    if (data.empty()) GTEST_SKIP() << "needs web-usfm";
    const auto usfm = data / "web-usfm" / "95-JUDeng-web.usfm";
    const std::string docx = ::testing::TempDir() + "jude.docx";
    const char* source = std::getenv("KAV_SOURCE_DIR");
    const std::string command = "/usr/bin/python3 '" + std::string(source ? source : ".") + "/bench/usfm_to_docx.py' '" + usfm.string() +
                                "' '" + docx + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-docx could not write the book";
    rizezivor::DocxPackageReader reader;
    auto markers = std::make_shared<rizezivor::Markers>();
    markers->addDefaultUsfmMarkers();
    reader.setMarkers(markers);
    ASSERT_TRUE(reader.read(String::fromUtf8(docx))) << reader.getErrorMessage().toUtf8();
    std::vector<std::string> read;
    for (const auto& element : *reader.getElements()) read.push_back(element->getAsString().trim().toUtf8());
    EXPECT_EQ(read, expectedLines(usfm));
}

} // namespace
