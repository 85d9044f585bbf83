// The reader selects a verse in the built program's window with a click through the display
// server, the selection action bar appears under the page, its copy button puts the verse and
// its reference on the desktop's clipboard (read back with xclip), its share button opens the
// share menu of the verse at the button, the bar and the verse's mark kept while it shows, and
// its compare button opens the compare page, offered
// only where another collection holds the verse. Skips without a display, xdotool, xclip or the
// built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "startup/WindowPlacement.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class ActionBarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed (scripts/install-deps)";
    }

    /// Scrolls the bar's strip sideways (a touchpad's or wheel's sideways turn) until the button
    /// is in view, then clicks it (at `pressed`, when asked).
    static void pressBarButton(ReaderProgram& program, const Line& bar, const std::string& identifier,
                               std::pair<int, int>* pressed = nullptr) {
        const auto image = program.driver().capture();
        ASSERT_TRUE(image);
        auto button = windowtest::actionBarButton(bar, identifier);
        ASSERT_TRUE(button) << identifier << " missing from " << bar["buttons"];
        for (int turn = 0; turn < 20 && (button->first < 20 || button->first > image->width - 20); ++turn) {
            ASSERT_TRUE(program.driver().click(image->width / 2, button->second, 7));
            // The strip glides: its last report once it has come to rest.
            for (auto moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700)); moved;
                 moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700))) {
                button = windowtest::actionBarButton(*moved, identifier);
                ASSERT_TRUE(button);
            }
        }
        ASSERT_LT(button->first, image->width - 20) << identifier << " never came into view";
        if (pressed) *pressed = *button;
        ASSERT_TRUE(program.driver().click(button->first, button->second));
    }

    /// The window's rows from a little above `y` (a verse number's middle, raised over its line)
    /// down past the line under it, where the verse's mark is drawn, once the window has settled.
    static std::vector<std::uint8_t> bandAround(ReaderProgram& program, int y) {
        constexpr int Above = 12;
        constexpr int Below = 40;
        if (!program.waitForSettledWindow()) return {};
        const auto image = program.driver().capture();
        if (!image || y - Above < 0 || y + Below > image->height) return {};
        const auto from = image->rgb.begin() + static_cast<std::ptrdiff_t>(std::size_t(y - Above) * image->width * 3);
        return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(std::size_t(Above + Below) * image->width * 3));
    }

    /// The desktop clipboard's text, waiting until it holds something.
    static std::string clipboard() {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto text = platform::testsupport::runProgram({"xclip", "-selection", "clipboard", "-o"},
                                                          platform::testsupport::DisplayDriver::CommandTimeout);
            if (text && !text->empty()) return *text;
            usleep(100000);
        }
        return {};
    }

    /// Saves the window once the bar has been drawn (many colours: text and icons).
    static bool screenshot(ReaderProgram& program, const std::filesystem::path& png) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && image->distinctColours(33) > 32) return image->savePng(png.string());
        }
        return false;
    }

    TempDataHome home;
};

