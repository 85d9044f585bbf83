// Pictures in the app definition: image collections, image attributes and placements, the
// adaptive launcher icon and the border images.

#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/media/ImageRect.h"
#include "common/media/Images.h"
#include "common/media/Placements.h"
#include "common/publishing/AdaptiveIcon.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::BorderPosition;
using common::Image;
using common::ImageRect;
using common::String;
using namespace appdeftest;
using namespace mediatest;

// Looks up a collection by its type name in the library's own config. Pictures added to the result
// are therefore part of what the library writes.
std::shared_ptr<common::Images> collection(const std::shared_ptr<AppLibrary>& library, const char16_t* type) {
    return library->getAppConfig().getImageCollections().getImages(type);
}

// Four pictures are given and two remain in the list. The last has no file name and is dropped,
// and lost.png belongs to an unknown collection, so it must not slip into the illustrations.
TEST(ImagesTest, ImagesAreReadWithTheirAttributesAndPlacements) {
    Read read = readWithProblems(wrap(
        "<images type=\"illustration\">"
        "<image width=\"640\" height=\"480\" lang=\"fr\" zoom=\"allow\" resizing=\"custom\" resizing-width=\"w320px\""
        " text-area=\"  0.1 0.2\t0.7  0.6 \">maps/Canaan.png</image>"
        "<image width=\"10\" resizing=\"prevent\" resizing-width=\"99\">"
        "<filename>maps/Sinai.png</filename>"
        "<placement pos=\"after\" ref=\"EXO 19:1\" caption=\"Mount Sinai\"/>"
        "<placement pos=\"top\" ref=\"EXO 20:1\"/>"
        "<placement pos=\"top\"/>"
        "</image>"
        "<image zoom=\"maybe\"></image>"
        "</images>"
        "<images type=\"no-such-collection\"><image>lost.png</image></images>"));
    ASSERT_TRUE(read.ok);
    auto illustrations = collection(read.library, u"illustration");
    ASSERT_EQ(illustrations->size(), 2);
    const Image& canaan = *illustrations->get(0);
    EXPECT_EQ(canaan.getFilename(), u"maps/Canaan.png");
    EXPECT_EQ(canaan.getWidth(), 640);
    EXPECT_EQ(canaan.getHeight(), 480);
    EXPECT_EQ(canaan.getLanguage(), u"fr");
    EXPECT_EQ(canaan.getZoomType(), common::ImageZoomType::ALLOW_ZOOM);
    EXPECT_EQ(canaan.getResizingType(), common::ImageResizingType::CUSTOM_RESIZING);
    // The number is picked out of the text around it: "w320px" gives 320.
    EXPECT_EQ(canaan.getResizingWidth(), 320);
    // Any run of spaces and tabs separates the values, so the text gives 0.1, 0.2, 0.7 and 0.6.
    // The second is the top and the third the width.
    ASSERT_TRUE(canaan.hasTextAreaRect());
    EXPECT_FLOAT_EQ(canaan.getTextAreaRect()->getTop(), 0.2f);
    EXPECT_FLOAT_EQ(canaan.getTextAreaRect()->getWidth(), 0.7f);

    const Image& sinai = *illustrations->get(1);
    EXPECT_EQ(sinai.getFilename(), u"maps/Sinai.png");
    EXPECT_EQ(sinai.getWidth(), 10) << "a single known dimension is kept";
    EXPECT_EQ(sinai.getHeight(), 0);
    // The resizing-width of 99 is not taken over, because the resizing here is "prevent" and not
    // "custom".
    EXPECT_EQ(sinai.getResizingWidth(), 0);
    // The third placement has no ref and is dropped.
    ASSERT_EQ(sinai.getPlacements().size(), 2);
    EXPECT_EQ(sinai.getPlacements().get(0)->getPosition(), common::PlacementPosition::AFTER);
    EXPECT_EQ(sinai.getPlacements().get(0)->getReference(), u"EXO 19:1");
    EXPECT_EQ(sinai.getPlacements().get(0)->getCaption(), u"Mount Sinai");
    // A missing caption is null, which differs from an empty one.
    EXPECT_TRUE(sinai.getPlacements().get(1)->getCaption().isNull());
    // The bad zoom is reported even though the picture that carries it is dropped for having no
    // name.
    EXPECT_TRUE(hasProblem(read.problems, "Unknown zoom in image: \"maybe\""));
}

