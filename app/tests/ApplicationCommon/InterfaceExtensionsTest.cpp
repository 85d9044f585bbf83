/*
 * Checks interface helpers by the values they leave behind: layout numbers, image sizes and
 * pixels, text widths, button state, query items and refused actions. The tests build their own
 * objects and share only the process-wide log, whose sink and level one query test replaces and
 * then sets again.
 */
#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "ApplicationCommon/Views/NoCopyTextView.h"
#include "ApplicationCommon/Helpers/QueryParameters.h"
#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(InterfaceExtensionsTest, FlexibleSpaceStretchesAndShrinks) {
    auto view = app::flexibleSpaceView();
    EXPECT_EQ(view->frame, (platform::Rect{0, 0, 50, 1}));
    EXPECT_EQ(view->horizontalHuggingPriority, 250);
    EXPECT_EQ(view->horizontalCompressionResistance, 250);
}

TEST(InterfaceExtensionsTest, ScalingKeepsTheShape) {
    struct Case {
        double targetWidth, targetHeight;
        int width, height;
    };
    // The smaller of the two ratios decides both sides. For a target of 200 x 10 the ratios are 1
    // and 0.1, so 200 x 100 becomes 20 x 10. For 400 x 400 they are 2 and 4, which gives 400 x
    // 200, so small images are enlarged as well.
    const Case cases[] = {{100, 100, 100, 50}, {400, 400, 400, 200}, {200, 10, 20, 10}, {200, 100, 200, 100}};
    platform::Image image(200, 100);
    for (const Case& c : cases) {
        auto scaled = app::scalePreservingAspectRatio(image, c.targetWidth, c.targetHeight);
        EXPECT_EQ(scaled->width(), c.width) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(scaled->height(), c.height) << c.targetWidth << "x" << c.targetHeight;
    }
}

TEST(InterfaceExtensionsTest, ScaledPixelsComeFromTheImage) {
    // Left half red, right half blue: halving keeps the halves.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool left = x < 4;
            pixels.insert(pixels.end(), {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
        }
    }
    // The ratios are 0.5 and 1, so the result is 4 wide and 2 high.
    auto scaled = app::scalePreservingAspectRatio(platform::Image(8, 4, pixels), 4, 4);
    ASSERT_EQ(scaled->width(), 4);
    EXPECT_EQ(scaled->rgba()[0], 255) << "left edge red";
    // Each pixel takes four bytes, so 3 * 4 + 2 is the blue byte of the fourth and last pixel in
    // the first row. Only the outer pixels are checked, since scaling may blend those next to the
    // colour border.
    EXPECT_EQ(scaled->rgba()[3 * 4 + 2], 255) << "right edge blue";
}

TEST(InterfaceExtensionsTest, TextWidthIsWholeAndGrowsWithTheText) {
    platform::Label label;
    label.text = u"Genesis 1:1";
    // A text passed in is measured in place of the label's own, with the label's font. An empty
    // one therefore gives 0 further down and does not fall back to the label's text.
    double shortWidth = app::textWidth(label, u"Gen");
    double longWidth = app::textWidth(label);
    // A number equal to its own ceiling is whole, so this proves the rounding without fixing a
    // width that would depend on the installed fonts.
    EXPECT_EQ(longWidth, std::ceil(longWidth));
    EXPECT_EQ(shortWidth, std::ceil(shortWidth));
    EXPECT_GT(longWidth, shortWidth);
    EXPECT_GT(shortWidth, 0);
    EXPECT_EQ(app::textWidth(label, u""), 0);
    platform::Font bigger = platform::Font::systemFont(34);
    EXPECT_GT(app::textWidth(bigger, label.text), longWidth);
}

TEST(InterfaceExtensionsTest, ButtonTint) {
    platform::Button button;
    button.image = std::make_shared<platform::Image>(1, 1);
    app::setImageTintColor(button, platform::Color::white());
    // A template image is drawn in the tint colour, so setting the colour without switching the
    // mode would not recolour the picture.
    EXPECT_EQ(button.image->renderingMode(), platform::Image::RenderingMode::Template);
    EXPECT_EQ(button.tintColor, platform::Color::white());
    // Without an image the colour is still set, and no image may be created for it.
    platform::Button bare;
    app::setImageTintColor(bare, platform::Color::black());
    EXPECT_FALSE(bare.image);
    EXPECT_EQ(bare.tintColor, platform::Color::black());
}

