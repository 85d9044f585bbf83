// Border images: file lookup through the factory and the one path rule, size checks before
// decoding, recolouring per theme on exact pixels, the cache by orientation, theme and
// position, and a page border hidden and shown again.

#include "ColoursFixture.h"

#include "../ApplicationCommon/LogCapture.h"
#include "ApplicationCommon/Helpers/ColorHelpers.h"
#include "colors/BorderRecolourer.h"
#include "colors/ImageFile.h"
#include "colors/PremultipliedPixels.h"
#include "pages/RizezivorPageViewController.h"
#include "webpanes/Borders.h"
#include "common/media/BorderImages.h"
#include "common/media/BorderPosition.h"
#include "common/media/ImageOrientation.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

using colourstest::ColoursFixture;
using common::String;

namespace {

namespace fs = std::filesystem;
using Pixel = std::array<std::uint8_t, 4>;

/// One row of straight RGBA pixels.
platform::Image row(const std::vector<Pixel>& pixels) {
    std::vector<std::uint8_t> bytes;
    for (const auto& p : pixels) bytes.insert(bytes.end(), p.begin(), p.end());
    // The row has height 1 and one column per listed pixel, so column i of the picture is entry i
    // of the list. The tests rely on that to compare by index.
    return platform::Image(static_cast<int>(pixels.size()), 1, bytes);
}

std::vector<Pixel> pixelsOf(const platform::Image& image) {
    std::vector<Pixel> pixels;
    // Testing i + 3 against the size avoids subtracting from an unsigned size, which would wrap
    // round for an empty picture. An empty buffer gives an empty list.
    for (std::size_t i = 0; i + 3 < image.rgba().size(); i += 4) {
        pixels.push_back({image.rgba()[i], image.rgba()[i + 1], image.rgba()[i + 2], image.rgba()[i + 3]});
    }
    return pixels;
}

std::string show(const Pixel& p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}

// Computes the checksum a PNG chunk ends with, bit by bit and without a table: the register starts
// with all bits set and is inverted at the end.
std::uint32_t crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // 0u - (crc & 1u) is all ones when the bit about to be shifted out is 1 and zero
        // otherwise, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes length, type, data and checksum. The vector must begin with the four type letters, since
// the size minus 4 would wrap for anything shorter.
void putChunk(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& typeAndData) {
    // The length counts the data alone: IHDR arrives here with 4 + 13 bytes and is written as 13,
    // IEND with 4 and is written as 0.
    putBigEndian(out, static_cast<std::uint32_t>(typeAndData.size() - 4));
    out.insert(out.end(), typeAndData.begin(), typeAndData.end());
    // The checksum covers type and data but not the length, as PNG requires.
    putBigEndian(out, crc32(typeAndData));
}

/// A PNG whose header claims width x height but whose data holds a few bytes only: decoding
/// it would fail, and allocating for it could exhaust memory.
void writePngHeaderOnly(const fs::path& file, std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header = {'I', 'H', 'D', 'R'};
    putBigEndian(header, width);
    putBigEndian(header, height);
    // Eight bits per channel in RGBA, then the default compression, filter and no interlacing.
    // With the two sizes this makes the 13 bytes an IHDR must have.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(out, header);
    putChunk(out, {'I', 'D', 'A', 'T', 0x78, 0x9C, 0x63, 0x00, 0x00});
    putChunk(out, {'I', 'E', 'N', 'D'});
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                static_cast<std::streamsize>(out.size()));
}