TEST_F(ActionBarWindowTest, ClickingAVerseShowsTheBarCopyPutsVerseAndReferenceOnTheClipboardAndCompareOpensTheComparePage) {
    // Ruth, which other collections of the sample hold too: its verses have versions to compare.
    ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "RUT 1");
    // Points on the text of verses 2 and 4, a little past their numbers (links of their own).
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "RUT"; });
    ASSERT_TRUE(links) << program.log();
    const auto onVerse = [field = (*links)["links"]](int verse) {
        auto number = windowtest::verseNumberPoint(field, verse);
        return number ? std::make_pair(number->first + 30, number->second) : std::make_pair(-1, -1);
    };
    const auto first = onVerse(2), second = onVerse(4);
    ASSERT_GE(first.first, 0) << (*links)["links"];
    ASSERT_GE(second.first, 0) << (*links)["links"];
    ASSERT_TRUE(program.waitForSettledWindow());

    // A click in the text of the page selects the verse under it.
    ASSERT_TRUE(program.driver().click(first.first, first.second));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << "no action bar after a click on a verse\n" << program.log();
    for (const char* expected : {"ActionHighlight", "ActionNote", "ActionBookmark", "ActionCopy", "ActionShare"}) {
        EXPECT_TRUE(windowtest::actionBarButton(*bar, expected)) << expected << " missing from " << (*bar)["buttons"];
    }
    // With KAV_SCREENSHOT_DIR set the picture is written there (the one kept beside this test).
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(screenshot(program, (keep ? std::filesystem::path(keep) : home.path) / "action-bar.png"));

    // The strip is wider than the window: it scrolls until the copy button is in view.
    pressBarButton(program, *bar, "ActionCopy");
    if (HasFatalFailure()) return;
    const std::string text = clipboard();
    std::printf("[ clipboard] %s\n", text.c_str());
    // The verse's text on its first line, then the reference of the book, chapter and verse.
    std::smatch reference;
    ASSERT_TRUE(std::regex_search(text, reference, std::regex("\\n(Ruth 1:([0-9]+))"))) << text << program.log();
    const std::string verseText = text.substr(0, static_cast<std::size_t>(reference.position(0)));
    EXPECT_GT(verseText.size(), 20u) << text;
    EXPECT_TRUE(std::regex_search(verseText, std::regex("[A-Za-z]{3,}"))) << text;

    // Another verse selected, its share button opens the share menu of its text at the button
    // (with accessibility on, as on a desktop, the menu's popover once ended the program), the
    // bar and the verse's mark kept while it shows; Escape closes it and leaves both. The copy
    // hid the bar: the bar's next line is the one the click shows, not one the strip told before
    // (it tells itself again as it moves).
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().click(second.first, second.second));
    bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    const auto marked = bandAround(program, second.second);
    ASSERT_FALSE(marked.empty());
    program.dropLinesWritten("action-bar-hidden");
    std::pair<int, int> shareButton;
    pressBarButton(program, *bar, "ActionShare", &shareButton);
    if (HasFatalFailure()) return;
    auto menu = program.waitFor("share-sheet");
    ASSERT_TRUE(menu) << "the share menu opens\n" << program.log();
    EXPECT_EQ((*menu)["rows"], "Copy,Send by Email");
    EXPECT_TRUE(std::regex_search((*menu)["texts"], std::regex("\\nRuth 1:[0-9]+"))) << (*menu)["texts"];
    // It points at the button that opened it, not at the verse in the middle of the page.
    int atX = -1, atY = -1;
    ASSERT_EQ(std::sscanf((*menu)["at"].c_str(), "%d,%d", &atX, &atY), 2) << (*menu)["at"];
    EXPECT_LE(std::abs(atX - shareButton.first) + std::abs(atY - shareButton.second), 12)
        << "the menu points at " << (*menu)["at"] << ", the button is at " << shareButton.first << "," << shareButton.second;
    EXPECT_FALSE(program.waitFor("action-bar-hidden", {}, std::chrono::milliseconds(0))) << "the bar went as the menu opened";
    EXPECT_TRUE(bandAround(program, second.second) == marked) << "the verse lost its mark as the menu opened";
    ASSERT_TRUE(program.driver().key("Escape"));
    // Clicked once the menu is gone, as a reader sees it go: a click while it still shows closes
    // it, as every menu's does (on a loaded machine the Escape may be answered after the click).
    ASSERT_TRUE(program.waitFor("share-sheet-closed")) << program.log();
    EXPECT_FALSE(program.waitFor("action-bar-hidden", {}, std::chrono::milliseconds(0))) << "the bar went with the menu";
    EXPECT_TRUE(bandAround(program, second.second) == marked) << "the verse lost its mark with the menu";

    // The verse still selected, its compare button opens the compare page over the reading
    // screen: pressed where the strip's last line has it (the share button was scrolled to).
    for (auto later = program.waitFor("action-bar", {}, std::chrono::milliseconds(0)); later;
         later = program.waitFor("action-bar", {}, std::chrono::milliseconds(0))) {
        bar = later;
    }
    pressBarButton(program, *bar, "ActionCompareVersions");
    if (HasFatalFailure()) return;
    auto compare = program.waitFor("screen", [](const Line& line) { return line["type"] == "app::CompareVersionsViewController"; });
    ASSERT_TRUE(compare) << "the compare page opens\n" << program.log();

    // Back from it the verse is no longer selected (it stayed underlined with no bar, and a
    // click on it took it out of the selection): one click selects it again and shows the bar.
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << "Escape leaves the compare page\n" << program.log();
    // The click comes once the page is drawn again, as a reader's does.
    ASSERT_TRUE(program.waitForSettledWindow());
    program.dropLinesRead("action-bar");
    ASSERT_TRUE(program.driver().click(second.first, second.second));
    EXPECT_TRUE(program.waitFor("action-bar")) << "a click on the verse compared selects it\n" << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

