// The about page in the built program, driven through the display server on a copy of the
// sample whose about text holds four links: the drawer's About row opens it with the about text
// and the version hidden; a click on a web, a mail or a telephone link hands the address to the
// desktop's handler for its scheme (GIO, here a recorder registered for the test's own data
// folder), a link of any other scheme opens nothing although a handler for it is registered;
// Ctrl+I shows the version line "1.0 (1)"; the app's back button is in the bar and Escape
// goes back to the reading screen. With KAV_SCREENSHOT_DIR set the pictures are written there
// (the ones kept beside this test).
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "context/Constants.h"
#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using windowtest::pointOf;
using windowtest::readText;

using Line = ReaderProgram::Line;
using platform::testsupport::DisplayDriver;
using platform::testsupport::XwdImage;

/// Each link a block of this height, one under the other from the page's top.
constexpr int AboutLinkHeight = 80;

/// The links of the about text, in their order on the page; `opens` says whether the desktop
/// gets the address.
struct AboutLink {
    std::string address;
    bool opens;
};
const std::vector<AboutLink> AboutLinks = {
    {"https://example.org/about", true},
    {"otherapp:open", false},
    {"mailto:team@example.org", true},
    {"tel:+15550100", true},
};

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        makePublication();
        registerRecorder();
    }

    /// A copy of the sample with an about text (its file named in the definition): the links,
    /// each a block of AboutLinkHeight, and a line of text.
    void makePublication() {
        const auto sample = testenv::sourceDir() / "samples" / "web";
        publication = home.path / "publication";
        std::filesystem::copy(sample, publication, std::filesystem::copy_options::recursive);
        std::string text = readText(sample / "Config.xml");
        const std::string anchor = "<version code=\"1\" name=\"1.0\"/>";
        const auto at = text.find(anchor);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + anchor.size(), "\n  <about enabled=\"true\">\n    <filename>about.txt</filename>\n  </about>");
        std::ofstream(publication / "Config.xml", std::ios::trunc) << text;
        std::ofstream about(publication / "about.txt");
        for (const auto& link : AboutLinks) {
            about << "<a href=\"" << link.address << "\" style=\"display:block;height:" << AboutLinkHeight << "px\">"
                  << link.address << "</a>\n";
        }
        about << "A test publication.\n";
    }

    /// A handler of every scheme of the links that writes the address it is given on a line of
    /// `opened`, as the desktop's default for each, for this test's data and settings folders.
    void registerRecorder() {
        opened = home.path / "opened.txt";
        const auto recorder = home.path / "record-address";
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
        ASSERT_EQ(chmod(recorder.c_str(), 0755), 0);
        std::filesystem::create_directories(home.path / "applications");
        const std::string schemes = "x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;"
                                    "x-scheme-handler/tel;x-scheme-handler/otherapp;";
        std::ofstream(home.path / "applications" / "org.example.Recorder.desktop")
            << "[Desktop Entry]\nType=Application\nName=Address recorder\nExec=" << recorder.string()
            << " %u\nNoDisplay=true\nMimeType=" << schemes << "\n";
        std::filesystem::create_directories(home.path / "config");
        std::ofstream list(home.path / "config" / "mimeapps.list");
        list << "[Default Applications]\n";
        for (const char* scheme : {"http", "https", "mailto", "tel", "otherapp"}) {
            list << "x-scheme-handler/" << scheme << "=org.example.Recorder.desktop\n";
        }
    }

    /// Waits until the recorder has written `count` lines; what it wrote.
    std::string openedAddresses(ReaderProgram& program, std::size_t count) {
        std::string text;
        program.waitUntil([&] {
            text = readText(opened);
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
        });
        return text;
    }

    static bool click(ReaderProgram& program, const std::string& at) {
        auto point = pointOf(at);
        return point && program.driver().click(point->first, point->second);
    }

    /// Saves the window's picture once it has settled (two captures ReaderProgram::SettleInterval
    /// apart are equal).
    static bool picture(ReaderProgram& program, const char* name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return program.saveSettledPicture((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name, 8);
    }

    TempDataHome home;
    std::filesystem::path publication;
    std::filesystem::path opened;
};

TEST_F(AboutWindowTest, OpensFromTheDrawerSendsOnlyWebMailAndPhoneLinksOutShowsTheVersionAndLeavesOnEscape) {
    ReaderProgram program(home.path);
    program.setAssets(publication);
    program.environment.push_back("XDG_CONFIG_HOME=" + (home.path / "config").string());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();

    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    const std::string aboutRow = windowtest::drawerRow(*drawer, app::Constants::About2Segue.toUtf8());
    ASSERT_FALSE(aboutRow.empty()) << "the drawer lists About when there is an about text\n" << program.linesOf("drawer");
    ASSERT_TRUE(click(program, aboutRow));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AboutViewController"; }))
        << program.log();
    auto shown = program.waitFor("about", [](const Line& line) { return line["loaded"] == "yes" && !line["page-origin"].empty(); });
    ASSERT_TRUE(shown) << program.linesOf("about") << program.log();
    EXPECT_EQ((*shown)["title"], "About");
    EXPECT_EQ((*shown)["version"], "") << "the version stays hidden until asked for";
    EXPECT_EQ((*shown)["crash-button"], "hidden");
    auto bar = program.waitFor("bar-items", [](const Line& line) { return line["screen"] == "app::AboutViewController"; });
    ASSERT_TRUE(bar) << program.linesOf("bar-items");
    EXPECT_EQ((*bar)["items"].rfind("CustomBackButton", 0), 0u) << "the app's back button first: " << (*bar)["items"];
    EXPECT_TRUE(picture(program, "about-page.png"));

    // Each link clicked in the middle of its block; an allowed one is waited for before the next.
    const auto origin = pointOf((*shown)["page-origin"]);
    ASSERT_TRUE(origin);
    std::size_t expected = 0;
    std::string sent;
    for (std::size_t i = 0; i < AboutLinks.size(); ++i) {
        const int y = origin->second + 8 + static_cast<int>(i) * AboutLinkHeight + AboutLinkHeight / 2;
        ASSERT_TRUE(program.driver().click(origin->first + 60, y)) << AboutLinks[i].address;
        if (!AboutLinks[i].opens) continue;
        ++expected;
        sent += AboutLinks[i].address + "\n";
        EXPECT_EQ(openedAddresses(program, expected), sent) << "after " << AboutLinks[i].address << "\n" << program.log();
    }
    // Nothing came after the last allowed one, and the page stayed on its own text.
    EXPECT_EQ(readText(opened), sent);
    EXPECT_EQ(program.log().find("otherapp"), std::string::npos) << program.log();

    ASSERT_TRUE(program.driver().key("ctrl+i"));
    auto version = program.waitFor("about", [](const Line& line) { return !line["version"].empty(); });
    ASSERT_TRUE(version) << program.linesOf("about");
    EXPECT_EQ((*version)["version"], "1.0 (1)");
    EXPECT_FALSE((*version)["version-at"].empty());
    EXPECT_EQ((*version)["crash-button"], "hidden") << "the sample does not turn crash reporting on";
    EXPECT_TRUE(picture(program, "about-page-version.png"));

    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << "Escape leaves\n" << program.linesOf("screen") << program.log();
    EXPECT_EQ(program.log().find("Gtk-CRITICAL"), std::string::npos) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
