#include "rizezivor/config/AudioSeekBarStyle.h"
#include "rizezivor/config/CallerType.h"
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/config/ImagePosition.h"
#include "rizezivor/config/MediaDisplayStyle.h"
#include "rizezivor/config/SelectedTextToolbarButton.h"
#include "rizezivor/config/TextSelectionToolbarStyle.h"
#include "rizezivor/config/VerseNumberStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

// Every constant reads back from its exact text, and from nothing else: not other capitals, not
// surrounding spaces, not its constant name (unless that happens to be its text).
template <typename E>
void expectExactTexts(const std::vector<std::u16string>& expectedTexts) {
    ASSERT_EQ(E::values().size(), expectedTexts.size());
    for (const E& value : E::values()) {
        const std::u16string text(expectedTexts[static_cast<std::size_t>(value.ordinal())]);
        EXPECT_EQ(value.getText(), String(text)) << value.name();
        EXPECT_EQ(E::fromString(String(text)), value) << value.name();
        std::u16string upper = text;
        for (char16_t& c : upper) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        EXPECT_FALSE(E::fromString(String(upper)).has_value()) << value.name();
        EXPECT_FALSE(E::fromString(String(u" " + text)).has_value()) << value.name();
        EXPECT_FALSE(E::fromString(String(text + u" ")).has_value()) << value.name();
        const String name = String::fromUtf8(value.name());
        if (name.view() != text) { EXPECT_FALSE(E::fromString(name).has_value()) << value.name(); }
    }
    EXPECT_FALSE(E::fromString(String()).has_value());
    EXPECT_FALSE(E::fromString(String(u"")).has_value());
}

TEST(DisplayOptionsTest, EveryEnumerationMatchesOnlyItsExactTexts) {
    expectExactTexts<TextSelectionToolbarStyle>({u"icons-only", u"icons-with-labels"});
    expectExactTexts<ChapterNumberPosition>({u"none", u"top", u"drop-cap", u"inherit"});
    expectExactTexts<CallerType>({u"default", u"abc", u"custom-symbol", u"custom-sequence", u"custom-image"});
    expectExactTexts<MediaDisplayStyle>({u"normal", u"small", u"hidden"});
    expectExactTexts<ImagePosition>(
        {u"top-left", u"top-centre", u"top-right", u"bottom-left", u"bottom-centre", u"bottom-right"});
    expectExactTexts<SelectedTextToolbarButton>({u"play-audio", u"repeat-audio", u"image", u"share", u"highlight",
                                                 u"note", u"bookmark", u"copy", u"compare-versions",
                                                 u"ask-assistant"});
    expectExactTexts<AudioSeekBarStyle>({u"never", u"always", u"if-no-timing-info"});
    expectExactTexts<VerseNumberStyle>({u"default", u"end-of-ayah"});
}

TEST(DisplayOptionsTest, TextsThatDifferFromTheConstantNames) {
    EXPECT_EQ(ChapterNumberPosition::fromString(u"top"), ChapterNumberPosition::TOP_OF_PAGE);
    EXPECT_FALSE(ChapterNumberPosition::fromString(u"TOP_OF_PAGE").has_value());
    EXPECT_EQ(AudioSeekBarStyle::fromString(u"always"), AudioSeekBarStyle::SHOW_ALWAYS);
    EXPECT_FALSE(AudioSeekBarStyle::fromString(u"SHOW_ALWAYS").has_value());
    EXPECT_EQ(ImagePosition::BOTTOM_CENTRE.ordinal(), 4);
    EXPECT_EQ(VerseNumberStyle::END_OF_AYAH.ordinal(), 1);
}

TEST(DisplayOptionsTest, WatermarkPositions) {
    struct Case {
        ImagePosition position;
        int areaWidth, areaHeight, width, height, margin;
        int x, y;
    };
    const Case cases[] = {
        {ImagePosition::TOP_RIGHT, 1000, 500, 100, 50, 5, 850, 25},
        // Each half of the centring is truncated on its own: 50 - 25, not (101 - 50) / 2.
        {ImagePosition::BOTTOM_CENTRE, 101, 500, 50, 50, 5, 25, 425},
        {ImagePosition::TOP_LEFT, 1000, 500, 100, 50, 5, 50, 25},
        {ImagePosition::TOP_CENTRE, 1000, 500, 101, 50, 0, 450, 0},
        {ImagePosition::BOTTOM_LEFT, 1000, 500, 100, 50, 1, 10, 445},
        {ImagePosition::BOTTOM_RIGHT, 1000, 500, 100, 50, 0, 900, 450},
        // Margins truncate toward zero: 199 * 1 / 100 is 1.
        {ImagePosition::TOP_LEFT, 199, 99, 10, 10, 1, 1, 0},
        // A picture wider than the area goes to negative coordinates; nothing is clamped.
        {ImagePosition::BOTTOM_RIGHT, 100, 100, 150, 150, 0, -50, -50},
        {ImagePosition::TOP_CENTRE, 100, 100, 151, 10, 0, -25, 0},
    };
    for (const Case& c : cases) {
        const common::PointXY point = c.position.getPosition(c.areaWidth, c.areaHeight, c.width, c.height, c.margin);
        EXPECT_EQ(point.getX(), c.x) << c.position.name() << " " << c.areaWidth;
        EXPECT_EQ(point.getY(), c.y) << c.position.name() << " " << c.areaWidth;
    }
}

std::u16string csvOf(const String& text) {
    return std::u16string(SelectedTextToolbarButton::toCsv(SelectedTextToolbarButton::parseOrder(text)).view());
}

TEST(DisplayOptionsTest, ToolbarOrderAlwaysHoldsEveryButtonOnce) {
    const std::u16string declared =
        u"play-audio,repeat-audio,image,share,highlight,note,bookmark,copy,compare-versions,ask-assistant";
    struct Case {
        const char16_t* text; // nullptr stands for none
        std::u16string expected;
    };
    const Case cases[] = {
        {nullptr, declared},
        {u"", declared},
        {u"   ", declared},
        {u"share, copy,share,,no-such-button",
         u"share,copy,play-audio,repeat-audio,image,highlight,note,bookmark,compare-versions,ask-assistant"},
        {u"ask-assistant", u"ask-assistant,play-audio,repeat-audio,image,share,highlight,note,bookmark,copy,"
                           u"compare-versions"},
        // Names count letter case; a trailing comma adds nothing.
        {u"Copy,note,", u"note,play-audio,repeat-audio,image,share,highlight,bookmark,copy,compare-versions,"
                        u"ask-assistant"},
        {u" , ,", declared},
        {declared.c_str(), declared},
    };
    for (const Case& c : cases) {
        const String text = c.text ? String(c.text) : String();
        EXPECT_EQ(csvOf(text), String(c.expected)) << (c.text ? String(c.text).toUtf8() : "null");
        EXPECT_EQ(SelectedTextToolbarButton::parseOrder(text).size(), 10u);
    }
}

TEST(DisplayOptionsTest, ToolbarCsvOfEmptyAndShortLists) {
    EXPECT_EQ(SelectedTextToolbarButton::toCsv({}), u"");
    EXPECT_FALSE(SelectedTextToolbarButton::toCsv({}).isNull());
    EXPECT_EQ(SelectedTextToolbarButton::toCsv({SelectedTextToolbarButton::COPY, SelectedTextToolbarButton::SHARE}),
              u"copy,share");
}

} // namespace
} // namespace rizezivor