// With a mouse's plain wheel, every button of the bar comes into the window at the narrowest
// width the window can be made, at a phone's and at a desktop's (beyond a phone's window the
// strip moved only with a sideways wheel or Shift held: Bookmark, Copy and Compare lay past
// the window's edge), and the last one, Compare, reached so in a phone's window, opens the
// compare page.
TEST_F(ActionBarWindowTest, APlainWheelBringsEveryButtonIntoTheWindowAtEveryWidthAndCompareActs) {
    ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "RUT"; });
    ASSERT_TRUE(links) << program.log();
    auto number = windowtest::verseNumberPoint((*links)["links"], 2);
    ASSERT_TRUE(number) << (*links)["links"];
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().click(number->first + 30, number->second));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << "a click on a verse shows the action bar\n" << program.log();
    ASSERT_TRUE(windowtest::actionBarButton(*bar, "ActionCompareVersions")) << (*bar)["buttons"];
    // The bar's last line once it has come to rest (it tells itself again as it moves).
    const auto latest = [&program](Line line) {
        for (auto moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700)); moved;
             moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700))) {
            line = *moved;
        }
        return line;
    };
    const auto buttonsOf = [](const Line& line) {
        std::vector<std::string> names;
        std::istringstream list(line["buttons"]);
        for (std::string name; std::getline(list, name, ',');) names.push_back(name);
        return names;
    };
    constexpr int Margin = 15;
    // The narrowest window first, the phone's last: Compare is pressed there.
    for (const int asked : {app::WindowPlacement::SmallestSide, 1024, 400}) {
        SCOPED_TRACE("a window " + std::to_string(asked) + " pixels wide");
        ASSERT_TRUE(program.driver().resize(asked, 700));
        // The bar tells itself again at the new width.
        auto resized = program.waitFor("action-bar");
        ASSERT_TRUE(resized) << program.log();
        Line line = latest(*resized);
        const auto size = program.driver().size();
        ASSERT_TRUE(size);
        const int width = size->first;
        std::printf("[ window  ] asked %d, %d pixels wide: %s\n", asked, width, line["buttons"].c_str());
        for (const std::string& name : buttonsOf(line)) {
            auto button = windowtest::actionBarButton(line, name);
            ASSERT_TRUE(button) << name << " missing from " << line["buttons"];
            for (int turn = 0; turn < 30 && (button->first < Margin || button->first > width - Margin); ++turn) {
                // Down (towards the reader) for a button past the right edge, up for one past the left.
                ASSERT_TRUE(program.driver().wheel(width / 2, button->second, button->first > width - Margin ? 1 : -1));
                line = latest(line);
                const auto was = *button;
                button = windowtest::actionBarButton(line, name);
                ASSERT_TRUE(button) << name << " missing from " << line["buttons"];
                if (*button == was) break;  // The strip did not move.
            }
            EXPECT_TRUE(button->first >= Margin && button->first <= width - Margin)
                << name << " at x " << button->first << " never came into the window " << width << " pixels wide";
        }
        bar = line;
    }
    if (HasFailure()) return;
    // In the phone's window the wheel takes the strip on to its end and no further, Compare
    // whole in view: the bar as the reader sees it then, and a click on Compare opens the
    // compare page.
    auto compareButton = windowtest::actionBarButton(*bar, "ActionCompareVersions");
    ASSERT_TRUE(compareButton);
    for (int turn = 0; turn < 10; ++turn) {
        ASSERT_TRUE(program.driver().wheel(200, compareButton->second, 1));
        const auto was = *compareButton;
        bar = latest(*bar);
        compareButton = windowtest::actionBarButton(*bar, "ActionCompareVersions");
        ASSERT_TRUE(compareButton);
        if (*compareButton == was) break;
    }
    EXPECT_GE(compareButton->first, Margin);
    EXPECT_LE(compareButton->first, 400 - Margin);
    ASSERT_TRUE(program.driver().moveTo(200, 300));
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "action-bar-narrow-end.png"));
    ASSERT_TRUE(program.driver().click(compareButton->first, compareButton->second));
    auto compare = program.waitFor("screen", [](const Line& line) { return line["type"] == "app::CompareVersionsViewController"; });
    ASSERT_TRUE(compare) << "the compare page opens\n" << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Exodus is in no other collection of the sample: a verse of it selected offers no comparison