TEST(QueryParametersTest, Lookups) {
    struct Case {
        const char16_t* url;
        const char16_t* name;
        std::optional<std::u16string> value;
    };
    // The first of several equal names wins, and names are case-sensitive. An item splits at its
    // first "=", so "x==y" has the value "=y". Percent escapes are decoded in names and values,
    // but a plus sign stays a plus. A name without "=" gives no value, so this lookup can't tell
    // it from an absent name.
    const Case cases[] = {
        {u"app://open?a=1&a=2", u"a", u"1"},
        {u"app://open?flag&b=2", u"flag", std::nullopt},
        {u"app://open?flag&b=2", u"b", u"2"},
        {u"app://open?q=one+two%20three", u"q", u"one+two three"},
        {u"app://open?%C3%A9t%C3%A9=%D9%A3", u"\u00e9t\u00e9", u"\u0663"},
        {u"app://open?x==y", u"x", u"=y"},
        {u"app://open?A=1", u"a", std::nullopt},
        {u"app://open", u"a", std::nullopt},
        {u"not a url", u"a", std::nullopt},
    };
    for (const Case& c : cases) {
        app::QueryParameters parameters(common::String(c.url));
        auto value = parameters[c.name];
        // Stops the test on a mismatch, because the comparison below dereferences the value.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << common::String(c.url).toUtf8();
        if (c.value) {
            EXPECT_EQ(*value, common::String(*c.value)) << common::String(c.url).toUtf8();
        }
    }
}

TEST(QueryParametersTest, ItemsKeepUrlOrder) {
    EXPECT_TRUE(app::QueryParameters(std::nullopt).queryItems().empty());
    EXPECT_TRUE(app::QueryParameters(common::String(u"https://x.org/p")).queryItems().empty());
    EXPECT_TRUE(app::QueryParameters(common::String(u"https://x.org/p?")).queryItems().empty());
    app::QueryParameters parameters(common::String(u"https://x.org/p?b=2&a&c="));
    // "a" has no value while "c=" has an empty one, and the item list keeps that difference.
    std::vector<platform::QueryItem> expected = {
        {u"b", common::String(u"2")}, {u"a", std::nullopt}, {u"c", common::String(u"")}};
    EXPECT_EQ(parameters.queryItems(), expected);
    parameters.add({u"d", common::String(u"4")});
    EXPECT_EQ(parameters[u"d"], common::String(u"4"));
    app::QueryParameters empty;
    EXPECT_TRUE(empty.queryItems().empty());
}

TEST(QueryParametersTest, TheLogNamesTheItemsButNotTheirValues) {
    std::vector<std::string> lines;
    common::Log::setLevel(common::LogLevel::Debug);
    common::Log::setSink([&lines](common::LogLevel, const std::string& line) { lines.push_back(line); });
    app::QueryParameters parameters(common::String(u"app://open?code=secret-4711&mail=a%40b.org"));
    // The sink refers to the local list, so it must be removed before the test ends. That happens
    // before the assertion below, which would otherwise leave the function with the sink still
    // set.
    common::Log::setSink({});
    common::Log::setLevel(common::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("2 [code, mail]"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("b.org"), std::string::npos) << lines[0];
}

TEST(NoCopyTextViewTest, RefusesTheSevenActionsOnly) {
    for (const char16_t* refused : {u"copy:", u"paste:", u"cut:", u"select:", u"selectAll:", u"_share:", u"_define:"}) {
        EXPECT_FALSE(app::NoCopyTextView::canPerformAction(refused)) << common::String(refused).toUtf8();
    }
    // Names are compared exactly: another case or a missing colon makes it a different action,
    // which is allowed.
    for (const char16_t* allowed : {u"undo:", u"delete:", u"Copy:", u"copy", u""}) {
        EXPECT_TRUE(app::NoCopyTextView::canPerformAction(allowed)) << common::String(allowed).toUtf8();
    }
    EXPECT_TRUE(app::NoCopyTextView::canBecomeFirstResponder());
    app::NoCopyTextView::Properties properties;
    app::NoCopyTextView::didMoveToSuperview(properties);
    // Selecting and attribute editing are off after the move, but the view must stay editable.
    EXPECT_FALSE(properties.selectable);
    EXPECT_TRUE(properties.editable);
    EXPECT_FALSE(properties.allowsEditingTextAttributes);
}
