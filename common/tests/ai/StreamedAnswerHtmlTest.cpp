// The answer's HTML built piece by piece as it streams in against the same answer formatted
// whole: for a table of answers cut at every place, the two agree after every piece, the
// settled part only grows and is whole elements, and the complete lines only grow, so a page
// may add what they gain once and keep it.
#include "common/ai/AnswerFormatter.h"
#include "common/ai/StreamedAnswerHtml.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using common::AnswerFormatter;
using common::StreamedAnswerHtml;
using common::String;

namespace {

const std::vector<std::u16string> kAnswers = {
    u"",
    u"   ",
    u"Grace is **a gift** of *God*.",
    u"# Title\nA paragraph ?\n\n- one\n- two\n  - nested **bold\n  - deeper\n- back\nAfter the list.",
    u"- a\r\n- b\r\n\r\n- c\r\n  - d\r\n\tafter tab\r\n",
    u"line one\rline two\r\rline three\r",
    u"\n\r\n\r- x\n\r- y",
    u"---\n***\n* star item\n*italic* line\n___\n> quoted *text*\n>\n===\nHeading\n===",
    u"Tom &amp; Jerry &lt;b&gt; &#39; & alone; \"quotes\" 'single' <tag>",
    u"## Ἐν ἀρχῇ ἦν ὁ λόγος\n- בְּרֵאשִׁית\n- İstanbul — “quoted” 🙏🏽 and 𝔊\n\nLast: yes!",
    u"- top\n    - four\n  - two\n        - eight\n- top again\n\n###### six\n####### seven",
    u"   - indented bullet\n-not a bullet\n-\tbullet after tab\n+ plus\n\n\n",
};

std::u16string format(std::u16string_view markdown) {
    return std::u16string(AnswerFormatter::formatMarkdownAsHtml(String(markdown)).view());
}

/// Every element opened in the text is closed in it, and nothing is closed that it did not open.
bool wholeElements(const std::u16string& html) {
    static const std::regex tag("<(/?)(div|ul|li|b|i|hr)[^>]*>");
    const std::string text = String(html).toUtf8();
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        if (name == "hr") continue;
        if ((*it)[1].length() == 0) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return false;
        } else {
            open.pop_back();
        }
    }
    return open.empty();
}

/// Feeds the answer in pieces of the given lengths (the last piece takes the rest) and checks
/// the state after every piece against the text so far formatted whole.
void checkCut(const std::u16string& answer, const std::vector<std::size_t>& cuts) {
    StreamedAnswerHtml streamed;
    std::u16string settledBefore;
    std::u16string linesBefore;
    // The complete HTML as a page gathers it, taking what it gained at each piece.
    std::u16string complete;
    std::size_t at = 0;
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        const std::size_t length = k < cuts.size() ? cuts[k] : answer.size() - at;
        streamed.append(String(std::u16string_view(answer).substr(at, length)));
        at += length;
        const std::u16string_view sofar = std::u16string_view(answer).substr(0, at);
        const std::u16string open(streamed.openHtml().view());
        ASSERT_EQ(streamed.settledHtml() + open, format(sofar)) << "after " << at << " units";
        ASSERT_EQ(std::u16string(streamed.html().view()), format(sofar));
        ASSERT_TRUE(streamed.settledHtml().starts_with(settledBefore)) << "the settled part only grows";
        ASSERT_TRUE(wholeElements(streamed.settledHtml())) << String(streamed.settledHtml()).toUtf8();
        ASSERT_TRUE(wholeElements(open)) << String(open).toUtf8();
        ASSERT_TRUE(open.empty() || open.starts_with(u"\r\n")) << "no text node joins the settled part's last";
        // The open part in two: its complete lines, which only grow while nothing settles, and
        // a tail that no text of theirs runs into.
        const std::u16string lines(streamed.openLinesHtml());
        const std::u16string tail(streamed.openTailHtml().view());
        ASSERT_EQ(lines + tail, open);
        if (streamed.settledHtml() == settledBefore) {
            ASSERT_TRUE(lines.starts_with(linesBefore)) << "the open lines only grow";
        }
        ASSERT_TRUE(lines.empty() || tail.empty() || tail.starts_with(u"<") || tail.starts_with(u"\r\n<"))
            << String(tail).toUtf8();
        complete += streamed.completeHtmlFrom(complete.size()).view();
        ASSERT_EQ(complete.size(), streamed.completeLength());
        ASSERT_EQ(complete, streamed.settledHtml() + lines) << "the complete HTML only grows";
        ASSERT_EQ(std::u16string(streamed.completeHtmlFrom(complete.size() + 1).view()), u"");
        settledBefore = streamed.settledHtml();
        linesBefore = lines;
    }
}

} // namespace

TEST(StreamedAnswerHtmlTest, EqualsTheWholeAnswerFormattedWhereverThePiecesAreCut) {
    for (const auto& answer : kAnswers) {
        SCOPED_TRACE(String(answer).toUtf8());
        // Two pieces cut at every place, then one unit a piece, then three.
        for (std::size_t cut = 0; cut <= answer.size(); ++cut) checkCut(answer, {cut});
        checkCut(answer, std::vector<std::size_t>(answer.size(), 1));
        checkCut(answer, std::vector<std::size_t>(answer.size() / 3, 3));
    }
}

TEST(StreamedAnswerHtmlTest, ClearStartsANewAnswerAndNullOrEmptyPiecesAddNothing) {
    StreamedAnswerHtml streamed;
    streamed.append(String(u"- open list\nhalf"));
    ASSERT_FALSE(streamed.isEmpty());
    const auto generation = streamed.generation();
    streamed.clear();
    EXPECT_TRUE(streamed.isEmpty());
    EXPECT_NE(streamed.generation(), generation) << "another answer is known from the one before";
    EXPECT_EQ(streamed.html().toUtf8(), "");
    streamed.append(String());
    streamed.append(String(u""));
    EXPECT_TRUE(streamed.isEmpty());
    streamed.append(String(u"\r"));
    streamed.append(String(u"\nnew"));
    EXPECT_EQ(std::u16string(streamed.html().view()), format(u"\r\nnew"));
}

// A long answer in small pieces, as the services send it: the settled part takes nearly all of
// it, and what is formatted again each time (the open part) stays the size of one list or line.
TEST(StreamedAnswerHtmlTest, OpenPartStaysSmallOverALongAnswer) {
    std::u16string answer;
    for (int i = 0; i < 200; ++i) answer += u"## Part\nSome **bold** words and more.\n\n- item one\n- item two\n\n";
    StreamedAnswerHtml streamed;
    std::size_t largestOpen = 0;
    for (std::size_t at = 0; at < answer.size(); at += 4) {
        streamed.append(String(std::u16string_view(answer).substr(at, 4)));
        largestOpen = std::max(largestOpen, streamed.openHtml().view().size());
    }
    EXPECT_EQ(std::u16string(streamed.html().view()), format(answer));
    EXPECT_LT(largestOpen, 200u);
}