// (the compare page then showed the one version).
TEST_F(ActionBarWindowTest, AVerseNoOtherCollectionHoldsOffersNoComparison) {
    ASSERT_TRUE(ReaderProgram::storePlace("EXO", 1));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "EXO 1");
    // On the text of verse 2, a little past its number (a link of its own).
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "EXO"; });
    ASSERT_TRUE(links) << program.log();
    auto number = windowtest::verseNumberPoint((*links)["links"], 2);
    ASSERT_TRUE(number) << (*links)["links"];
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().click(number->first + 30, number->second));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << "a click on a verse shows the action bar\n" << program.log();
    EXPECT_TRUE(windowtest::actionBarButton(*bar, "ActionCopy")) << (*bar)["buttons"];
    EXPECT_FALSE(windowtest::actionBarButton(*bar, "ActionCompareVersions")) << (*bar)["buttons"];
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The page shown after a chapter turn lies under a pointer that has not moved: the first click
// there selects the verse under it from the first frame that shows the page, once the window
// has settled, and after a move of the pointer alike (GTK kept the target it had picked before
// the turn, and the click went to the carousel). The pointer rests on the text of a verse of
// Genesis 2 while the pages turn away from it and back, by Left and by Right.
TEST_F(ActionBarWindowTest, TheFirstClickAfterAChapterTurnSelectsAVerseWithThePointerAtRest) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().key("Right"));
    const auto chapter = [](const std::string& number) {
        return [number](const Line& line) { return line["chapter"] == number; };
    };
    ASSERT_TRUE(program.waitFor("page", chapter("2"))) << program.log();
    auto links = program.waitFor("verse-links", chapter("2"));
    ASSERT_TRUE(links) << program.log();
    // Past the number of verse 3, which is a link of its own, onto its first word.
    auto number = windowtest::verseNumberPoint((*links)["links"], 3);
    ASSERT_TRUE(number) << (*links)["links"];
    const int x = number->first + 30, y = number->second;
    ASSERT_TRUE(program.driver().moveTo(x, y));

    enum class Moment { FirstFrame, WindowSettled, AfterAMove };
    const std::pair<Moment, const char*> moments[] = {
        {Moment::FirstFrame, "at the first frame that shows the page, back from Genesis 1"},
        {Moment::FirstFrame, "at the first frame that shows the page, back from Genesis 3"},
        {Moment::FirstFrame, "at the first frame that shows the page, back from Genesis 1 again"},
        {Moment::WindowSettled, "once the window has settled, back from Genesis 3"},
        {Moment::AfterAMove, "after a move of the pointer, back from Genesis 1"},
    };
    bool fromAfter = true;
    for (const auto& [moment, words] : moments) {
        SCOPED_TRACE(words);
        fromAfter = !fromAfter;
        // Genesis 2 as it is drawn, the pointer at rest over it: the picture its turn back shows.
        const auto shown = program.settledPicture();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(program.driver().key(fromAfter ? "Right" : "Left"));
        ASSERT_TRUE(program.waitFor("page", chapter(fromAfter ? "3" : "1"))) << program.log();
        // The chapter turned to, drawn and still.
        const auto away = program.settledPicture();
        ASSERT_TRUE(away);
        ASSERT_NE(away->rgb, shown->rgb) << "the turn away from Genesis 2 was never drawn";
        ASSERT_TRUE(program.driver().key(fromAfter ? "Left" : "Right"));
        if (moment == Moment::FirstFrame) {
            // The first picture that shows Genesis 2 in place again, not merely one that differs
            // from the page turned away (a frame of the turn under way, or that page's own late
            // drawing on loaded cores, when the page is not there yet).
            const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
            for (auto now = program.driver().capture(); !now || now->rgb != shown->rgb; now = program.driver().capture()) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Genesis 2 was never drawn again";
            }
        } else {
            ASSERT_TRUE(program.waitFor("page", chapter("2"))) << program.log();
            // Still and showing Genesis 2 in place: a picture that stays the same a while may
            // be the page turned away, not drawn again yet on loaded cores.
            const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
            for (auto still = program.settledPicture(); !still || still->rgb != shown->rgb; still = program.settledPicture()) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Genesis 2 was never drawn again";
            }
        }
        if (moment == Moment::AfterAMove) {
            ASSERT_TRUE(program.driver().moveTo(x + 20, y));
            ASSERT_TRUE(program.driver().moveTo(x, y));
        }
        program.dropLinesRead("action-bar");
        // With the pointer at rest: a click with no motion of it before.
        ASSERT_TRUE(moment == Moment::AfterAMove ? program.driver().click(x, y) : program.driver().clickInPlace());
        auto bar = program.waitFor("action-bar");
        ASSERT_TRUE(bar) << "the first click on Genesis 2 selected nothing\n" << program.log();
        // The turn's page line, written before the click that came at its first frame.
        if (moment == Moment::FirstFrame) { ASSERT_TRUE(program.waitForSinceStart("page", chapter("2"))) << program.log(); }
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("action-bar-hidden")) << "Escape clears the selection\n" << program.log();
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// With wide line spacing (twice the text's height) a click in the space between two lines of a
// verse selects that verse (the space lay outside the verse's text, on the paragraph, and the
// click selected nothing): copied, it is Genesis 1:2 between its second and third lines.
TEST_F(ActionBarWindowTest, AClickBetweenTwoLinesOfAVerseSelectsItWithWideLineSpacing) {
    {
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::LineHeight, platform::Value(std::int64_t{200}));
        ASSERT_TRUE(defaults.synchronize());
    }
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; });
    ASSERT_TRUE(links) << program.log();
    const auto number = windowtest::verseNumberPoint((*links)["links"], 2);
    ASSERT_TRUE(number) << (*links)["links"];
    ASSERT_TRUE(program.waitForSettledWindow());
    const auto image = program.driver().capture();
    ASSERT_TRUE(image);
    // The rows that hold text (a dark pixel across the page's width) and those between lines,
    // from the line of the verse's number down: its line, a space, the next line, a space.
    const auto hasText = [&image](int y) {
        for (int x = 20; x < image->width - 20; ++x) {
            const std::uint8_t* p = &image->rgb[(std::size_t(y) * image->width + x) * 3];
            if (p[0] + p[1] + p[2] < 3 * 110) return true;
        }
        return false;
    };
    int y = number->second;
    std::vector<std::pair<int, int>> spaces;
    while (y < image->height - 1 && spaces.size() < 2) {
        while (y < image->height - 1 && hasText(y)) ++y;
        const int top = y;
        while (y < image->height - 1 && !hasText(y)) ++y;
        spaces.emplace_back(top, y);
    }
    ASSERT_EQ(spaces.size(), 2u);
    const auto [top, bottom] = spaces[1];
    ASSERT_GE(bottom - top, 12) << "the lines lie " << bottom - top << " pixels apart";
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().click(image->width / 2, (top + bottom) / 2));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << "a click between the verse's lines at y " << (top + bottom) / 2 << " selects nothing";
    pressBarButton(program, *bar, "ActionCopy");
    if (HasFatalFailure()) return;
    const std::string text = clipboard();
    EXPECT_NE(text.find("\nGenesis 1:2"), std::string::npos) << text;
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
