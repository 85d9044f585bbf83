/*
 * Checks how URLs, colours, fonts and pictures are made from text, numbers and files, mostly at
 * the edges where input is refused. Refused input shows as an empty optional or a null picture,
 * which the tests look at before they use the result. URL parsing and picture limits run through
 * tables of cases, and a failure names its row. The picture limits are tried on real files:
 * writePng makes one in the temporary directory, Image::load reads it under the row's limits, and
 * the test deletes it. The folder for named pictures is set through a static call, so the test
 * that sets it also clears it.
 */
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Url.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

TEST(UrlTest, ParsesAbsoluteUrlsOnly) {
    struct Case {
        const char16_t* text;
        bool parses;
        const char16_t* scheme;
    };
    // The scheme is expected as it was written: "HTTP" is not lowered. In "%g1" the g is no
    // hexadecimal digit, so the escape is broken and the whole text is refused. The scheme of a
    // refused row is not compared.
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
    // Only the space is escaped; the slashes, the last one included, stay as they are.
    EXPECT_EQ(Url::fromFilePath("/data/my pub/assets/"), common::String(u"file:///data/my%20pub/assets/"));
    EXPECT_EQ(Url::fromFilePath("relative"), common::String(u""));
}

TEST(ColorTest, Css) {
    EXPECT_EQ(Color::white().toCss(), "rgba(255,255,255,1.000)");
    // 0.5 * 255 is 127.5, written as 128; 2 is cut to 1 and so gives 255; an alpha of -1 becomes
    // 0.000.
    EXPECT_EQ((Color{0, 0.5, 2, -1}).toCss(), "rgba(0,128,255,0.000)") << "channels are clamped";
}

TEST(FontTest, OnlyKnownFamiliesCanBeMade) {
    EXPECT_FALSE(Font::make(u"", 12));
    EXPECT_FALSE(Font::make(u"No Such Font Family 7", 12));
    EXPECT_FALSE(Font::make(u"Sans", 0));
    auto sans = Font::make(u"DejaVu Sans", 18);
    if (!sans) GTEST_SKIP() << "the font DejaVu Sans is not installed";
    EXPECT_EQ(sans->size, 18);
    // Holds because DejaVu Sans is proportional; in a monospaced font both widths would be equal.
    EXPECT_GT(sans->measureWidth(u"WWW"), sans->measureWidth(u"iii"));
}

TEST(ImageTest, NamedPicturesStayInTheResourceFolder) {
    // A folder that exists, so that the refusals below come from the names and not from a lack of
    // anywhere to look.
    Image::setResourceFolder(std::filesystem::temp_directory_path());
    for (const char16_t* name : {u"../etc/passwd", u"a/b", u"..", u""}) {
        EXPECT_FALSE(Image::named(name)) << common::String(name).toUtf8();
    }
    EXPECT_FALSE(Image::named(u"surely-not-there-4711"));
    Image::setResourceFolder(std::nullopt);
    EXPECT_FALSE(Image::named(u"anything"));
    EXPECT_FALSE(Image::load("/nonexistent/picture.png"));
}

/// A grey PNG of that size written into a fresh file; with a claimed size, its header is
/// rewritten (its check sum too) to say that size while its data stay those of the small one.
std::filesystem::path writePng(int width, int height, int claimedWidth = 0, int claimedHeight = 0) {
    std::string pattern = (std::filesystem::temp_directory_path() / "image-test-XXXXXX.png").string();
    // mkstemps replaces the X's in place, so pattern holds the real file name from here on. The 4
    // is the length of ".png", which has to stay behind the X's.
    int descriptor = ::mkstemps(pattern.data(), 4);
    EXPECT_GE(descriptor, 0);
    ::close(descriptor);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x808080ff);
    EXPECT_TRUE(gdk_pixbuf_save(pixbuf, pattern.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    // A claimed width of 0 leaves the file as it was saved; the claimed height counts only along
    // with a width.
    if (claimedWidth > 0) {
        std::ifstream in(pattern, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The header chunk: length at 8, "IHDR" at 12, width at 16, height at 20, its check sum at 29.
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first: 30000 is 0x7530, so bytes 16 to 19
            // become 00 00 75 30.
            bytes[16 + i] = static_cast<char>((claimedWidth >> (24 - 8 * i)) & 0xFF);
            bytes[20 + i] = static_cast<char>((claimedHeight >> (24 - 8 * i)) & 0xFF);
        }
        // The CRC-32 that PNG uses: it starts with all bits set and is inverted at the end. With a
        // stale sum the file could be refused as damaged, and the size limit would go untested.
        std::uint32_t crc = 0xFFFFFFFFu;
        // The sum covers the chunk's type and its 13 data bytes, 12 to 28, but not the length
        // before them.
        for (int i = 12; i < 29; ++i) {
            crc ^= static_cast<std::uint8_t>(bytes[i]);
            // 0u minus the low bit is all ones or zero, so the polynomial is mixed in only when
            // the bit shifted out was 1.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(pattern, std::ios::binary | std::ios::trunc) << bytes;
    }
    return pattern;
}

TEST(ImageTest, PicturesPastTheLimitsAreRefusedFromTheirHeader) {
    struct Case {
        const char* what;
        int width, height;
        int claimedWidth, claimedHeight;
        ImageLimits limits;
        bool loads;
    };
    // The limits are the longest side, then the number of pixels, and both may be reached exactly:
    // 40 x 30 is 1200 and loads. At 41 x 30 only the side is over, since 1230 is below 5000; with
    // a limit of 1199 only the pixels are, by one.
    const Case cases[] = {
        {"within", 40, 30, 0, 0, {40, 1200}, true},
        {"a side too long", 41, 30, 0, 0, {40, 5000}, false},
        {"too many pixels", 40, 30, 0, 0, {100, 1199}, false},
        // A few hundred bytes claiming 30000 x 30000 (3.6 GB of pixels), under the default limits.
        {"a small file claiming a huge size", 16, 16, 30000, 30000, {}, false},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = writePng(c.width, c.height, c.claimedWidth, c.claimedHeight);
        auto image = Image::load(file, c.limits);
        EXPECT_EQ(image != nullptr, c.loads) << c.what;
        if (image) {
            EXPECT_EQ(image->width(), c.width);
            EXPECT_EQ(image->height(), c.height);
        }
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace platform