// Straight input pixels of the drawing and what each becomes per theme (Paper and TextColor
// below). Channels are compared premultiplied, so faint white reads as near black.
constexpr Pixel kWhitePixel{255, 255, 255, 255};
// Each channel is 5 below 255, within the tolerance of 20, so it counts as white. The light grey
// below is 25 away and keeps its colour.
constexpr Pixel kNearWhite{250, 250, 250, 255};
constexpr Pixel kLightGrey{230, 230, 230, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};
// The blue channel sits exactly on the tolerance of 20 and still counts as black. The dark grey
// below, at 25, does not.
constexpr Pixel kNearBlack{15, 18, 20, 255};
constexpr Pixel kDarkGrey{25, 25, 25, 255};
constexpr Pixel kClear{0, 0, 0, 0};
// Premultiplying by alpha 0 wipes the colour, so this pixel comes back as kClear in every theme.
constexpr Pixel kClearWhite{255, 255, 255, 0};
// Premultiplied this is 128 in each channel, neither near white nor near black, so it is left
// alone.
constexpr Pixel kHalfWhite{255, 255, 255, 128};
// Premultiplied colour is 0, so it counts as black and becomes the fully opaque text colour in
// Sepia and Dark: the replacement brings its own alpha.
constexpr Pixel kHalfBlack{0, 0, 0, 128};
constexpr Pixel kFaintWhite{255, 255, 255, 10};
constexpr Pixel kRed{255, 0, 0, 255};
// The same grey as the marker in the route comparison below. A drawing that holds it must keep it.
constexpr Pixel kMarkerGrey{197, 198, 199, 255};

// The order matters: the expected lists of the recolouring test are matched to it by index, so a
// pixel added here needs an entry in each of them. Its length, 13, is also the picture width that
// the hide and show test expects.
const std::vector<Pixel> kDrawing = {kWhitePixel, kNearWhite,  kLightGrey, kBlackPixel, kNearBlack, kDarkGrey, kClear,
                                     kClearWhite, kHalfWhite,  kHalfBlack, kFaintWhite, kRed,       kMarkerGrey};

// These five values are the hex colours SetUp gives to Paper and TextColor, written as channels:
// #FAF0E6 is 250, 240, 230. Change both places together.
constexpr Pixel kPaperNormal{250, 240, 230, 255};
constexpr Pixel kPaperSepia{244, 236, 216, 255};
constexpr Pixel kPaperDark{32, 33, 36, 255};
constexpr Pixel kInkSepia{91, 70, 54, 255};
constexpr Pixel kInkDark{232, 234, 237, 255};

/// A context over a temporary assets folder with a factory that reads it, the viewer
/// background "Paper" and the text colour "TextColor" per theme.
class BorderImagesTest : public ColoursFixture {
protected:
    void SetUp() override {
        // Must run first: it wires the library and clears the colour definitions and styles, so
        // anything defined before it would be lost.
        ColoursFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kav-borders-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        root = mkdtemp(pattern.data());
        assets = root / "assets";
        fs::create_directories(assets);
        // This setting is reached through a free function and not through the fixture, so it is
        // saved here and put back in TearDown to keep the temporary folder out of later tests.
        savedAssets = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = assets;

        auto fileManager = std::make_shared<ios::FileManagerIOS>();
        auto factory = std::make_shared<ios::RizezivorFactoryIOS>();
        String assetsText = String::fromUtf8(assets.string());
        fileManager->setAssetsPath(assetsText);
        fileManager->setAppDefinition(library);
        factory->setFileManager(fileManager);
        factory->setLibrary(library);
        factory->setAssetsPath(assetsText);
        // Replaces the context the base fixture wired with one whose file manager and factory both
        // read the temporary assets folder. It is also made the shared instance, so code that asks
        // for that one gets the same object.
        context = app::Vedodurod::create(library, fileManager, factory);
        app::Vedodurod::setSharedInstance(context);

        colourDef(u"Paper", {{u"Normal", u"#FAF0E6"}, {u"Sepia", u"#F4ECD8"}, {u"Dark", u"#202124"}});
        colourDef(u"TextColor", {{u"Normal", u"#000000"}, {u"Sepia", u"#5B4636"}, {u"Dark", u"#E8EAED"}});
        // The style names the definition, not a colour, so the background follows the current
        // theme.
        appStyle(u"ui.background", u"background-color: Paper");
    }
    void TearDown() override {
        app::runtimeAssetsUrl() = savedAssets;
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot stop the
        // base TearDown from running.
        fs::remove_all(root, ignored);
        ColoursFixture::TearDown();
    }

