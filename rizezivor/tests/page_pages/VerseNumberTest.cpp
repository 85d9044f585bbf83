#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "common/numbers/NumeralSystem.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/VerseNumberStyle.h"
#include "rizezivor/library/Elements.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

class VerseNumberTest : public ::testing::Test {
protected:
    PageFixture fixture = PageFixture::make();

    String verseNumber(PagesWriter& writer, const String& label) {
        DisplayWriterInfo info(fixture.collection, nullptr, nullptr);
        String sb(u"");
        writer.writeVerseNumber(label, sb, info);
        return sb;
    }
    StylesInfo& styles() { return fixture.collection->getStylesInfo(nullptr); }
};

TEST_F(VerseNumberTest, AppPageLinksTheLabelAndEpubPageHidesTheNumberFromReaders) {
    auto app = pagesWriter(fixture);
    EXPECT_EQ(utf8(verseNumber(*app, u"12")),
              "<a href=\"V-12\" class=\"verse-link\"><span class=\"v\">12</span></a><span class=\"vsp\">&nbsp;</span>");

    auto epub = pagesWriter(fixture, ExportType::EPUB);
    EXPECT_EQ(utf8(verseNumber(*epub, u"12")), "<span class=\"v\" aria-hidden=\"true\">12</span><span class=\"vsp\">&#160;</span>");

    auto html = pagesWriter(fixture, ExportType::HTML);
    EXPECT_EQ(utf8(verseNumber(*html, u"3-4")), "<span class=\"v\">3-4</span><span class=\"vsp\">&nbsp;</span>");
}

TEST_F(VerseNumberTest, HiddenVerseNumbersWriteNothingAtAll) {
    auto writer = pagesWriter(fixture);
    writer->mShowVerseNumbers = false;
    EXPECT_TRUE(verseNumber(*writer, u"5").isEmpty());
}

TEST_F(VerseNumberTest, RightToLeftMarksFrameWesternDigitsAndEndOfAyahSigns) {
    auto writer = pagesWriter(fixture);
    styles().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    EXPECT_NE(verseNumber(*writer, u"4-5").indexOf(u"<span class=\"v\">&#x200f;4&#x200f;-5</span>"), -1);
    EXPECT_NE(verseNumber(*writer, u"7").indexOf(u"<span class=\"v\">&#x200f;7</span>"), -1);

    styles().setVerseNumberStyle(VerseNumberStyle::END_OF_AYAH);
    EXPECT_NE(verseNumber(*writer, u"4-5").indexOf(u"<span class=\"v ayah\">&#x200f;&#x06dd;4&#x200f;-&#x06dd;5</span>"),
              -1);
}

TEST_F(VerseNumberTest, LinkKeepsTheLabelWhileTheSpanShowsConvertedDigits) {
    auto writer = pagesWriter(fixture);
    styles().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    String html = verseNumber(*writer, u"4-5");
    EXPECT_NE(html.indexOf(u"<a href=\"V-4-5\" class=\"verse-link\">"), -1) << utf8(html);
    EXPECT_EQ(html.indexOf(u">4-5</span>"), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"\u0664-\u0665"), -1) << utf8(html);
}

TEST_F(VerseNumberTest, LabelFromBookDataCannotLeaveItsAttributeOrSpan) {
    auto writer = pagesWriter(fixture);
    String html = verseNumber(*writer, u"5\" onclick=\"x()\"><script>1</script>");
    EXPECT_EQ(html.indexOf(u"<script>"), -1) << utf8(html);
    EXPECT_EQ(html.indexOf(u"\" onclick"), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"href=\"V-5&quot; onclick=&quot;x()&quot;&gt;&lt;script&gt;"), -1) << utf8(html);
}

TEST_F(VerseNumberTest, VerseHasContentLooksAheadToTheNextVerseSkippingHeadings) {
    auto writer = pagesWriter(fixture);
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, const char16_t*>> elements; // marker, content
        const char16_t* ownText;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"own text", {{u"v", u"In the beginning"}}, u"In the beginning", true},
        {"heading then next verse", {{u"v", u""}, {u"s1", u"A heading"}, {u"v", u"next"}}, u"", false},
        {"paragraph with text", {{u"v", u""}, {u"s1", u"A heading"}, {u"p", u"text"}, {u"v", u"next"}}, u"", true},
        {"blank paragraph then end", {{u"v", u""}, {u"p", u"  "}}, u"", false},
        {"end of list", {{u"v", u""}}, u"  ", false},
    };
    for (const Case& c : cases) {
        Elements elements;
        for (const auto& [marker, content] : c.elements) elements.addElement(marker, content);
        EXPECT_EQ(writer->verseHasContent(elements, c.ownText, 0), c.expected) << c.name;
    }
}

} // namespace
} // namespace rizezivor::pagetest