// A bad value costs only itself: the width "wide" becomes 0 while the height 200 next to it is
// kept, and an unknown position removes the placement but not c.png. Each bad value falls back to
// the default of its field, and the read as a whole still succeeds.
TEST(ImagesTest, BadValuesAreReportedAndTheRestLoads) {
    Read read = readWithProblems(wrap(
        "<images type=\"drawer\">"
        "<image width=\"wide\" height=\"200\" text-area=\"0.1 0.1 0.8\">a.png</image>"
        "<image text-area=\"0.1 x 0.8 0.8\" resizing=\"huge\">b.png</image>"
        "<image><placement pos=\"beside\" ref=\"GEN 1:1\"/>c.png</image>"
        "</images>"
        "<adaptive-icon><foreground inset=\"lots\"><image>fg.png</image></foreground></adaptive-icon>"
        "<border-images width=\"x12\" height=\"\"><border-image pos=\"top\" orient=\"portrait\" width=\"big\">"
        "<filename>top.png</filename></border-image></border-images>"));
    ASSERT_TRUE(read.ok);
    auto drawer = collection(read.library, u"drawer");
    ASSERT_EQ(drawer->size(), 3);
    EXPECT_EQ(drawer->get(0)->getWidth(), 0);
    EXPECT_EQ(drawer->get(0)->getHeight(), 200);
    // Three numbers, or four values of which one is not a number, leave the picture without a text
    // area, and both cases give the same message.
    EXPECT_FALSE(drawer->get(0)->hasTextAreaRect());
    EXPECT_FALSE(drawer->get(1)->hasTextAreaRect());
    EXPECT_EQ(drawer->get(1)->getResizingType(), common::ImageResizingType::DEFAULT);
    EXPECT_FALSE(drawer->get(2)->hasPlacements());
    EXPECT_EQ(drawer->get(2)->getFilename(), u"c.png");
    const auto& config = read.library->getAppConfig();
    EXPECT_EQ(config.getAdaptiveIcon().getForegroundImage().getFilename(), u"fg.png");
    EXPECT_EQ(config.getAdaptiveIcon().getForegroundInset(), 0);
    ASSERT_EQ(read.library->getAppConfig().getBorderImages().size(), 1);
    // The total width is read leniently, so "x12" gives 12. The width of a single border picture
    // has no digits to find in "big", so it becomes 0 and is reported.
    EXPECT_EQ(read.library->getAppConfig().getBorderImages().getTotalWidth(), 12);
    EXPECT_EQ(read.library->getAppConfig().getBorderImages().get(0)->getWidth(), 0);
    for (const char* expected : {"Not a whole number in attribute width of image: \"wide\"",
                                 "ImageRect must contain four values: 0.1 0.1 0.8",
                                 "ImageRect must contain four values: 0.1 x 0.8 0.8", "Unknown resizing in image: \"huge\"",
                                 "Unknown pos in placement: \"beside\"",
                                 "Not a number in attribute inset of foreground: \"lots\"",
                                 "Not a whole number in attribute width of border-image: \"big\""}) {
        EXPECT_TRUE(hasProblem(read.problems, expected)) << expected;
    }
}

// No content, blanks only and an empty filename element all count as having no name, so the list
// ends up empty.
TEST(ImagesTest, ImagesWithoutAFileNameLeaveTheirList) {
    Read read = readWithProblems(wrap(
        "<images type=\"illustration\"><image/><image>  </image><image><filename></filename></image></images>"));
    EXPECT_TRUE(collection(read.library, u"illustration")->isEmpty());
    EXPECT_EQ(section(writeBuilder(read.library), "images"), "");
    // A list holding only unnamed images (as a broken file can leave it) writes nothing.
    collection(read.library, u"launcher")->add();
    EXPECT_EQ(section(writeBuilder(read.library), "images"), "");
}

// Values are compared with the default as they would be written, to three decimals: 0.1004 and
// 0.0996 both become 0.100 and 0.8004 becomes 0.800, so the second row counts as the default.
// Whole values are written without decimals, as in "0 0 1 1". A null in the written column means
// that the attribute must be absent.
TEST(ImagesTest, TextAreasAreWrittenOnlyWhenTheyDifferFromTheDefault) {
    struct Case {
        ImageRect rect;
        const char* written;
    } cases[] = {
        {{0.1f, 0.1f, 0.8f, 0.8f}, nullptr},
        {{0.1004f, 0.0996f, 0.8f, 0.8004f}, nullptr},
        {{0.1f, 0.1f, 0.7f, 0.8f}, "0.100 0.100 0.700 0.800"},
        {{0.f, 0.f, 1.f, 1.f}, "0 0 1 1"},
        {{0.25f, 0.f, 0.5f, 1.f}, "0.250 0 0.500 1"},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        auto image = collection(library, u"illustration")->add();
        image->setFilename(u"p.png");
        image->setTextAreaRect(std::make_shared<const ImageRect>(c.rect));
        std::string images = section(writeBuilder(library), "images");
        if (c.written) {
            EXPECT_NE(images.find(std::string("text-area=\"") + c.written + "\""), std::string::npos) << images;
            // Reading the written text and formatting it again must give the same string, so
            // rounding happens once and does not drift.
            auto back = collection(readLibrary(writeBuilder(library)), u"illustration");
            EXPECT_EQ(back->get(0)->getTextAreaRect()->getAsString().toUtf8(), c.written);
        } else {
            EXPECT_EQ(images.find("text-area"), std::string::npos) << images;
        }
    }
}