    // Registers a name for one position and one orientation without touching the disk, so a test
    // can configure a picture before, after or without writing its file.
    void border(const String& filename, common::BorderPosition position, bool portrait) {
        config().getBorderImages().add(filename, position,
                                       portrait ? common::ImageOrientation::PORTRAIT : common::ImageOrientation::LANDSCAPE,
                                       0, 0);
    }
    void writeDrawing(const std::string& name, const std::vector<Pixel>& pixels = kDrawing) {
        // A failing ASSERT_TRUE leaves this helper but not the calling test, which goes on and is
        // reported as failed.
        ASSERT_TRUE(app::ImageFile::writePng(row(pixels), assets / name));
    }
    // The position is passed as its short code, which must match the enum value given to border():
    // TL for TOP_LEFT, BT for BOTTOM.
    std::shared_ptr<platform::Image> load(const char16_t* position, bool portrait = true) {
        return context->loadBorderImageFromAssets_borderPosition_isPortraitMode(position, portrait);
    }

    fs::path root;
    fs::path assets;
    std::optional<fs::path> savedAssets;
};

}  // namespace

TEST_F(BorderImagesTest, RecoloursExactPixelsPerTheme) {
    writeDrawing("tl.png");
    border(u"tl.png", common::BorderPosition::TOP_LEFT, true);
    // Faint white survives the round trip in Normal: 255 becomes 10 at alpha 10, and 10 * 255 / 10
    // gives 255 again.
    const Pixel kFaintAsIs{255, 255, 255, 10};
    // Normal replaces whites alone, so near black keeps 15, 18, 20 there. Sepia and Dark also turn
    // blacks into the text colour, and that includes half black and faint white.
    const struct {
        const char16_t* theme;
        std::vector<Pixel> expected;
    } cases[] = {
        {u"Normal",
         {kPaperNormal, kPaperNormal, kLightGrey, kBlackPixel, kNearBlack, kDarkGrey, kClear, kClear, kHalfWhite,
          kHalfBlack, kFaintAsIs, kRed, kMarkerGrey}},
        {u"Sepia",
         {kPaperSepia, kPaperSepia, kLightGrey, kInkSepia, kInkSepia, kDarkGrey, kClear, kClear, kHalfWhite,
          kInkSepia, kInkSepia, kRed, kMarkerGrey}},
        // The dark paper is itself near black, yet the white of the drawing stays paper; the
        // marker grey of the drawing keeps its colour.
        {u"Dark",
         {kPaperDark, kPaperDark, kLightGrey, kInkDark, kInkDark, kDarkGrey, kClear, kClear, kHalfWhite, kInkDark,
          kInkDark, kRed, kMarkerGrey}},
    };
    for (const auto& c : cases) {
        // The theme must be set before loading, because both the colours and the cache entry
        // depend on it. One file and one border entry serve all three themes.
        config().setCurrentColorTheme(c.theme);
        auto image = load(u"TL");
        ASSERT_NE(image, nullptr) << String(c.theme).toUtf8();
        ASSERT_EQ(image->width(), static_cast<int>(kDrawing.size()));
        auto pixels = pixelsOf(*image);
        for (std::size_t i = 0; i < kDrawing.size(); ++i) {
            EXPECT_EQ(pixels[i], c.expected[i]) << String(c.theme).toUtf8() << " pixel " << i << " "
                                                << show(kDrawing[i]) << " became " << show(pixels[i]);
        }
    }
}

