// What the text-over-image editor is given before it opens: the texts, the pictures of the
// assets folder with their text areas, the fonts, the watermark of the publication shown (never
// one of the publication before) and the orientation the editor gives back when it closes.
#include "colors/ImageFile.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "../support/ScreensFixture.h"
#include "../support/TempFolder.h"
#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "common/config/font/Fonts.h"
#include "common/media/ImageCollections.h"
#include "common/media/ImageRect.h"
#include "imprint/compositor/FontResolver.h"
#include "imprint/config/IMRConfig.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"

#include <gtest/gtest.h>

namespace {

using common::String;
using imprint::IMRWatermarkAlignment;
using screenstest::ScreensFixture;
namespace Feature = rizezivor;

// Runs prepareTextOnImage on a context and reads the result from the editor's configuration. That
// configuration is a single instance for the whole process, so what one test leaves in it is
// visible to the next; SetUp and TearDown therefore reset the parts that would mislead.
class TextOnImagePreparationTest : public ScreensFixture {
protected:
    // The base fixture goes first; the assets folder and the editor are then set for this test on
    // top of it.
    void SetUp() override {
        ScreensFixture::SetUp();
        app::runtimeAssetsUrl() = assets.path;
        editor().watermarkImage.reset();
    }
    // Undoes SetUp in reverse, the base fixture last. The text, fonts and colours of the editor
    // are not reset here, so a test has to call prepare before it reads them.
    void TearDown() override {
        app::runtimeAssetsUrl().reset();
        editor().watermarkImage.reset();
        editor().images.clear();
        ScreensFixture::TearDown();
    }

    static imprint::IMRConfig& editor() { return imprint::IMRConfig::instance(); }

    // Makes the collection of this type on first use and afterwards returns the same one, because
    // getImages answers null for a type not yet added. The reference is to the live collection:
    // pictures added through it are seen by the next prepare.
    common::Images& pictures(const String& type) {
        auto& collections = library->getConfig().getImageCollections();
        if (!collections.getImages(type)) collections.add(std::make_shared<common::Images>(type));
        return *collections.getImages(type);
    }

    /// A small opaque PNG in the assets folder.
    void writePicture(const std::string& name, int width, int height) {
        // Four bytes per pixel, all 200, so 40 by 20 takes 3200 bytes. Casting the width first
        // makes the whole product a size_t.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(app::ImageFile::writePng(platform::Image(width, height, std::move(rgba)), assets.path / name));
    }

    // The default text ends in a comma, which the editor's text loses. No link is passed, so the
    // link must come out empty.
    void prepare(const std::optional<String>& text = String(u"In the beginning,")) {
        context->prepareTextOnImage(text, String(u"Genesis 1:1"), std::nullopt, false, u"DejaVu Sans", nullptr);
    }

