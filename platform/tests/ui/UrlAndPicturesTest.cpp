#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Url.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UrlTest, ParsesAbsoluteUrlsOnly) {
    struct Case {
        const char16_t* text;
        bool parses;
        const char16_t* scheme;
    };
    const Case cases[] = {
        {u"https://example.org/a?b=c", true, u"https"},
        {u"HTTP://example.org", true, u"HTTP"},
        {u"mailto:x@example.org", true, u"mailto"},
        {u"x-w://F-1", true, u"x-w"},
        {u"relative/path", false, u""},
        {u"", false, u""},
        {u"https://exa mple.org", false, u""},
        {u"https://example.org/\nx", false, u""},
        {u"https://example.org/%g1", false, u""},
    };
    for (const Case& c : cases) {
        auto url = Url::parse(c.text);
        EXPECT_EQ(url.has_value(), c.parses) << common::String(c.text).toUtf8();
        if (url) {
            EXPECT_EQ(url->scheme, common::String(c.scheme));
        }
    }
}

TEST(UrlTest, FileUrlsAreEscaped) {
    EXPECT_EQ(Url::fromFilePath("/data/my pub/assets/"), common::String(u"file:///data/my%20pub/assets/"));
    EXPECT_EQ(Url::fromFilePath("relative"), common::String(u""));
}

TEST(ColorTest, Css) {
    EXPECT_EQ(Color::white().toCss(), "rgba(255,255,255,1.000)");
    EXPECT_EQ((Color{0, 0.5, 2, -1}).toCss(), "rgba(0,128,255,0.000)") << "channels are clamped";
}

TEST(FontTest, OnlyKnownFamiliesCanBeMade) {
    EXPECT_FALSE(Font::make(u"", 12));
    EXPECT_FALSE(Font::make(u"No Such Font Family 7", 12));
    EXPECT_FALSE(Font::make(u"Sans", 0));
    auto sans = Font::make(u"DejaVu Sans", 18);
    if (!sans) GTEST_SKIP() << "the font DejaVu Sans is not installed";
    EXPECT_EQ(sans->size, 18);
    EXPECT_GT(sans->measureWidth(u"WWW"), sans->measureWidth(u"iii"));
}

TEST(ImageTest, NamedPicturesStayInTheResourceFolder) {
    Image::setResourceFolder(std::filesystem::temp_directory_path());
    for (const char16_t* name : {u"../etc/passwd", u"a/b", u"..", u""}) {
        EXPECT_FALSE(Image::named(name)) << common::String(name).toUtf8();
    }
    EXPECT_FALSE(Image::named(u"surely-not-there-4711"));
    Image::setResourceFolder(std::nullopt);
    EXPECT_FALSE(Image::named(u"anything"));
    EXPECT_FALSE(Image::load("/nonexistent/picture.png"));
}

}  // namespace
}  // namespace platform