TEST_F(BorderImagesTest, MissingTextColourAndEmptyBackground) {
    // Drops the Paper and TextColor definitions from SetUp, while the style ui.background still
    // names Paper, so neither colour can be resolved.
    config().getColorDefs().clear();
    writeDrawing("r.png", {kWhitePixel, kBlackPixel});
    border(u"r.png", common::BorderPosition::RIGHT, false);
    const struct {
        const char16_t* theme;
        Pixel white;
        Pixel black;
    } cases[] = {
        {u"Normal", kBlackPixel, kBlackPixel},  // no background colour: the white turns black
        {u"Sepia", kBlackPixel, kBlackPixel},   // no text colour: lines stay black
        {u"Dark", kBlackPixel, {255, 255, 255, 255}},  // no text colour: lines turn white
    };
    for (const auto& c : cases) {
        config().setCurrentColorTheme(c.theme);
        auto image = load(u"R", false);
        ASSERT_NE(image, nullptr);
        auto pixels = pixelsOf(*image);
        // In Dark the two pixels trade places: white becomes black and black becomes white. That
        // works because a pixel already replaced is not judged a second time.
        EXPECT_EQ(pixels[0], c.white) << String(c.theme).toUtf8();
        EXPECT_EQ(pixels[1], c.black) << String(c.theme).toUtf8();
    }
}

// With the text colour equal to the grey a marker route would use, the lines stay visible.
TEST_F(BorderImagesTest, DarkLinesInTheMarkerGreyStayVisible) {
    config().getColorDefs().clear();
    colourDef(u"Paper", {{u"Dark", u"#202124"}});
    // #C5C6C7 is 197, 198, 199, the marker itself. Replacing in steps would turn black into this
    // grey and then into the background, and the line would vanish.
    colourDef(u"TextColor", {{u"Dark", u"#C5C6C7"}});
    config().setCurrentColorTheme(u"Dark");
    writeDrawing("b.png", {kWhitePixel, kBlackPixel});
    border(u"b.png", common::BorderPosition::BOTTOM, true);
    auto image = load(u"BT");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (std::vector<Pixel>{kPaperDark, kMarkerGrey}));
}

// Apart from pixels of the marker grey, judging each pixel once gives what replacing white by
// the marker, black by the text colour and the marker by the background gives.
TEST_F(BorderImagesTest, DarkRecolouringMatchesTheMarkerRouteElsewhere) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    app::PixelImage image;
    image.width = 64;
    image.height = 48;
    const app::RGBA32 marker(197, 198, 199, 255);
    for (int i = 0; i < image.width * image.height; ++i) {
        // About one pixel in four gets a random alpha; the others are opaque.
        std::uint8_t alpha = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 256 : 255);
        // Near black, near white or anything, around the threshold of 20.
        const int kind = static_cast<int>(random() % 3);
        auto channel = [&] {
            int value = kind == 0 ? random() % 30 : kind == 1 ? 225 + random() % 31 : random() % 256;
            // Scaling by alpha keeps each channel at or below alpha, as premultiplied pixels
            // require: 240 at alpha 128 becomes 120.
            return static_cast<std::uint8_t>(value * alpha / 255);
        };
        app::RGBA32 pixel(channel(), channel(), channel(), alpha);
        // A pixel that starts as the marker would end as background on the marker route but stays
        // as it is in the recolourer, so it is swapped for red before comparing.
        image.pixels.push_back(pixel == marker ? app::RGBA32::red : pixel);
    }
    const app::RGBA32 background(32, 33, 36, 255);
    auto ours = app::BorderRecolourer(app::BorderRecolourer::Theme::Dark, background, u"#E8EAED").recolour(image);
    // The order matters. Whites are parked on the marker, which is far enough from black to
    // survive the second step, and the last step uses tolerance 0 so that similar greys are not
    // caught.
    auto a = app::changeColorsInImage(image, app::RGBA32::white, marker, 20);
    auto b = app::changeColorsInImage(*a, app::RGBA32::black, app::RGBA32(232, 234, 237, 255), 20);
    auto route = app::changeColorsInImage(*b, marker, background, 0);
    ASSERT_TRUE(ours && route);
    int changed = 0;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        ASSERT_EQ(ours->pixels[i].color, route->pixels[i].color) << "pixel " << i;
        changed += ours->pixels[i] == image.pixels[i] ? 0 : 1;
    }
    // Guards against an empty agreement: if neither way changed anything, the 3072 pixels would
    // match as well.
    EXPECT_GT(changed, 500) << "the sample must hold many near-white and near-black pixels";
}