// A picture without placements is one element with the name as its text. One with placements needs
// child elements, so its name moves into a filename child. The third picture has no name and is
// left out, which is why two come back from the read.
TEST(ImagesTest, ImagesAreWrittenInOneLineOrWithTheirPlacements) {
    auto library = newLibrary();
    auto illustrations = collection(library, u"illustration");
    auto plain = illustrations->add();
    plain->setFilename(u"Ruth & Naomi.png");
    plain->setFilename(u"r0.png", true);
    plain->setWidth(300);
    plain->setLanguage(u"en\"x");
    plain->setZoomType(common::ImageZoomType::PREVENT_ZOOM);
    // Custom resizing with no width set is still written with resizing-width="0".
    plain->setResizingType(common::ImageResizingType::CUSTOM_RESIZING);
    auto placed = illustrations->add();
    placed->setFilename(u"map.png");
    placed->getPlacements().add(common::PlacementPosition::BEFORE, u"RUT 1:1")->setCaption(u"Moab <east>");
    auto unnamed = illustrations->add();
    unnamed->setFilename(u"", false);

    EXPECT_EQ(section(writeBuilder(library), "images"),
              "<images type=\"illustration\">\r\n"
              "    <image width=\"300\" lang=\"en&quot;x\" zoom=\"prevent\" resizing=\"custom\" resizing-width=\"0\">"
              "Ruth &amp; Naomi.png</image>\r\n"
              "    <image>\r\n"
              "      <filename>map.png</filename>\r\n"
              "      <placement pos=\"before\" ref=\"RUT 1:1\" caption=\"Moab &lt;east&gt;\"/>\r\n"
              "    </image>\r\n"
              "  </images>");
    std::string obfuscated = writeBuilder(library, true);
    EXPECT_NE(obfuscated.find(">r0.png</image>"), std::string::npos);
    EXPECT_NE(obfuscated.find("<filename>map.png</filename>"), std::string::npos) << "plain name without an obfuscated one";
    // The app form holds the illustrations but not the other collections.
    collection(library, u"launcher")->add()->setFilename(u"launcher.png");
    EXPECT_NE(writeBuilder(library).find("launcher.png"), std::string::npos);
    EXPECT_EQ(writeApp(library).find("launcher.png"), std::string::npos);

    auto back = collection(readLibrary(writeBuilder(library)), u"illustration");
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ(back->get(0)->getFilename(), u"Ruth & Naomi.png");
    EXPECT_EQ(back->get(0)->getLanguage(), u"en\"x");
    EXPECT_EQ(back->get(0)->getWidth(), 300) << "a single known dimension survives";
    EXPECT_EQ(back->get(1)->getPlacements().get(0)->getCaption(), u"Moab <east>");
}

