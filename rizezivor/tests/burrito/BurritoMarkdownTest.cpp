// Markdown ingredients of a bundle: SFM lines of a book (headings, numbered pages with pictures,
// paragraphs with character markers) and plain text, checked against cmark for simple cases.

#include "rizezivor/parser/burrito/BurritoMarkdownUtils.h"
#include "rizezivor/parser/burrito/BurritoMdToSfmConverter.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Gives the converted lines as UTF-8 so that a failed comparison prints readable text. A null
// bookId goes on as a default String, a different input from a blank one; the first test expects
// neither to produce an \id line.
std::vector<std::string> sfm(const StringList& lines, const char16_t* bookId) {
    std::vector<std::string> out;
    for (const auto& line : BurritoMdToSfmConverter::toSfmLines(lines, bookId ? String(bookId) : String())) {
        out.push_back(line.toUtf8());
    }
    return out;
}

TEST(BurritoMdToSfmTest, BookIdDecidesTitlesAndWhichTextCounts) {
    const StringList lines{u"# The Lost Sheep", u"Before any picture.", u"![cover](  pics/one.jpg  )",
                           u"After the **first** picture.", u"![x](two.jpg) more", u"![](two.jpg)"};
    // With B012 the heading becomes \h and \toc2 instead of \mt1, and the text before the first
    // picture is dropped. A picture alone on its line opens the next numbered page, and the blanks
    // around its path are trimmed. A picture followed by more text is an ordinary paragraph, which
    // is why two.jpg opens page 2 only from the last line.
    EXPECT_THAT(sfm(lines, u"B012"),
                ElementsAre("\\id B012", "\\h The Lost Sheep", "\\toc2 The Lost Sheep", "\\page 1",
                            "\\img pics/one.jpg", "\\m After the \\bd first\\bd* picture.", "\\m ![x](two.jpg) more",
                            "\\page 2", "\\img two.jpg"));
    // Index 1 is the line after \id. A lower-case b, or two digits in place of three, is enough to
    // get the \mt1 title that GEN gets.
    for (const char16_t* id : {u"b012", u"B12", u"GEN"}) {
        EXPECT_EQ(sfm(lines, id)[1], "\\mt1 The Lost Sheep") << String(id).toUtf8();
    }
    // Here the text ahead of the pictures is kept, at index 2 after \id and \mt1. The lower-case
    // bak is accepted, unlike b012 above.
    for (const char16_t* id : {u"FRT", u"bak"}) {
        EXPECT_EQ(sfm(lines, id)[2], "\\m Before any picture.") << String(id).toUtf8();
    }
    EXPECT_EQ(sfm(lines, nullptr)[0], "\\mt1 The Lost Sheep") << "no \\id line without a book id";
    EXPECT_EQ(sfm(lines, u"  ")[0], "\\mt1 The Lost Sheep");
}

TEST(BurritoMdToSfmTest, HeadingLevelsAndLinesThatAreText) {
    const StringList lines{u"## Part", u"### Scene", u"#### Note", u"##### Five", u"#NoSpace", u"   ",
                           u"# **Bold** title", u"![pic](../../etc/passwd)", u"after"};
    // Two to four marks give \s1 to \s3; a fifth mark, or no blank after the mark, leaves a
    // paragraph. The blank line gives nothing, and heading text keeps its stars because it gets no
    // character markers. The picture path with .. still opens page 1 but yields no \img line.
    EXPECT_THAT(sfm(lines, u"FRT"),
                ElementsAre("\\id FRT", "\\s1 Part", "\\s2 Scene", "\\s3 Note", "\\m ##### Five", "\\m #NoSpace",
                            "\\mt1 **Bold** title", "\\page 1", "\\m after"));
}

TEST(BurritoMdToSfmTest, FormattingPassesKeepTheirClosingMarkers) {
    // The closing markers end in a star themselves, so a later pass must not read them as
    // Markdown. In "**x** *" the last star has to stay text: pairing it with the star of \bd*
    // would make a false italic run.
    const struct {
        const char16_t* markdown;
        const char* usfm;
    } cases[] = {
        {u"***both***", "\\bdit both\\bdit*"},
        {u"**bold** then *italic*", "\\bd bold\\bd* then \\it italic\\it*"},
        {u"**one** and **two**", "\\bd one\\bd* and \\bd two\\bd*"},
        {u"*a **b** c*", "\\it a \\bd b\\bd* c\\it*"},
        {u"**x** *", "\\bd x\\bd* *"},
        {u"***x*** and *y*", "\\bdit x\\bdit* and \\it y\\it*"},
        {u"no marks", "no marks"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BurritoMdToSfmConverter::convertMarkdownFormattingToUsfm(String(c.markdown)).toUtf8(), c.usfm)
            << String(c.markdown).toUtf8();
    }
}