TEST_F(BorderImagesTest, CacheByOrientationThemeAndPosition) {
    writeDrawing("tl.png", {kWhitePixel});
    border(u"tl.png", common::BorderPosition::TOP_LEFT, true);
    // Both orientations are configured with the same file, so the null expected for landscape
    // below comes from the missing file and not from a missing entry.
    border(u"tl.png", common::BorderPosition::TOP_LEFT, false);
    auto normal = load(u"TL");
    ASSERT_NE(normal, nullptr);
    fs::remove(assets / "tl.png");
    EXPECT_EQ(load(u"TL"), normal) << "the same key is served without reading the file";
    EXPECT_EQ(load(u"TL", false), nullptr) << "landscape is another key; the file is gone";

    // The file has to exist again, because Dark has its own key and its first load reads the disk.
    writeDrawing("tl.png", {kWhitePixel});
    config().setCurrentColorTheme(u"Dark");
    auto dark = load(u"TL");
    ASSERT_NE(dark, nullptr);
    EXPECT_NE(dark, normal);
    EXPECT_EQ(pixelsOf(*dark)[0], kPaperDark);
    // With the file gone, the loads below can be answered by the cache alone.
    fs::remove(assets / "tl.png");
    config().setCurrentColorTheme(u"Normal");
    EXPECT_EQ(load(u"TL"), normal) << "the Normal entry stayed";
    config().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(load(u"TL"), dark);
    // The theme before this is Dark, so getting the Normal picture shows that the unlisted name
    // moved the key away from Dark.
    config().setCurrentColorTheme(u"Charcoal");
    EXPECT_EQ(load(u"TL"), normal) << "themes other than Sepia and Dark share the N key";
}

TEST_F(BorderImagesTest, FailedLoadsAreNotKept) {
    apptest::LogCapture log;
    EXPECT_EQ(load(u"TR"), nullptr) << "no picture configured there";
    border(u"tr.png", common::BorderPosition::TOP_RIGHT, true);
    // All four loads after border() and before it use the same key. Had a null been stored after
    // one of the failures, the last load would return it instead of the picture.
    EXPECT_EQ(load(u"TR"), nullptr) << "file missing";
    std::ofstream(assets / "tr.png") << "not a picture";
    EXPECT_EQ(load(u"TR"), nullptr) << "not a picture";
    EXPECT_GE(log.count("not a readable picture"), 1);
    writeDrawing("tr.png", {kWhitePixel});
    auto image = load(u"TR");
    ASSERT_NE(image, nullptr) << "a later call tries again";
    EXPECT_EQ(pixelsOf(*image)[0], kPaperNormal);
}

TEST_F(BorderImagesTest, NamesLeavingTheAssetsFolderAreRefused) {
    // A real, readable picture lies just outside the assets folder, so a null result comes from
    // the rule on names and not from a missing file.
    ASSERT_TRUE(app::ImageFile::writePng(row({kWhitePixel}), root / "outside.png"));
    // The second name starts inside the folder but climbs two levels after going down one, so it
    // ends outside. The last holds a control character.
    const char16_t* refused[] = {u"../outside.png", u"sub/../../outside.png", u"", u"bad\u0001name.png"};
    for (const char16_t* name : refused) {
        apptest::LogCapture log;
        EXPECT_EQ(context->loadImageFromAssets_filename(name), nullptr) << String(name).toUtf8();
    }
    String absolute = String::fromUtf8((root / "outside.png").string());
    EXPECT_EQ(context->loadImageFromAssets_filename(absolute), nullptr) << "absolute names are refused";

    apptest::LogCapture log;
    // The same rule must hold when the name comes from the border configuration and not straight
    // from the caller.
    border(u"../outside.png", common::BorderPosition::LEFT, true);
    EXPECT_EQ(load(u"L"), nullptr);
    EXPECT_GE(log.count("refused a name"), 1) << "the refusal is logged";

    fs::create_directories(assets / "borders");
    ASSERT_TRUE(app::ImageFile::writePng(row({kBlackPixel}), assets / "borders" / "in.png"));
    EXPECT_NE(context->loadImageFromAssets_filename(u"borders/in.png"), nullptr) << "subfolders are inside";
}

