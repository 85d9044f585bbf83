#include "rizezivor/writer/TextWriter.h"

#include "rizezivor/tests/pagesupport/WebBible.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rizezivor {
namespace {

using common::String;

std::filesystem::path webUsfmFolder() {
    std::filesystem::path data = pagetest::sharedDataFolder();
    return data.empty() ? data : data / "web-usfm";
}

/// The verses of a USFM file, each with its wrapped lines joined by blanks.
std::vector<String> verses(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    for (std::string line; std::getline(in, line);) all << line << ' ';
    String text = String::fromUtf8(all.str());
    std::vector<String> result;
    int start = 0;
    for (int at = text.indexOf(u"\\v "); at >= 0; at = text.indexOf(u"\\v ", at + 1)) {
        if (at > start) result.push_back(text.substring(start, at));
        start = at;
    }
    result.push_back(text.substring(start));
    return result;
}

// Every verse of the English translation, with its footnotes, cross references, words of
// Jesus, added words and keywords, comes out as plain text.
TEST(TextWriterRealTextTest, WholeBibleStripsToPlainText) {
    std::filesystem::path folder = webUsfmFolder();
    if (folder.empty()) GTEST_SKIP() << "needs web-usfm";
    TextWriter writer(common::ExportType::APP);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        for (const String& verse : verses(entry.path())) {
            String plain = writer.removeAllInlineMarkup(verse);
            ASSERT_EQ(plain.indexOf(u'\\'), -1) << entry.path().filename() << ": " << verse << " -> " << plain;
            ++checked;
        }
    }
    EXPECT_GT(checked, 30000);
}

TEST(TextWriterRealTextTest, NotesLeaveTheVerseTextIntact) {
    TextWriter writer(common::ExportType::APP);
    String verse = u"\\v 1 In the beginning, God\\f + \\fr 1:1 \\ft The Hebrew word rendered “God” is "
                   u"“אֱלֹהִ֑ים” (Elohim).\\f* created the heavens and the earth.";
    EXPECT_EQ(writer.removeAllInlineMarkup(verse), u"1 In the beginning, God created the heavens and the earth.");
}

} // namespace
} // namespace rizezivor