    // Destroyed after TearDown has run, so the assets setting no longer names this folder when it
    // goes.
    testsupport::TempFolder assets;
};

TEST_F(TextOnImagePreparationTest, TextsColoursAndOrientationAreWrittenForTheEditor) {
    struct TextCase {
        std::optional<String> given;
        const char16_t* written;
    };
    // Blanks at the end go first and then a single comma: the first text loses two spaces and its
    // comma, while the second has two commas and keeps one. An absent text and a default String
    // both give an empty text.
    const TextCase texts[] = {{String(u"and God said,  "), u"and God said"},
                              {String(u"said,,"), u"said,"},
                              {std::nullopt, u""},
                              {String(), u""}};
    for (const TextCase& c : texts) {
        prepare(c.given);
        EXPECT_EQ(editor().text, String(c.written)) << (c.given ? c.given->toUtf8() : "absent");
    }
    // These fields come from the last call in the loop; the reference, link and font arguments are
    // the same in all of them.
    EXPECT_EQ(editor().reference, u"Genesis 1:1");
    EXPECT_EQ(editor().link, u"") << "no link: empty";
    EXPECT_EQ(editor().defaultFont, u"DejaVu Sans");

    // The done button reads the close text, not the cancel or OK one.
    ASSERT_TRUE(editor().locale.done());
    EXPECT_EQ(*editor().locale.done(), context->getString(common::CommonStringId::BUTTON_CLOSE));
    EXPECT_EQ(*editor().locale.cancel(), context->getString(common::CommonStringId::BUTTON_CANCEL));
    EXPECT_NE(editor().locale, imprint::IMRLocalization::us_en()) << "the editor's own defaults are replaced";
    EXPECT_EQ(editor().theme.contrastColor(), context->getBarBackgroundColor());
    EXPECT_EQ(editor().theme.navTitleColor(), context->getNavBarTintColor());
    // An opaque light grey, 208 of 255 in each channel, expected as a fixed colour where the two
    // above come from the context.
    EXPECT_EQ(editor().theme.buttonBackgroundColor(), (platform::Color{208.0 / 255, 208.0 / 255, 208.0 / 255, 1}));

    struct OrientationCase {
        const char16_t* lock;
        std::optional<imprint::InterfaceOrientation> orientation;
        unsigned mask;
    };
    // The landscape mask 24 is made of the bits 8 and 16; the mask without a lock, 30, is 2 + 4 +
    // 8 + 16 and so contains both others. The lock is compared with its letter case, so
    // "Landscape" counts as no lock.
    const OrientationCase orientations[] = {
        {u"portrait", imprint::InterfaceOrientation::Portrait, 2},
        {u"landscape", imprint::InterfaceOrientation::LandscapeRight, 24},
        {u"Landscape", std::nullopt, 30},
        {u"", std::nullopt, 30},
    };
    for (const OrientationCase& c : orientations) {
        // Has to come before prepare, which copies the orientation into the editor at that moment.
        context->setOrientationLock(c.lock);
        prepare();
        EXPECT_EQ(editor().originalOrientation, c.orientation) << String(c.lock).toUtf8();
        EXPECT_EQ(editor().originalOrientationMask, c.mask) << String(c.lock).toUtf8();
    }
}

TEST_F(TextOnImagePreparationTest, BackgroundPicturesKeepTheirOrderAndTextAreasAndStayInTheAssets) {
    prepare();
    // Checked before any picture is added, so an empty collection is covered as well as a filled
    // one.
    EXPECT_TRUE(editor().images.empty()) << "no background pictures: an empty list";

    auto& background = pictures(common::AppConfig::IMAGE_BACKGROUND);
    auto sea = background.add(u"sea one.jpg", 1080, 1080);
    sea->setTextAreaRect(std::make_shared<common::ImageRect>(0.1f, 0.2f, 0.7f, 0.5f));
    background.add();                                // no file name
    background.add(u"../outside.jpg", 1080, 1080);   // leaves the assets folder
    background.add(u"hills.jpg", 1080, 1080);
    prepare();
    // Four entries went in and two come out. The skipped ones leave no gap: hills.jpg was added
    // fourth and stands at index 1. The size is asserted because the indexes below depend on it.
    ASSERT_EQ(editor().images.size(), 2u);
    EXPECT_EQ(editor().images[0], imprint::IMRImage::fromFile((assets.path / "sea one.jpg").string(),
                                                              imprint::IMRTextArea(0.1f, 0.2f, 0.7f, 0.5f)));
    // No text area was set for this picture, so the expected image is built without one.
    EXPECT_EQ(editor().images[1], imprint::IMRImage::fromFile((assets.path / "hills.jpg").string()));
    // The file path keeps its space, while the image address must have it escaped.
    EXPECT_NE(editor().images[0].imageURL().toUtf8().find("sea%20one.jpg"), std::string::npos);
}

TEST_F(TextOnImagePreparationTest, FontsWithAFileComeFirstThenTheSixPlatformFonts) {
    auto& fonts = library->getConfig().getFonts();
    // No font file is written to the assets folder in this test, so a font is offered on the
    // strength of its configured file name.
    auto serif = fonts.add(u"Noto Serif");
    serif->setFilename(u"fonts/NotoSerif-Regular.ttf");
    serif->setDisplayName(u"Noto Serif Book");
    fonts.add(u"DejaVu Sans");  // no file: not offered
    auto mono = fonts.add(u"DejaVu Sans Mono");
    mono->setFilename(u"fonts/DejaVuSansMono.ttf");  // no display name: the family is shown
    prepare();

    // Turned into pairs of plain strings so that one comparison covers titles, families, order and
    // count, and a mismatch prints readably.
    std::vector<std::pair<std::string, std::string>> offered;
    for (const auto& font : editor().fonts) offered.emplace_back(font.title().toUtf8(), font.fontFamily().toUtf8());
    // DejaVu Sans is missing although prepare passes it as the default font: being the default
    // does not put it in the list. Chalkboard is the one platform entry whose title differs from
    // its family.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Noto Serif Book", context->getFontInfo_fontName(u"Noto Serif").familyName.toUtf8()},
        {"DejaVu Sans Mono", context->getFontInfo_fontName(u"DejaVu Sans Mono").familyName.toUtf8()},
        {"Arial", "Arial"},
        {"Helvetica", "Helvetica"},
        {"Verdana", "Verdana"},
        {"Chalkboard", "Chalkboard SE"},
        {"Avenir", "Avenir"},
        {"Courier New", "Courier New"},
    };
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(editor().fonts[0].fileName(), std::optional<String>(u"fonts/NotoSerif-Regular.ttf"));
    EXPECT_EQ(editor().fonts[2].fileName(), std::nullopt) << "platform fonts have no file";
    // The font file names stay relative; joined to this folder, the first one gives
    // fonts/NotoSerif-Regular.ttf inside the assets.
    EXPECT_EQ(editor().fontBaseURL, std::optional<std::filesystem::path>(assets.path));