TEST_F(BorderImagesTest, OversizedPicturesAreRefusedBeforeDecoding) {
    // 100000 x 100000 is ten thousand million pixels, about 40 GB at four bytes each.
    writePngHeaderOnly(assets / "huge.png", 100000, 100000);
    // One column over the side limit and a single row high, so the side is what makes it too
    // large, not its area.
    writePngHeaderOnly(assets / "wide.png", app::ImageFile::kMaxSide + 1, 1);
    border(u"huge.png", common::BorderPosition::BOTTOM_RIGHT, true);
    apptest::LogCapture log;
    EXPECT_EQ(load(u"BR"), nullptr);
    EXPECT_EQ(context->loadImageFromAssets_filename(u"wide.png"), nullptr);
    // Exactly one message per file. It names the size, which shows that the header was checked
    // before the broken data could fail to decode.
    EXPECT_EQ(log.count("picture too large"), 2) << ::testing::PrintToString(log.lines());

    writeDrawing("small.png", {kWhitePixel, kWhitePixel, kWhitePixel});
    // The picture is 3 x 1. Here the side 3 exceeds 2; next the side fits in 8 but 3 pixels exceed
    // 2; last both limits equal 3 and the picture is accepted.
    EXPECT_EQ(app::ImageFile::read(assets / "small.png", 2), nullptr) << "wider than the side limit";
    EXPECT_EQ(app::ImageFile::read(assets / "small.png", 8, 2), nullptr) << "more pixels than the limit";
    EXPECT_NE(app::ImageFile::read(assets / "small.png", 3, 3), nullptr) << "limits are inclusive";
}

TEST_F(BorderImagesTest, PremultipliedRoundTrip) {
    auto pixels = app::PremultipliedPixels::fromImage(row({kHalfWhite, kFaintWhite, kClearWhite, {200, 100, 50, 255}}));
    ASSERT_EQ(pixels.pixels.size(), 4u);
    EXPECT_EQ(pixels.pixels[0], app::RGBA32(128, 128, 128, 128));
    EXPECT_EQ(pixels.pixels[1], app::RGBA32(10, 10, 10, 10));
    EXPECT_EQ(pixels.pixels[2], app::RGBA32(0, 0, 0, 0));
    EXPECT_EQ(pixels.pixels[3], app::RGBA32(200, 100, 50, 255));
    auto back = app::PremultipliedPixels::toImage(pixels);
    ASSERT_NE(back, nullptr);
    // Clear white does not come back as white: its colour was lost at alpha 0, so kClear is
    // expected in its place.
    EXPECT_EQ(pixelsOf(*back), (std::vector<Pixel>{kHalfWhite, kFaintWhite, kClear, {200, 100, 50, 255}}));
    // A colour put into a premultiplied picture may claim more colour than its alpha allows.
    pixels.pixels[0] = app::RGBA32(255, 255, 255, 128);
    // Dividing by alpha gives 255 * 255 / 128, about 508, which must be capped at 255; cut to
    // eight bits it would wrap to 252.
    EXPECT_EQ(pixelsOf(*app::PremultipliedPixels::toImage(pixels))[0], (Pixel{255, 255, 255, 128}));
    EXPECT_EQ(app::PremultipliedPixels::toImage(app::PixelImage{}), nullptr);
}

TEST_F(BorderImagesTest, RecolouringAPictureWithoutPixelsGivesNone) {
    const char16_t* themes[] = {u"Normal", u"Sepia", u"Dark"};
    for (const char16_t* theme : themes) {
        config().setCurrentColorTheme(theme);
        // Calls the recolouring directly, without a file or the cache, once per theme because each
        // theme recolours differently.
        EXPECT_EQ(context->changeBorderImageColors_image(platform::Image(0, 0)), nullptr) << String(theme).toUtf8();
    }
}

