/*
 * Builds a publication folder on disk from the sample and returns its path, which a test hands to
 * the program as its assets before starting it. The edits to Config.xml gather in one string that
 * is written once, after the last of them. The files the new entries name (about text, contents,
 * background picture) are then written beside it under the same names, so a name changed in one
 * place must change in the other.
 */
#pragma once

// A publication for the window tests that open every screen the reading screen offers.

#include "WindowTestText.h"

#include "imprint/picture/PictureEncoder.h"
#include "common/tests/support/TestEnvironment.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace windowtest {

/// A copy of the sample that offers every screen the reading screen opens: My Account, the
/// audio downloads page, a reading plan, an about text, a contents screen (one item, Ruth 1; the
/// program starts on the place read) and the text over a picture besides the sample's own.
inline std::filesystem::path everyScreenPublication(const std::filesystem::path& folder) {
    const auto copy = windowtest::sampleWithMainFeature(folder, "user-accounts");
    const auto source = testenv::sourceDir();
    const auto plans = source / "app" / "tests" / "window" / "fixtures" / "plans";
    // Called without copy options, this throws when the target exists, so the folder must not
    // already hold a plan file of this name.
    std::filesystem::copy_file(plans / "plan-web-365.txt", copy / "plan-web-365.txt");
    std::string config = windowtest::readText(copy / "Config.xml");
    const std::string planConfig = windowtest::readText(plans / "Config.xml");
    // The search text starts with the two spaces before the tag, so the cut block keeps its
    // indentation.
    const auto planFrom = planConfig.find("  <plans>"), planTo = planConfig.find("</plans>");
    // The closing tag has 8 characters; the 9 takes in the one after it as well. The fixture must
    // contain the plans block, as substr throws when the start was not found.
    config = windowtest::replacedOnce(config, "<layouts", planConfig.substr(planFrom, planTo + 9 - planFrom) + "\n  <layouts");
    // The replacement begins with the text it replaces, so the opening tag stays and the new
    // features become its first children.
    config = windowtest::replacedOnce(config, "<features type=\"main\">",
                                      "<features type=\"main\">\n    <feature name=\"text-on-image\" value=\"true\"/>\n"
                                      "    <feature name=\"audio-download-manager\" value=\"true\"/>");
    config = windowtest::replacedOnce(config, "<features type=\"bc\">",
                                      "<features type=\"bc\">\n      <feature name=\"bc-allow-text-on-image\" value=\"true\"/>");
    config = windowtest::replacedOnce(config, "<traits>", "<traits>\n    <trait name=\"has-downloadable-audio\" value=\"true\"/>");
    // The declared 64 by 64 matches the picture encoded below.
    config = windowtest::replacedOnce(
        config, "</images>",
        "</images>\n  <images type=\"background\">\n    <image width=\"64\" height=\"64\">verse-background.png</image>\n  </images>");
    config = windowtest::replacedOnce(config, "<version code=\"1\" name=\"1.0\"/>",
                                      "<version code=\"1\" name=\"1.0\"/>\n  <about enabled=\"true\">\n"
                                      "    <filename>about.txt</filename>\n  </about>");
    config = windowtest::replacedOnce(config, "</app-definition>",
                                      "  <contents-filename>contents.xml</contents-filename>\n</app-definition>");
    windowtest::writeText(copy / "Config.xml", config);
    windowtest::writeText(copy / "about.txt", "A test publication.\n");
    // The item's id, ruth, joins the two parts: the item is defined once under contents-items, and
    // the screen refers to it by that id.
    windowtest::writeText(copy / "contents.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<contents>\n  <title lang=\"en\">Home</title>\n"
                          "  <features>\n    <feature name=\"show-titles\" value=\"true\"/>\n"
                          "    <feature name=\"launch-action\" value=\"previous\"/>\n  </features>\n"
                          "  <contents-items>\n    <contents-item id=\"ruth\">\n      <title lang=\"en\">Ruth 1</title>\n"
                          "      <link type=\"reference\" target=\"RUT.1\" />\n    </contents-item>\n  </contents-items>\n"
                          "  <contents-screens>\n    <contents-screen id=\"1\">\n      <title lang=\"en\">Home</title>\n"
                          "      <items>\n        <item id=\"ruth\" />\n      </items>\n    </contents-screen>\n"
                          "  </contents-screens>\n</contents>\n");
    // A grey square, opaque.
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 0x80);
    // Four bytes make a pixel with alpha last, so indexes 3, 7, 11 and so on up to 16383 become
    // 0xFF while the colour bytes stay 0x80.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 0xFF;
    const auto png = imprint::PictureEncoder::png(platform::Image(64, 64, pixels));
    if (png) {
        // The temporary stream closes at the end of this statement, so the picture is on disk
        // before the folder is returned.
        std::ofstream(copy / "verse-background.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    return copy;
}

}  // namespace windowtest