// The percent sign is optional when reading, so "20" and "20%" both give 20 and are written as
// "20%". A fraction is written with two decimals, so 12.5 becomes "12.50%". An empty inset gives 0
// and no attribute.
TEST(ImagesTest, AdaptiveIconIsReadAndWrittenForTheBuilder) {
    struct Case {
        const char* inset;
        double value;
        const char* written;
    } cases[] = {{"12.5%", 12.5, "12.50%"}, {"20", 20, "20%"}, {"20%", 20, "20%"}, {"", 0, nullptr}};
    for (const Case& c : cases) {
        // The color element occurs both in the icon background and in the colors list after it.
        // The second one, #FFFFFF, must not replace the icon's #1A2B3C.
        std::string xml = wrap(std::string("<adaptive-icon><foreground inset=\"") + c.inset +
                               "\"><image>icon_fg.png</image></foreground>"
                               "<background><image>icon_bg.png</image><color value=\"#1A2B3C\"/></background>"
                               "</adaptive-icon><colors type=\"main\"><color name=\"PrimaryColor\" value=\"#FFFFFF\"/></colors>");
        auto library = readLibrary(xml);
        const common::AdaptiveIcon& icon = library->getAppConfig().getAdaptiveIcon();
        EXPECT_DOUBLE_EQ(icon.getForegroundInset(), c.value) << c.inset;
        EXPECT_EQ(icon.getForegroundImage().getFilename(), u"icon_fg.png");
        EXPECT_EQ(icon.getBackgroundImage().getFilename(), u"icon_bg.png");
        EXPECT_EQ(icon.getBackgroundColor(), u"#1A2B3C");
        std::string foreground = c.written ? std::string("<foreground inset=\"") + c.written + "\">" : "<foreground>";
        EXPECT_EQ(section(writeBuilder(library), "adaptive-icon"),
                  "<adaptive-icon>\r\n"
                  "    " + foreground + "\r\n"
                  "      <image>icon_fg.png</image>\r\n"
                  "    </foreground>\r\n"
                  "    <background>\r\n"
                  "      <image>icon_bg.png</image>\r\n"
                  "      <color value=\"#1A2B3C\"/>\r\n"
                  "    </background>\r\n"
                  "  </adaptive-icon>");
        // The icon is written in the builder form alone, so the app form must not mention it.
        EXPECT_EQ(writeApp(library).find("adaptive-icon"), std::string::npos);
    }
}

// Both spellings of the position are read as TOP_RIGHT, and writing settles on top_right. Of four
// pictures two remain: one has no orientation and one has an unknown orientation.
TEST(ImagesTest, BorderImagesAcceptBothTopRightTextsAndAreWrittenForTheApp) {
    Read read = readWithProblems(wrap(
        "<border-images width=\"1080\" height=\"1920\">"
        "<border-image pos=\"top_right\" orient=\"portrait\" width=\"60\" height=\"60\"><filename>tr.png</filename>"
        "</border-image>"
        "<border-image pos=\"top-right\" orient=\"landscape\" width=\"\" height=\"40\"><filename>tr_l.png</filename>"
        "</border-image>"
        "<border-image pos=\"left\"><filename>no-orient.png</filename></border-image>"
        "<border-image pos=\"bottom-left\" orient=\"sideways\"><filename>skipped.png</filename></border-image>"
        "</border-images>"));
    // The skipped pictures' names must not replace the names of those read before them.
    ASSERT_TRUE(read.ok);
    common::BorderImages& images = read.library->getAppConfig().getBorderImages();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.get(0)->getPosition(), BorderPosition::TOP_RIGHT);
    EXPECT_EQ(images.get(1)->getPosition(), BorderPosition::TOP_RIGHT);
    // An empty width counts as 0 and is later written as width="0", not left out.
    EXPECT_EQ(images.get(1)->getWidth(), 0);
    EXPECT_EQ(images.get(1)->getFilename(), u"tr_l.png") << "a skipped border picture's name goes nowhere";
    EXPECT_TRUE(hasProblem(read.problems, "Unknown orient in border-image: \"sideways\""));

    EXPECT_EQ(section(writeApp(read.library), "border-images"),
              "<border-images width=\"1080\" height=\"1920\">"
              "<border-image pos=\"top_right\" orient=\"portrait\" width=\"60\" height=\"60\"><filename>tr.png</filename>"
              "</border-image>"
              "<border-image pos=\"top_right\" orient=\"landscape\" width=\"0\" height=\"40\"><filename>tr_l.png</filename>"
              "</border-image></border-images>");
    // Border pictures go the other way from the adaptive icon: the app form holds them and the
    // builder form does not. A library without any writes no element in the app form either.
    EXPECT_EQ(section(writeBuilder(read.library), "border-images"), "");
    EXPECT_EQ(section(writeApp(newLibrary()), "border-images"), "");
}

TEST(ImagesTest, SampleFragmentSurvivesTheRoundTrip) {
    std::string fragment = readFragment("41-images.xml");
    ASSERT_FALSE(fragment.empty());
    Read read = readWithProblems(wrap(fragment));
    ASSERT_TRUE(read.ok);
    // The message is built only if the check fails, and then the list has at least one entry, so
    // the index is valid.
    EXPECT_TRUE(read.problems.empty()) << read.problems[0].toUtf8();
    // The counts are checked apart from the round trip, so the test also shows that launcher
    // pictures, icon and border pictures each reached the model in the first read.
    EXPECT_EQ(collection(read.library, u"launcher")->size(), 2);
    EXPECT_TRUE(read.library->getAppConfig().getAdaptiveIcon().isDefined());
    EXPECT_EQ(read.library->getAppConfig().getBorderImages().size(), 2);
    expectStableRoundTrip(wrap(fragment));
}

} // namespace
} // namespace rizezivor