TEST(BorderOrientationTest, PortraitWhenTallerThanWide) {
    // Equal sides count as landscape, but 0 x 0 is portrait although it is not taller than wide.
    const struct {
        int width;
        int height;
        bool portrait;
    } cases[] = {{400, 800, true}, {800, 400, false}, {600, 600, false}, {0, 0, true}, {0, 500, true},
                 {-1, 10, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(app::Vedodurod::isPortraitMode_width_height(c.width, c.height), c.portrait)
            << c.width << " x " << c.height;
    }
}

// Hiding a page's border sizes every piece 0, so that the panes take its room; showing it
// again gives the pieces the sizes the last loading found.
TEST_F(BorderImagesTest, HiddenBordersTakeNoRoomAndShownOnesTheirLoadedSizes) {
    writeDrawing("tl.png");
    writeDrawing("tp.png");
    border(u"tl.png", common::BorderPosition::TOP_LEFT, true);
    border(u"tp.png", common::BorderPosition::TOP, true);
    auto page = std::make_shared<app::RizezivorPageViewController>();
    app::Borders borders;
    // Borders receives a plain pointer. The page is declared first and therefore outlives it.
    borders.delegate = page.get();
    // A frame designed 400 wide and taller than wide: a 400-point view shows it at its size.
    config().getBorderImages().setTotalWidth(400);
    config().getBorderImages().setTotalHeight(800);
    // The frame size must be set before this call, which works out the scale (400 / 400 is 1) and
    // stores the sizes in borders. The page's constraints change later, in showBorders.
    borders.loadBorders(true, 400);
    const double width = static_cast<double>(kDrawing.size());
    EXPECT_EQ(page->borderTopLeftWidthConstraint.constant, 0) << "loading sizes nothing yet";
    EXPECT_EQ(borders.topLeftWidth, width);
    borders.showBorders();
    EXPECT_EQ(page->borderTopLeftWidthConstraint.constant, width);
    EXPECT_EQ(page->borderTopLeftHeightConstraint.constant, 1);
    EXPECT_EQ(page->borderTopHeightConstraint.constant, 1);
    ASSERT_TRUE(page->borderTopLeftImage->image);

    borders.hideBorders();
    for (double size : {page->borderTopLeftWidthConstraint.constant, page->borderTopLeftHeightConstraint.constant,
                        page->borderTopHeightConstraint.constant, page->borderBottomHeightConstraint.constant}) {
        EXPECT_EQ(size, 0);
    }
    EXPECT_TRUE(page->borderTopLeftImage->hidden);

    // No loading happens in between, so the sizes can come back only from the fields that
    // loadBorders filled and hideBorders left alone.
    borders.showBorders();
    EXPECT_EQ(page->borderTopLeftWidthConstraint.constant, width);
    EXPECT_EQ(page->borderTopHeightConstraint.constant, 1);
    EXPECT_FALSE(page->borderTopLeftImage->hidden);
}

namespace {

/// A border picture of that size (one colour) in the assets, for both orientations.
class BorderScaleTest : public BorderImagesTest {
protected:
    void picture(const char* name, common::BorderPosition position, int width, int height) {
        // Every byte is 128, alpha included, which is about 64 premultiplied: neither near white
        // nor near black. Recolouring leaves it alone, and just the size matters here.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 128);
        ASSERT_TRUE(app::ImageFile::writePng(platform::Image(width, height, rgba), assets / name));
        border(String::fromUtf8(name), position, true);
        border(String::fromUtf8(name), position, false);
    }
    void frame(int width, int height) {
        config().getBorderImages().setTotalWidth(width);
        config().getBorderImages().setTotalHeight(height);
    }
};

// The designed frame scales to the view's width: by its width for a tall frame in portrait,
// else by its height; sizes are truncated, and a frame of no size collapses.
TEST_F(BorderScaleTest, PiecesScaleByTheFrameToTheViewWidth) {
    picture("tl.png", common::BorderPosition::TOP_LEFT, 40, 40);
    picture("bt.png", common::BorderPosition::BOTTOM, 8, 24);
    // The corner picture is 40 x 40 and the strip 24 high. In the second case 667 / 500 is 1.334,
    // so 24 becomes 32.016 and then 32; in the third, 37.5 and 22.5 are cut to 37 and 22, not
    // rounded.
    const struct {
        bool portrait;
        int frameWidth, frameHeight;
        double viewWidth;
        double corner, strip;
    } cases[] = {
        {true, 300, 500, 375, 50, 30},   // scale 1.25
        {false, 300, 500, 667, 53, 32},  // 1.334: 53.36 is 53
        {true, 600, 400, 375, 37, 22},   // 0.9375 by the height
        {true, 400, 400, 200, 20, 12},   // as wide as tall: by the height
        {true, 0, 100, 375, 0, 0},       // 0 wide: scale 0
        {false, 300, 0, 375, 0, 0},
    };
    auto page = std::make_shared<app::RizezivorPageViewController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight) + " at " + std::to_string(c.viewWidth));
        frame(c.frameWidth, c.frameHeight);
        // Borders is new for each case while the page is shared, so the checks after showBorders
        // also prove that sizes left by the case before are overwritten, down to 0 in the last
        // two.
        app::Borders borders;
        borders.delegate = page.get();
        borders.loadBorders(c.portrait, c.viewWidth);
        EXPECT_EQ(borders.topLeftWidth, c.corner);
        EXPECT_EQ(borders.topLeftHeight, c.corner);
        EXPECT_EQ(borders.bottomImageHeight, c.strip);
        EXPECT_EQ(borders.topRightWidth, 0) << "no picture, no size";
        borders.showBorders();
        EXPECT_EQ(page->borderTopLeftWidthConstraint.constant, c.corner);
        EXPECT_EQ(page->borderBottomHeightConstraint.constant, c.strip);
    }
}

