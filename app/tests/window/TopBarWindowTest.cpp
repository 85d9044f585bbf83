// The reading screen's top bar in the built program's window, with input through the display
// server: the chapter button (a click, and Ctrl+L) opens the chapter grid, a chapter the verse
// grid, and the verse picked is at the top of that chapter's page; the history page lists the
// places read and goes back to one; F11 hides the top bar and the audio bar under the page and
// Escape or F11 brings both back; a book that cannot be read is said in the error banner on
// screen; every button of the bar and every row of the More drop-down names its key in its
// tooltip; every control of the reading screen, the grids and the text panel has a name a person
// reads over AT-SPI. With KAV_SCREENSHOT_DIR set, the pictures of the bar and of the drop-down in the
// light and dark themes are written there (the ones kept beside this test). Skips without a
// display, xdotool or the built program.
#include "ReaderProgram.h"

#include "AccessibleTree.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/SupportFolders.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Line = ReaderProgram::Line;

std::optional<std::pair<int, int>> topBarPoint(const std::string& text) {
    int x = 0;
    int y = 0;
    if (std::sscanf(text.c_str(), "%d,%d", &x, &y) != 2) return std::nullopt;
    return std::make_pair(x, y);
}

/// A tooltip that names the key of its action: Ctrl+…, Alt+…, Shift+… or a function key.
bool tipNamesAKey(const std::string& tip) {
    static const std::regex key(R"((Ctrl|Alt|Shift)\+\S|\bF[0-9]{1,2}\b)");
    return std::regex_search(tip, key);
}

/// The names of a "left" or "right" field.
std::vector<std::string> topBarNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, '|');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

/// The verse links of a "verse-links" line in the order the page lists them ("V-3", ...), with
/// their heights in the window.
std::vector<std::pair<std::string, int>> verseLinksOf(const std::string& links) {
    std::vector<std::pair<std::string, int>> found;
    std::stringstream in(links);
    for (std::string link; in >> link;) {
        const auto equals = link.find('=');
        auto at = equals == std::string::npos ? std::nullopt : topBarPoint(link.substr(equals + 1));
        if (at) found.emplace_back(link.substr(0, equals), at->second);
    }
    return found;
}

/// The picture's top left `width` by `height` (as much of it as there is).
platform::testsupport::XwdImage topBarCrop(const platform::testsupport::XwdImage& image, int width, int height) {
    platform::testsupport::XwdImage part;
    part.width = std::min(width, image.width);
    part.height = std::min(height, image.height);
    for (int row = 0; row < part.height; ++row) {
        const auto from = image.rgb.begin() + static_cast<std::ptrdiff_t>(row) * image.width * 3;
        part.rgb.insert(part.rgb.end(), from, from + part.width * 3);
        if (image.alpha.empty()) continue;
        const auto alpha = image.alpha.begin() + static_cast<std::ptrdiff_t>(row) * image.width;
        part.alpha.insert(part.alpha.end(), alpha, alpha + part.width);
    }
    return part;
}

/// The status lines of that event read so far, for the failure messages.
std::string topBarLines(const ReaderProgram& program, const std::string& event) {
    std::string text;
    for (const auto& line : program.lines()) {
        if (line.event != event) continue;
        text += event + ":";
        for (const auto& [key, value] : line.fields) text += " " + key + "=" + value;
        text += "\n";
    }
    return text;
}

class TopBarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }
    static std::filesystem::path pictureFolder(const TempDataHome& home) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return keep ? std::filesystem::path(keep) : home.path;
    }
    /// Saves the window's top `rows` once it shows more than 16 colours.
    static bool saveTopPicture(ReaderProgram& program, const std::filesystem::path& png, int rows) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && image->distinctColours(17) > 16) return topBarCrop(*image, image->width, rows).savePng(png.string());
        }
        return false;
    }
    /// Saves the screen's top left `width` by `height`, where the window lies (moved to the
    /// corner when it started) with a drop-down that reaches past its edge.
    static bool saveScreenCorner(const std::filesystem::path& png, int width, int height) {
        auto dump = platform::testsupport::runProgram({"xwd", "-silent", "-root"},
                                                      platform::testsupport::DisplayDriver::CommandTimeout);
        auto image = dump ? platform::testsupport::XwdImage::decode(*dump) : std::nullopt;
        return image && topBarCrop(*image, width, height).savePng(png.string());
    }
    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = topBarPoint(point);
        return at && program.driver().click(at->first, at->second);
    }
    /// The bar as reported once it is drawn with the chapter button.
    static std::optional<Line> shownBar(ReaderProgram& program) {
        return program.waitFor("nav-bar", [](const Line& line) {
            return line["hidden"] == "false" && topBarPoint(line["at-chapterbutton"]).has_value();
        });
    }
    /// Every shown button's tooltip names its key.
    static void expectKeysInTooltips(const Line& bar) {
        for (const char* group : {"left", "right"}) {
            for (const auto& name : topBarNames(bar[group])) {
                // The status lines' keys arrive in lower case.
                std::string key = "tip-" + name;
                std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
                EXPECT_TRUE(tipNamesAKey(bar[key])) << name << ": \"" << bar[key] << "\"";
            }
        }
    }
    /// Sets the colour theme the next start shows, as the settings screen stores it.
    void storeTheme(const std::string& theme) {
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::CommonConstants::ThemeKey, platform::Value(common::String::fromUtf8(theme)));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// The window made narrow, with its bar shown: the actions that do not fit are rows of the
    /// More drop-down (F10), each with its key in its tooltip, and (in the Normal theme) a row
    /// runs its action; the drop-down is saved as a picture.
    void expectMoreDropDown(ReaderProgram& program, const std::string& theme) {
        SCOPED_TRACE("the More drop-down in the " + theme + " theme");
        // A busy display server may pass the new size on in steps: asked again when the bar
        // has not narrowed to its More button.
        const auto narrow = [](const Line& line) { return line["more-rows"] != "0"; };
        ASSERT_TRUE(program.driver().resize(300, 700));
        auto bar = program.waitFor("nav-bar", narrow, std::chrono::milliseconds(5000));
        if (!bar) {
            ASSERT_TRUE(program.driver().resize(300, 700));
            bar = program.waitFor("nav-bar", narrow);
        }
        ASSERT_TRUE(bar) << "a narrow bar has a More button\n" << topBarLines(program, "nav-bar");
        expectKeysInTooltips(*bar);
        ASSERT_TRUE(program.driver().key("F10"));
        auto dropdown = program.waitFor("more-dropdown");
        ASSERT_TRUE(dropdown) << "F10 opens the drop-down\n" << program.log();
        ASSERT_EQ((*dropdown)["rows"], (*bar)["more-rows"]);
        for (int i = 0; i < std::stoi((*dropdown)["rows"]); ++i) {
            const std::string n = std::to_string(i);
            EXPECT_TRUE(tipNamesAKey((*dropdown)["tip-" + n])) << (*dropdown)["row-" + n] << ": \""
                                                               << (*dropdown)["tip-" + n] << "\"";
        }
        ASSERT_TRUE(saveScreenCorner(pictureFolder(home) / ("more-dropdown-" + theme + ".png"), 560, 260));
        if (theme == "Normal") {
            // The first row runs its button's action, as the button in the bar would.
            const std::map<std::string, std::string> opens{{"text size", "TextSize"}, {"layout", "Layout"}, {"search", "Search"}};
            auto expected = opens.find((*dropdown)["row-0"]);
            ASSERT_NE(expected, opens.end()) << (*dropdown)["row-0"];
            ASSERT_TRUE(clickAt(program, (*dropdown)["at-0"]));
            EXPECT_TRUE(program.waitFor("screen", [&](const Line& line) {
                return line["type"].find(expected->second) != std::string::npos;
            })) << "the row runs the " << expected->first << " button's action\n" << topBarLines(program, "screen");
        }
    }

    TempDataHome home;
};