TEST(BurritoMdToSfmTest, ATypedBackslashStaysText) {
    // Markdown types no markers: every backslash the author typed gets a word joiner after it,
    // while the markers the formatting makes stay markers.
    const std::string wj = "\u2060";
    const struct {
        const char* name;
        const char16_t* typed;
        std::string line;
    } cases[] = {
        {"a verse marker", u"\\v 3 text", "\\m \\" + wj + "v 3 text"},
        {"a note and its end", u"a\\f + note\\f* b", "\\m a\\" + wj + "f + note\\" + wj + "f* b"},
        {"a path", u"C:\\temp\\new", "\\m C:\\" + wj + "temp\\" + wj + "new"},
        {"beside the formatting", u"**bold** \\it typed", "\\m \\bd bold\\bd* \\" + wj + "it typed"},
        {"a typed closing marker after italics", u"*x* \\it*", "\\m \\it x\\it* \\" + wj + "it*"},
        {"no name after it", u"a \\ b \\", "\\m a \\" + wj + " b \\" + wj},
        {"a capital letter", u"\\P text", "\\m \\" + wj + "P text"},
        {"a capital letter's word", u"C:\\Users", "\\m C:\\" + wj + "Users"},
        {"a nested marker", u"\\+nd x\\+nd*", "\\m \\" + wj + "+nd x\\" + wj + "+nd*"},
        {"a digit, a star, two backslashes", u"\\0 \\* \\\\", "\\m \\" + wj + "0 \\" + wj + "* \\" + wj + "\\" + wj},
        {"a heading", u"## Part \\s1 two", "\\s1 Part \\" + wj + "s1 two"},
    };
    for (const auto& c : cases) {
        // The picture line comes first so that the typed line stands on an open page, and back()
        // picks its result whatever lines precede it.
        EXPECT_EQ(sfm({String(u"![p](p.png)"), String(c.typed)}, u"GEN").back(), c.line) << c.name;
    }
}

TEST(BurritoMarkdownUtilsTest, PlainTextEdges) {
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String()), String(u""));
    // Only the bracket and address part is taken apart, so the exclamation mark of a picture stays
    // in front of its alt text.
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String(u"![alt text](a.png)")), String(u"!alt text"));
    // Underscores go even inside a word. CommonMark keeps them there, so such text cannot join the
    // cmark comparison below.
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String(u"snake_case_name")), String(u"snakecasename"));
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String(u"a\n\n\n\nb")), String(u"a\n\nb"));
    // Taking out the row of equals signs leaves the line breaks on both sides of it, hence the
    // empty line.
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String(u"Title\n=====\ntext")), String(u"Title\n\ntext"));
    EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String(u"see [the text][ref] $1 \\x")), String(u"see the text $1 \\x"))
        << "a dollar or backslash of the text is not a replacement's";
}

/// cmark's HTML of the text with its tags removed and its entities decoded.
std::string cmarkPlainText(const std::string& markdown) {
    // A file of its own: test programs run side by side share the temporary folder.
    std::string input = ::testing::TempDir() + "cmark-input-XXXXXX";
    // mkstemp writes the real name over the X characters in place, so input names the created file
    // from here on.
    const int fd = mkstemp(input.data());
    if (fd < 0) return "(no temporary file)";
    close(fd);
    // The unnamed stream is destroyed at the end of this statement, which flushes the text before
    // cmark opens the file.
    std::ofstream(input) << markdown;
    std::string html;
    if (FILE* pipe = popen(("cmark '" + input + "'").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) html += buffer.data();
        pclose(pipe);
    }
    std::remove(input.c_str());
    // Tags go before entities are decoded; the other way round, a decoded &lt; could be removed as
    // the start of a tag.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    // &amp; comes last, so that "&amp;lt;" ends as "&lt;" and is not decoded a second time into
    // "<".
    for (const auto& [entity, character] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        text = std::regex_replace(text, std::regex(entity), character);
    }
    return std::regex_replace(text, std::regex("^\\s+|\\s+$"), "");
}

TEST(BurritoMarkdownUtilsTest, PlainTextAgreesWithCmarkOnSimpleInlineText) {
    if (std::system("command -v cmark >/dev/null 2>&1") != 0) GTEST_SKIP() << "cmark is not installed";
    for (const char* markdown :
         {"Some **bold** and *italic* words.", "A [link](https://example.invalid/a) in text.", "Use `code` here.",
          "# A heading", "### Third level", "__strong__ and _emphasis_ too", "Plain & simple text",
          "Mixed **bold [link](x)** end"}) {
        EXPECT_EQ(BurritoMarkdownUtils::toPlainText(String::fromUtf8(markdown)).toUtf8(), cmarkPlainText(markdown))
            << markdown;
    }
}

} // namespace
} // namespace rizezivor