TEST_F(BorderScaleTest, RightToLeftSwapsTheSidesAndNoDelegateSizesNothing) {
    // The sizes that are checked all differ, so each number tells which picture landed in a place.
    // The frame is as wide as the view, which keeps the scale at 1.
    picture("l.png", common::BorderPosition::LEFT, 7, 3);
    picture("tr.png", common::BorderPosition::TOP_RIGHT, 5, 9);
    picture("tp.png", common::BorderPosition::TOP, 3, 11);
    frame(100, 200);
    auto page = std::make_shared<app::RizezivorPageViewController>();
    app::Borders borders;
    borders.delegate = page.get();
    // The direction is needed just while loading, since that is when pictures are assigned to
    // sides. It is reset at once so that the second Borders below loads left to right.
    context->rightToLeftInterface = true;
    borders.loadBorders(true, 100);
    context->rightToLeftInterface = false;
    EXPECT_EQ(borders.rightImageWidth, 7) << "the left picture fills the right strip";
    EXPECT_EQ(borders.leftImageWidth, 0);
    EXPECT_TRUE(page->borderRightImage->image);
    EXPECT_EQ(borders.topLeftHeight, 9) << "the top-right picture fills the top-left corner";
    EXPECT_EQ(borders.topLeftWidth, 5);
    EXPECT_EQ(borders.topRightWidth, 0);
    EXPECT_EQ(borders.topImageHeight, 11) << "top and bottom stay";

    app::Borders alone;
    // The top picture is configured and would give 11 at this scale, so its 0 comes from the
    // missing delegate.
    alone.loadBorders(true, 100);
    for (double size : {alone.rightImageWidth, alone.topLeftHeight, alone.topImageHeight}) EXPECT_EQ(size, 0);
    // Neither call may reach for a page when there is no delegate; the test passes by getting
    // through them.
    alone.showBorders();
    alone.hideBorders();
}

}  // namespace