// The chapter button opens the chapter grid, chapter 5 the verse grid, verse 10 the chapter with
// verse 10 at the top of the page; the history page then lists the two places read (the first
// read long enough to be kept) and one click goes back to Genesis 1. Ctrl+L opens the grid too.
// Then, in a narrow window, the More drop-down's rows name their keys and the first runs its action.
TEST_F(TopBarWindowTest, TheGridsLeadToAVerseAndTheHistoryPageBackAndTheMoreDropDownsRowsNameTheirKeys) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();
    const auto arrived = std::chrono::steady_clock::now();
    auto bar = shownBar(program);
    ASSERT_TRUE(bar) << program.log();
    // The bar is the window's first row: no empty standard bar above it.
    auto chapterButton = topBarPoint((*bar)["at-chapterbutton"]);
    ASSERT_TRUE(chapterButton);
    EXPECT_LT(chapterButton->second, 44) << "the bar starts at the window's top";
    expectKeysInTooltips(*bar);
    ASSERT_TRUE(saveTopPicture(program, pictureFolder(home) / "top-bar-Normal.png", 64));

    // The screen lines so far are taken: the next one tells what Escape leaves in view.
    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("ctrl+l"));
    ASSERT_TRUE(program.waitFor("chapter-selector")) << "Ctrl+L opens the chapter grid\n" << program.log();
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"].find("ChapterCollection") != std::string::npos; }));
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"].find("ChapterCollection") == std::string::npos; }))
        << "Escape closes the grid\n" << topBarLines(program, "screen") << topBarLines(program, "chapter-selector");

    // Genesis 1 is a place read, not passed through: it stays in the history.
    std::this_thread::sleep_until(arrived + std::chrono::milliseconds(5500));
    ASSERT_TRUE(clickAt(program, (*bar)["at-chapterbutton"]));
    auto grid = program.waitFor("chapter-selector");
    ASSERT_TRUE(grid) << "the chapter button opens the chapter grid\n" << topBarLines(program, "screen") << topBarLines(program, "nav-bar");
    EXPECT_EQ((*grid)["book"], "GEN");
    ASSERT_TRUE(clickAt(program, (*grid)["chapter-5"])) << "chapter-5=" << (*grid)["chapter-5"];
    auto verses = program.waitFor("verse-selector");
    ASSERT_TRUE(verses) << "a chapter opens the verse grid\n" << program.log();
    EXPECT_EQ((*verses)["chapter"], "5");
    ASSERT_TRUE(clickAt(program, (*verses)["verse-10"])) << "verse-10=" << (*verses)["verse-10"];
    auto page = program.waitFor("page", [](const Line& line) { return line["chapter"] == "5"; });
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"], "GEN");
    EXPECT_EQ((*page)["verse"], "10");
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["chapter"] == "5"; });
    ASSERT_TRUE(links) << program.log();
    const auto shown = verseLinksOf((*links)["links"]);
    ASSERT_FALSE(shown.empty()) << (*links)["links"];
    // Verse 10 leads the page: no verse before it is in view, and its number (whose top may
    // lie a little above the page's edge) or the next verse's is at the top.
    for (const auto& [link, y] : shown) {
        const int verse = std::stoi(link.substr(2));
        EXPECT_GE(verse, 10) << "verse " << verse << " above verse 10 is still in view: " << (*links)["links"];
    }
    EXPECT_TRUE(shown.front().first == "V-10" || shown.front().first == "V-11") << (*links)["links"];
    // The page starts below the pane's collection button, some 40 points under the top bar.
    EXPECT_LT(shown.front().second, chapterButton->second + 200) << "at the top of the page: " << (*links)["links"];
    EXPECT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["chapter-title"].rfind("5", 0) == 0; }))
        << "the chapter title follows\n" << program.log();

    // The history page from the drawer's row.
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    const std::string historyRow = windowtest::drawerRow(*drawer, "historySegue");
    ASSERT_TRUE(clickAt(program, historyRow)) << "no history row";
    auto history = program.waitFor("history-page");
    ASSERT_TRUE(history) << program.log();
    std::string places;
    std::string genesisOne;
    for (int i = 0; i < std::stoi((*history)["items"]); ++i) {
        const std::string place = (*history)["place-" + std::to_string(i)];
        places += place + "|";
        if (place == "Genesis 1") genesisOne = (*history)["at-" + std::to_string(i)];
    }
    EXPECT_EQ(places.rfind("Genesis 5", 0), 0u) << "the newest first: " << places;
    ASSERT_FALSE(genesisOne.empty()) << places;
    ASSERT_TRUE(clickAt(program, genesisOne));
    page = program.waitFor("page", [](const Line& line) { return line["chapter"] == "1"; });
    ASSERT_TRUE(page) << "the history page goes back to Genesis 1\n" << topBarLines(program, "screen") << topBarLines(program, "history-page") << topBarLines(program, "page") << topBarLines(program, "pane");
    EXPECT_EQ((*page)["book"], "GEN");
    EXPECT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"].find("History") == std::string::npos; }))
        << "the history page has gone\n" << topBarLines(program, "screen");
    EXPECT_TRUE(shownBar(program)) << "under the reading screen's own bar again\n" << program.log();

    expectMoreDropDown(program, "Normal");
    if (HasFatalFailure()) return;
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Every button, slider and field of the reading screen, the chapter and verse grids and the text
// panel carries a name a person reads over AT-SPI (the icon buttons of the bar, the grids'
// number and return-sign cells and the sliders had none or their code's identifiers).
TEST_F(TopBarWindowTest, TheControlsOfTheMainScreensHaveHumanNamesOverAtSpi) {
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();
    auto bar = shownBar(program);
    ASSERT_TRUE(bar) << program.log();
    // Each screen is read once a text it always shows is in the tree.
    const auto expectNamed = [&](const char* screen, const std::string& shownText) {
        SCOPED_TRACE(screen);
        auto names = windowtest::accessibleNames(bus.address, program.pid(), shownText);
        ASSERT_TRUE(names) << "the AT-SPI reader did not run\n" << program.log();
        ASSERT_NE(names->front().first, "#") << "\"" << shownText << "\" is not in the tree: " << names->front().second;
        std::string all;
        for (const auto& [role, name] : *names) all += role + " \"" + name + "\"\n";
        EXPECT_EQ(windowtest::unnamedControls(*names), std::vector<std::string>{}) << all;
    };
    expectNamed("the reading screen", (*bar)["book-title"]);
    ASSERT_TRUE(program.driver().key("ctrl+l"));
    auto grid = program.waitFor("chapter-selector");
    ASSERT_TRUE(grid) << program.log();
    expectNamed("the chapter grid", "CHAPTER");
    ASSERT_TRUE(clickAt(program, (*grid)["chapter-5"])) << "chapter-5=" << (*grid)["chapter-5"];
    ASSERT_TRUE(program.waitFor("verse-selector")) << program.log();
    expectNamed("the verse grid", "VERSE");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"].find("Collection") == std::string::npos; }))
        << topBarLines(program, "screen");
    ASSERT_TRUE(program.driver().focus());
    ASSERT_TRUE(program.driver().key("ctrl+shift+a"));
    ASSERT_TRUE(program.waitFor("textpanel")) << program.log();
    expectNamed("the text panel", " theme, selected");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// F11 hides the bar and the audio bar under the page; Escape brings both back, and so does F11.
TEST_F(TopBarWindowTest, FullScreenHidesTheBarsAndEscapeOrF11BringsBothBack) {
#ifdef KAV_NARRATION_DIR
    const std::filesystem::path narrated = std::filesystem::path(KAV_NARRATION_DIR) / "assets";
#else
    const std::filesystem::path narrated;
#endif
    if (narrated.empty() || !std::filesystem::exists(narrated / "Config.xml")) {
        GTEST_SKIP() << "no narration (espeak-ng and sox are needed to make it)";
    }
    setenv("KAV_AUDIO_SINK", "fake", 1);
    ReaderProgram program(home.path);
    program.setAssets(narrated);
    ASSERT_TRUE(program.start()) << program.log();
    unsetenv("KAV_AUDIO_SINK");
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JON"; })) << program.log();
    ASSERT_TRUE(program.waitFor("audio-bar", [](const Line& line) { return line["visible"] == "true"; })) << program.log();
    ASSERT_TRUE(shownBar(program)) << program.log();
    for (const char* back : {"Escape", "F11"}) {
        SCOPED_TRACE(back);
        // The bars tell themselves at each refresh: the lines waited for are this key's, not the
        // round before's.
        program.dropLinesWritten("nav-bar");
        program.dropLinesWritten("audio-bar");
        ASSERT_TRUE(program.driver().key("F11"));
        EXPECT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "true"; })) << program.log();
        EXPECT_TRUE(program.waitFor("audio-bar", [](const Line& line) { return line["visible"] == "false"; }))
            << "the audio bar leaves with the top bar\n" << topBarLines(program, "audio-bar") << topBarLines(program, "nav-bar");
        program.dropLinesWritten("nav-bar");
        program.dropLinesWritten("audio-bar");
        ASSERT_TRUE(program.driver().key(back));
        EXPECT_TRUE(shownBar(program)) << "the top bar comes back\n" << program.log();
        EXPECT_TRUE(program.waitFor("audio-bar", [](const Line& line) { return line["visible"] == "true"; }))
            << "and the audio bar with it\n" << program.log();
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A publication whose first book is missing: the banner says so on screen, inside the window.
TEST_F(TopBarWindowTest, ABookThatCannotBeReadIsSaidInTheBannerOnScreen) {
    const auto sample = testenv::sourceDir() / "samples" / "web";
    const auto copy = home.path / "publication";
    std::filesystem::copy(sample, copy, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(copy)) {
        if (entry.path().filename().string().find("GENeng") != std::string::npos) std::filesystem::remove(entry.path());
    }
    ReaderProgram program(home.path);
    program.setAssets(copy);
    ASSERT_TRUE(program.start()) << program.log();
    auto banner = program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "true"; });
    ASSERT_TRUE(banner) << "the banner slides into view\n" << program.log();
    EXPECT_NE((*banner)["text"].find("cannot be shown"), std::string::npos) << (*banner)["text"];
    auto at = topBarPoint((*banner)["at"]);
    ASSERT_TRUE(at) << topBarLines(program, "error-banner");
    auto window = program.driver().capture();
    ASSERT_TRUE(window);
    EXPECT_GT(at->second, window->height / 2) << "at the bottom of the page";
    EXPECT_LT(at->second, window->height) << "inside the window";
    EXPECT_GT(at->first, 0);
    EXPECT_LT(at->first, window->width);
    ASSERT_TRUE(saveTopPicture(program, home.path / "error-banner.png", 10000));
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A first book cut inside a footnote and holding a NUL byte opens at what could be read, the
// banner saying that it is damaged and how.
TEST_F(TopBarWindowTest, ABookReadInPartIsShownWithABannerSayingItIsDamaged) {
    const auto copy = home.path / "publication";
    std::filesystem::copy(testenv::sourceDir() / "samples" / "web", copy, std::filesystem::copy_options::recursive);
    const auto genesis = copy / "AaA02-GENeng-web.usfm";
    std::string text = windowtest::readText(genesis);
    text = text.substr(0, text.find("\\f", text.find("\\c 2 ")) + 8);
    text.insert(text.find("beginning"), 1, '\0');
    std::ofstream(genesis, std::ios::binary | std::ios::trunc) << text;
    ReaderProgram program(home.path);
    program.setAssets(copy);
    ASSERT_TRUE(program.start()) << program.log();
    const auto genesis1 = [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; };
    ASSERT_TRUE(program.waitFor("page", genesis1)) << program.log();
    auto banner = program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "true"; });
    ASSERT_TRUE(banner) << program.log();
    EXPECT_NE((*banner)["text"].find("Genesis"), std::string::npos) << (*banner)["text"];
    EXPECT_NE((*banner)["text"].find("is damaged: its text ends inside a footnote; 1 NUL character in it is left out"),
              std::string::npos)
        << (*banner)["text"];
    ASSERT_TRUE(saveTopPicture(program, pictureFolder(home) / "damaged-book-banner.png", 10000));
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The bar and the More drop-down in the dark theme, whose rows name their keys as in the Normal
// theme (the grids' start, above).
TEST_F(TopBarWindowTest, TheMoreDropDownsRowsNameTheirKeysInTheDarkTheme) {
    storeTheme("Dark");
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["theme"] == "Dark"; })) << program.log();
    ASSERT_TRUE(shownBar(program)) << program.log();
    ASSERT_TRUE(saveTopPicture(program, pictureFolder(home) / "top-bar-Dark.png", 64));
    expectMoreDropDown(program, "Dark");
    if (HasFatalFailure()) return;
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