    // The editor lists a platform font only where the desktop has it or a same-metric stand-in
    // (Liberation, URW): three of the six.
    const std::pair<const char16_t*, bool> drawn[] = {{u"Arial", true},    {u"Helvetica", true},
                                                      {u"Courier New", true}, {u"Verdana", false},
                                                      {u"Chalkboard SE", false}, {u"Avenir", false}};
    // Inside the loop, offered is the row's flag and hides the list of the same name above. The
    // answers depend on the fonts of the machine that runs the test.
    for (const auto& [family, offered] : drawn) {
        EXPECT_EQ(imprint::FontResolver::familyExists(family), offered) << String(family).toUtf8();
    }
}

TEST_F(TextOnImagePreparationTest, TheWatermarkFollowsItsFeaturesWithItsPositionComparedExactly) {
    writePicture("mark.png", 40, 20);
    pictures(common::AppConfig::IMAGE_WATERMARK).add(u"mark.png", 40, 20);
    auto& features = library->getConfig().getFeatures();
    features.setValue(Feature::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_MARGIN, u"5");
    features.removeFeature(Feature::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_WIDTH);  // a default otherwise
    struct Case {
        const char16_t* position;
        IMRWatermarkAlignment alignment;
    };
    // Bottom left is what an unknown position falls back to: "Top-Left" lands there because of its
    // capitals, and so does the empty position.
    const Case cases[] = {{u"top-left", IMRWatermarkAlignment::TOP_LEFT},
                          {u"Top-Left", IMRWatermarkAlignment::BOTTOM_LEFT},
                          {u"top-centre", IMRWatermarkAlignment::TOP_CENTRE},
                          {u"bottom-centre", IMRWatermarkAlignment::BOTTOM_CENTRE},
                          {u"top-right", IMRWatermarkAlignment::TOP_RIGHT},
                          {u"bottom-right", IMRWatermarkAlignment::BOTTOM_RIGHT},
                          {u"", IMRWatermarkAlignment::BOTTOM_LEFT}};
    for (const Case& c : cases) {
        features.setValue(Feature::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_POSITION, c.position);
        prepare();
        // Asserted before it is dereferenced below.
        ASSERT_TRUE(editor().watermarkImage) << String(c.position).toUtf8();
        EXPECT_EQ(editor().watermarkImage->alignment, c.alignment) << String(c.position).toUtf8();
    }
    // Read from the last prepare of the loop; the margin text "5" has become the number 5.
    EXPECT_EQ(editor().watermarkImage->marginPercent, 5);
    EXPECT_EQ(editor().watermarkImage->widthPercent, 0) << "no width feature: 0";
    ASSERT_TRUE(editor().watermarkImage->watermarkImage);
    // The width written into the file, which shows that the picture itself was read and not just
    // its name.
    EXPECT_EQ(editor().watermarkImage->watermarkImage->width(), 40);

    // Margins and widths from the publication stay within the picture.
    features.setValue(Feature::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_MARGIN, u"-20");
    // Both values lie outside 0 to 100 and are pulled to the nearer end: -20 becomes 0 and 250
    // becomes 100.
    features.setValue(Feature::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_WIDTH, u"250");
    prepare();
    ASSERT_TRUE(editor().watermarkImage);
    EXPECT_EQ(editor().watermarkImage->marginPercent, 0);
    EXPECT_EQ(editor().watermarkImage->widthPercent, 100);
}

TEST_F(TextOnImagePreparationTest, ThePublicationSwitchedToDrawsNoWatermarkOfThePublicationBefore) {
    writePicture("mark.png", 40, 20);
    pictures(common::AppConfig::IMAGE_WATERMARK).add(u"mark.png", 40, 20);
    prepare();
    ASSERT_TRUE(editor().watermarkImage) << "the first publication has its watermark";

    // The next publication of the container app, in a new context: each way of having no
    // watermark leaves the editor without one.
    struct Case {
        const char* what;
        std::optional<const char16_t*> file;
    };
    // An absent file means that no entry is added at all, whereas the empty name adds an entry
    // without a file. The last name climbs out of the assets folder, although a mark.png does
    // exist inside it.
    const Case cases[] = {{"no watermark picture", std::nullopt},
                          {"a picture without a name", u""},
                          {"a picture that is not there", u"missing.png"},
                          {"a picture outside the assets", u"../mark.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the watermark into the editor right before the switch. Without this step the check
        // after it could pass merely because the editor had none to begin with.
        context->prepareTextOnImage(String(u"x"), std::nullopt, std::nullopt, false, u"", nullptr);
        ASSERT_TRUE(editor().watermarkImage);
        auto& marks = pictures(common::AppConfig::IMAGE_WATERMARK);
        while (!marks.isEmpty()) marks.removeAt(0);
        if (c.file) marks.add(String(*c.file), 40, 20);
        // Called after the collection has changed, so the new context starts with the second
        // publication's pictures. The marks reference is used again below, which relies on the
        // library's configuration outliving the change of context.
        makeContext();
        prepare();
        EXPECT_FALSE(editor().watermarkImage);
        // Back to the first publication's watermark for the next case.
        while (!marks.isEmpty()) marks.removeAt(0);
        // The next case begins by expecting a watermark, so the picture has to be back in the
        // collection by then.
        marks.add(u"mark.png", 40, 20);
        prepare();
    }
}

}  // namespace
