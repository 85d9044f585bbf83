// A verse selection handed by the action bar to a screen over the page ends with it, in the
// built program's window, with input through the display server: the note editor (left by
// Escape, or by Alt+Left with the pointer resting where the verse will be) and the
// text-over-image editor (closed by Escape) each left the verse marked with no action bar, so
// that the next click on it took it out of the selection and showed nothing, and Escape had
// nothing visible to clear. Back on the page the verse shows no mark, one click selects it and
// shows the bar, and Escape ends that selection. The highlight colours go with the selection:
// the selected verse clicked again while they show took the selection away and left them up.
// Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class CoveredSelectionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static bool isReadingScreen(const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }

    /// The sample with text over pictures allowed, in the app and in its collection.
    std::filesystem::path publication() {
        const auto folder = windowtest::sampleWithMainFeature(home.path / "publication", "text-on-image");
        windowtest::writeText(folder / "Config.xml",
                              windowtest::replacedOnce(windowtest::readText(folder / "Config.xml"), "<features type=\"bc\">",
                                                       "<features type=\"bc\">\n      <feature name=\"bc-allow-text-on-image\" value=\"true\"/>"));
        return folder;
    }

    /// A point on the text of verse `verse` of the page, a little past its number (a link of its
    /// own); none when the page did not report it.
    static std::optional<std::pair<int, int>> onVerse(const Line& links, int verse) {
        auto number = windowtest::verseNumberPoint(links["links"], verse);
        if (!number) return std::nullopt;
        return std::make_pair(number->first + 30, number->second);
    }

    /// The window's rows around `y` (a verse number's middle), where the verse's mark is drawn,
    /// once the window has settled.
    static std::vector<std::uint8_t> bandAround(ReaderProgram& program, int y) {
        constexpr int Above = 12;
        constexpr int Below = 40;
        if (!program.waitForSettledWindow()) return {};
        const auto image = program.driver().capture();
        if (!image || y - Above < 0 || y + Below > image->height) return {};
        const auto from = image->rgb.begin() + static_cast<std::ptrdiff_t>(std::size_t(y - Above) * image->width * 3);
        return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(std::size_t(Above + Below) * image->width * 3));
    }

    /// Clicks the point (or, with the pointer resting there already, clicks where it is) and
    /// waits for the selection that click makes: the one verse, with the action bar.
    static std::optional<Line> selectVerse(ReaderProgram& program, std::pair<int, int> at, bool inPlace = false) {
        if (!(inPlace ? program.driver().clickInPlace() : program.driver().click(at.first, at.second))) return std::nullopt;
        auto selection = program.waitFor("selection");
        if (!selection || (*selection)["ids"].empty() || (*selection)["ids"].find(',') != std::string::npos) return selection;
        return program.waitFor("action-bar");
    }

    TempDataHome home;
};

TEST_F(CoveredSelectionWindowTest, AVerseHandedToAScreenOverThePageIsNoLongerSelectedThereOnceItCloses) {
    ReaderProgram program(home.path);
    program.setAssets(publication());
    ASSERT_TRUE(program.start()) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; });
    ASSERT_TRUE(links) << program.log();

    struct Case {
        const char* name;
        int verse;
        const char* button;
        /// The screen's sign that it shows.
        std::function<bool(ReaderProgram&)> shown;
        const char* close;
        /// The pointer rests on the verse from before the screen closes to the click after it.
        bool pointerAtRest;
    };
    const auto editorShown = [](ReaderProgram& program) { return program.waitFor("note-editor").has_value(); };
    const auto pictureShown = [](ReaderProgram& program) {
        return program.waitFor("imprint-editor", [](const Line& line) { return line["ready"] == "true"; }).has_value();
    };
    const Case cases[] = {
        {"the note editor left by Escape", 2, "ActionNote", editorShown, "Escape", false},
        {"the note editor left by Alt+Left, the pointer at rest", 3, "ActionNote", editorShown, "alt+Left", true},
        {"the text-over-image editor closed by Escape, the pointer at rest", 4, "ActionVerseOnText", pictureShown,
         "Escape", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto at = onVerse(*links, c.verse);
        ASSERT_TRUE(at) << (*links)["links"];
        const auto unmarked = bandAround(program, at->second);
        ASSERT_FALSE(unmarked.empty());
        auto bar = selectVerse(program, *at);
        ASSERT_TRUE(bar && bar->event == "action-bar") << "a click on the verse selects it\n" << program.linesOf("selection");
        auto button = windowtest::actionBarButton(*bar, c.button);
        ASSERT_TRUE(button) << c.button << " is not in " << (*bar)["buttons"];
        ASSERT_TRUE(program.driver().click(button->first, button->second));
        ASSERT_TRUE(c.shown(program)) << program.linesOf("screen") << program.log();
        if (c.pointerAtRest) { ASSERT_TRUE(program.driver().moveTo(at->first, at->second)); }
        ASSERT_TRUE(program.driver().key(c.close));
        ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << c.close << " leaves the screen\n"
                                                                << program.linesOf("screen");

        // The verse's mark went with the screen.
        EXPECT_TRUE(bandAround(program, at->second) == unmarked) << "the verse is still marked";
        // One click selects it again, with its bar.
        auto again = selectVerse(program, *at, c.pointerAtRest);
        ASSERT_TRUE(again) << "the click changed no selection\n" << program.linesOf("selection") << program.linesOf("screen");
        ASSERT_EQ(again->event, "action-bar") << "the click took the verse out of a selection left behind\n"
                                               << program.linesOf("selection");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("action-bar-hidden")) << "Escape ends the selection\n" << program.log();
        ASSERT_TRUE(program.waitFor("selection", [](const Line& line) { return line["ids"].empty(); }))
            << program.linesOf("selection");
    }
    EXPECT_FALSE(program.waitForSinceStart("note-stored", {}, std::chrono::milliseconds(0))) << "a note was stored";
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(CoveredSelectionWindowTest, TheHighlightColoursGoWithTheLastVerseOfTheSelection) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; });
    ASSERT_TRUE(links) << program.log();
    auto at = onVerse(*links, 2);
    ASSERT_TRUE(at) << (*links)["links"];
    ASSERT_TRUE(program.waitForSettledWindow());
    auto bar = selectVerse(program, *at);
    ASSERT_TRUE(bar && bar->event == "action-bar") << program.linesOf("selection");
    auto highlight = windowtest::actionBarButton(*bar, "ActionHighlight");
    ASSERT_TRUE(highlight) << (*bar)["buttons"];
    ASSERT_TRUE(program.driver().click(highlight->first, highlight->second));
    ASSERT_TRUE(program.waitFor("color-bar")) << "the highlight button shows the colours\n" << program.log();

    // The verse clicked again leaves the selection: the colours have nothing to act on.
    ASSERT_TRUE(program.driver().click(at->first, at->second));
    ASSERT_TRUE(program.waitFor("selection", [](const Line& line) { return line["ids"].empty(); }))
        << program.linesOf("selection");
    EXPECT_TRUE(program.waitFor("color-bar-hidden")) << "the colours stayed with no verse selected\n" << program.log();
    // Selected again, the verse has its action bar.
    ASSERT_TRUE(program.waitForSettledWindow());
    bar = selectVerse(program, *at);
    ASSERT_TRUE(bar) << program.linesOf("selection");
    EXPECT_EQ(bar->event, "action-bar") << program.linesOf("selection");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
