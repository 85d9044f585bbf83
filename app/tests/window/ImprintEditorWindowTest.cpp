// A reader makes a picture of a verse in the built program's window, with input through the
// display server: a verse selected, the action bar's picture button opens the text-over-image
// editor over the configured picture, which the picture chooser's view shows too; the reader
// opens panels from the toolbar (Escape closes them), picks a size, a colour in the picker, an
// alignment, a shadow and a blur in the extras panel, drags the block, edits the text, picks
// another font, and saves a PNG through the file chooser, whose pixels match what the window
// showed; closed after its Share and Save menus, the editor leaves no warning in the program's
// log. A picture shared while the engine is slow to draw the page (held still for longer than
// the editor once waited) still reaches the share menu. Skips without a display, xdotool or the
// built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "common/tests/support/TestEnvironment.h"

#include <fstream>

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class ImprintEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::optional<std::pair<int, int>> point(const Line& line, const std::string& key) {
        int x = 0, y = 0;
        if (std::sscanf(line[key].c_str(), "%d,%d", &x, &y) != 2) return std::nullopt;
        return std::make_pair(x, y);
    }

    /// Clicks the bar button with that identifier, scrolling the bar's strip until it shows.
    static bool pressBarButton(ReaderProgram& program, Line bar, const std::string& identifier) {
        auto button = windowtest::actionBarButton(bar, identifier);
        const auto image = program.driver().capture();
        if (!button || !image) return false;
        for (int turn = 0; turn < 20 && (button->first < 20 || button->first > image->width - 20); ++turn) {
            program.driver().click(image->width / 2, button->second, 7);
            for (auto moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700)); moved;
                 moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700))) {
                if (auto now = windowtest::actionBarButton(*moved, identifier)) button = now;
            }
        }
        return program.driver().click(button->first, button->second);
    }

    /// The editor's next report that satisfies the condition.
    static std::optional<Line> editor(ReaderProgram& program, const std::function<bool(const Line&)>& matches) {
        return program.waitFor("imprint-editor", matches);
    }

    /// The editor's newest report, after any that came meanwhile.
    static std::optional<Line> latest(ReaderProgram& program) {
        auto last = program.waitFor("imprint-editor", {}, std::chrono::milliseconds(300));
        for (auto next = last; next; next = program.waitFor("imprint-editor", {}, std::chrono::milliseconds(300))) last = next;
        if (last) return last;
        const auto& lines = program.lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->event == "imprint-editor") return *it;
        }
        return std::nullopt;
    }

    /// The editor's state once the page has been drawn anew after the last change.
    static std::optional<Line> settled(ReaderProgram& program) {
        auto last = latest(program);
        if (last && (*last)["settled"] == "true") return last;
        return editor(program, [](const Line& line) { return line["settled"] == "true"; });
    }

    static bool clickAt(ReaderProgram& program, const Line& report, const std::string& key) {
        auto at = point(report, key);
        return at && program.driver().click(at->first, at->second);
    }

    static std::filesystem::path keptOr(const std::filesystem::path& fallback) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return keep ? std::filesystem::path(keep) : fallback;
    }

    /// A square picture: blue to green, or warm (red to yellow).
    static void writeSquare(const std::filesystem::path& file, int side, bool warm) {
        std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                std::uint8_t* p = &pixels[(std::size_t(y) * side + x) * 4];
                p[0] = static_cast<std::uint8_t>(warm ? 220 : 20);
                p[1] = static_cast<std::uint8_t>(40 + y * 150 / side);
                p[2] = static_cast<std::uint8_t>(warm ? 30 : 200 - x * 150 / side);
                p[3] = 255;
            }
        }
        const auto png = imprint::PictureEncoder::png(platform::Image(side, side, pixels));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }

    /// Types into the program's file chooser titled so, once it is shown: the path, then Return.
    static bool answerFileChooser(ReaderProgram& program, const std::string& title, const std::string& path) {
        std::optional<std::string> chooser;
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (!chooser && std::chrono::steady_clock::now() < deadline) {
            auto found = platform::testsupport::runProgram({"xdotool", "search", "--onlyvisible", "--name", title},
                                                           platform::testsupport::DisplayDriver::CommandTimeout);
            if (found && !found->empty()) chooser = found->substr(0, found->find('\n'));
        }
        if (!chooser) return false;
        using platform::testsupport::DisplayDriver;
        if (!(platform::testsupport::runProgram({"xdotool", "windowfocus", "--sync", *chooser}, DisplayDriver::CommandTimeout) &&
              program.driver().key("ctrl+a") &&
              platform::testsupport::runProgram({"xdotool", "type", "--delay", "20", path}, DisplayDriver::CommandTimeout) &&
              program.driver().key("Return"))) {
            return false;
        }
        // Answered once the chooser has gone from the screen: while it is still mapped over the
        // editor (a loaded machine unmaps it late), the next click lands on the chooser, not on
        // the editor's button under it.
        while (std::chrono::steady_clock::now() < deadline) {
            auto shown = platform::testsupport::runProgram(
                {"sh", "-c", "xdotool search --onlyvisible --name \"$1\" | wc -l", "sh", title}, DisplayDriver::CommandTimeout);
            if (shown && std::stoi(*shown) == 0) return true;
        }
        return false;
    }

    /// The sample with text over pictures allowed (in the app and its collection, videos too)
    /// and a background picture of its own: a 600 x 600 square, blue to green.
    std::filesystem::path publication() {
        const auto sample = testenv::sourceDir() / "samples" / "web";
        const auto copy = home.path / "publication";
        std::filesystem::create_directories(copy);
        for (const auto& entry : std::filesystem::directory_iterator(sample)) {
            if (entry.path().filename() == "Config.xml") continue;
            std::filesystem::copy(entry.path(), copy / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
        std::ifstream in(sample / "Config.xml");
        std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto insertAfter = [&config](const std::string& mark, const std::string& text) {
            const std::size_t at = config.find(mark);
            if (at != std::string::npos) config.insert(at + mark.size(), text);
        };
        insertAfter("<features type=\"main\">", "\n    <feature name=\"text-on-image\" value=\"true\"/>");
        insertAfter("<features type=\"bc\">", "\n      <feature name=\"bc-allow-text-on-image\" value=\"true\"/>"
                                               "\n      <feature name=\"bc-allow-share-video\" value=\"true\"/>");
        insertAfter("</images>", "\n  <images type=\"background\">\n    <image width=\"600\" height=\"600\">verse-background.png</image>\n  </images>");
        std::ofstream(copy / "Config.xml") << config;
        writeSquare(copy / "verse-background.png", 600, false);
        return copy;
    }

    TempDataHome home;
};

TEST_F(ImprintEditorWindowTest, AVerseBecomesAPictureStyledMovedAndSavedAsTheWindowShowsIt) {
    ReaderProgram program(home.path);
    program.setAssets(publication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().click(300, 231));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    ASSERT_TRUE(pressBarButton(program, *bar, "ActionVerseOnText"));

    // The editor opens with the picture chooser on top, the page fitted.
    auto shown = editor(program, [](const Line& line) { return line["ready"] == "true"; });
    ASSERT_TRUE(shown) << program.log() << program.linesOf("imprint-editor");
    EXPECT_EQ((*shown)["top"], "pictureChooser");
    EXPECT_GT(std::stoi((*shown)["body"]), 200) << "the page measured its own width";

    // The chooser's picture view shows the configured picture itself, taken from the cache the
    // editor filled when it opened over it; kept as a screenshot.
    auto viewed = editor(program, [](const Line& line) { return line["thumbnails"] == "1" && line["settled"] == "true"; });
    ASSERT_TRUE(viewed) << program.linesOf("imprint-editor");
    EXPECT_EQ((*viewed)["preview"], "360x360") << "the screen shows the picture scaled to the composite";
    // The page is drawn whole soon after it settles: no earlier frame of the fitting (larger
    // text higher up) stays under the fitted block, which lies a third of the way down, so the
    // band above it comes bare. Waited for a report (or 300 ms) at a time, a few seconds at most.
    auto middle = point(*viewed, "composite");
    ASSERT_TRUE(middle);
    auto bareBand = [&](const platform::testsupport::XwdImage& shot) {
        int bright = 0;
        for (int y = middle->second - 178; y < middle->second - 120; ++y) {
            for (int x = middle->first - 178; x < middle->first + 178; ++x) {
                const std::uint8_t* p = &shot.rgb[(std::size_t(y) * shot.width + x) * 3];
                if (p[0] > 160 && p[1] > 160 && p[2] > 160) ++bright;
            }
        }
        return bright < 10;
    };
    auto chooserShot = program.driver().capture();
    ASSERT_TRUE(chooserShot);
    for (int attempt = 0; attempt < 20 && !bareBand(*chooserShot); ++attempt) {
        program.waitFor("imprint-editor", {}, std::chrono::milliseconds(300));
        chooserShot = program.driver().capture();
        ASSERT_TRUE(chooserShot);
    }
    EXPECT_TRUE(bareBand(*chooserShot)) << "text of an earlier frame stays on the page";
    if (auto cell = point(*viewed, "picture-0")) {
        // The cell holds the picture's blue-to-green square, not only its name.
        const std::uint8_t* p = &chooserShot->rgb[(std::size_t(cell->second - 12) * chooserShot->width + cell->first) * 3];
        EXPECT_GT(int(p[2]) + int(p[1]), 2 * int(p[0]) + 60) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    ASSERT_TRUE(chooserShot->savePng((keptOr(home.path) / "imprint-picture-chooser.png").string()));

    // Another picture, the reader's own, through the picture chooser's file chooser.
    const auto windowSize = program.driver().size();
    ASSERT_TRUE(windowSize);
    const std::filesystem::path own = home.path / "own-picture.png";
    writeSquare(own, 400, true);
    ASSERT_TRUE(clickAt(program, *shown, "pictureopen"));
    ASSERT_TRUE(answerFileChooser(program, "Open a picture", own.string())) << "the file chooser opens\n" << program.log();
    shown = editor(program, [](const Line& line) { return line["picture"] == "400x400"; });
    ASSERT_TRUE(shown) << program.linesOf("imprint-editor");
    // Without a window manager the display server lets the window grow while the dialog is
    // up; it is given back its phone size.
    ASSERT_TRUE(program.driver().resize(windowSize->first, windowSize->second));
    shown = settled(program);
    ASSERT_TRUE(shown);

    // The size panel from its toolbar button; its screenshot is kept beside the test.
    ASSERT_TRUE(clickAt(program, *shown, "toolfontsize")) << program.linesOf("imprint-editor");
    auto sizePanel = editor(program, [](const Line& line) { return line["top"] == "fontSize"; });
    ASSERT_TRUE(sizePanel) << program.linesOf("imprint-editor");
    ASSERT_TRUE(settled(program)) << program.linesOf("imprint-editor");
    auto image = program.driver().capture();
    ASSERT_TRUE(image);
    EXPECT_GT(image->distinctColours(64), 32u);
    ASSERT_TRUE(image->savePng((keptOr(home.path) / "imprint-editor-panel.png").string()));

    // Escape closes it: the panel below shows again, the size button stays selected.
    ASSERT_TRUE(program.driver().key("Escape"));
    auto closed = editor(program, [](const Line& line) {
        return line["top"] == "pictureChooser" && line["selected"] == "fontSize";
    });
    ASSERT_TRUE(closed) << program.linesOf("imprint-editor");

    // From the keyboard: Tab to the next toolbar button, space opens its panel, Escape closes it.
    ASSERT_TRUE(program.driver().key("Tab"));
    ASSERT_TRUE(program.driver().key("space"));
    auto byKeys = editor(program, [](const Line& line) { return line["top"] == "referenceFont"; });
    ASSERT_TRUE(byKeys) << program.linesOf("imprint-editor");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(editor(program, [](const Line& line) { return line["top"] != "referenceFont"; }));
    closed = latest(program);
    ASSERT_TRUE(closed);

    // A smaller size from the keyboard on the size slider.
    ASSERT_TRUE(clickAt(program, *closed, "toolfontsize"));
    auto sizes = editor(program, [](const Line& line) { return line["top"] == "fontSize" && !line["fontsizescale"].empty(); });
    ASSERT_TRUE(sizes) << program.linesOf("imprint-editor");
    const int before = std::stoi((*sizes)["size"]);
    ASSERT_TRUE(clickAt(program, *sizes, "fontsizescale"));
    ASSERT_TRUE(program.driver().keys({"Home"}));
    auto smallest = editor(program, [](const Line& line) { return line["size"] == "5"; });
    ASSERT_TRUE(smallest) << "Home takes the slider to its least size\n" << program.linesOf("imprint-editor");
    for (int step = 0; step < 9; ++step) ASSERT_TRUE(program.driver().key("Right"));
    auto sized = editor(program, [](const Line& line) { return line["size"] == "14"; });
    ASSERT_TRUE(sized) << before << "\n" << program.linesOf("imprint-editor");

    // A colour from the picker, left alignment and a drop shadow, each from its panel.
    struct Press {
        const char* tool;
        const char* panel;
        const char* control;
    };
    for (const Press& press : {Press{"toolcolour", "colour", "colourpick"}, Press{"toolwordcolour", "wordColour", "wordblack"},
                               Press{"toolalignment", "alignment", "alignleft"}, Press{"toolshadow", "shadow", "shadowdrop"},
                               Press{"toolfilter", "colourFilter", "contrastscale"}, Press{"toolextras", "extras", "blurscale"}}) {
        SCOPED_TRACE(press.tool);
        auto now = latest(program);
        ASSERT_TRUE(now);
        // Out of view, the toolbar is turned sideways (a wheel's or touchpad's sideways turn).
        for (int turn = 0; turn < 12 && point(*now, press.tool)->first > 380; ++turn) {
            ASSERT_TRUE(program.driver().click(200, point(*now, press.tool)->second, 7));
            if (auto moved = editor(program, {})) now = moved;
        }
        ASSERT_TRUE(clickAt(program, *now, press.tool));
        auto panel = editor(program, [&](const Line& line) { return line["top"] == press.panel && !line[press.control].empty(); });
        ASSERT_TRUE(panel) << program.linesOf("imprint-editor");
        ASSERT_TRUE(clickAt(program, *panel, press.control));
        if (std::string(press.control) == "colourpick") {
            auto picker = editor(program, [](const Line& line) { return line["top"] == "colourPicker" && !line["pickerfield"].empty(); });
            ASSERT_TRUE(picker) << program.linesOf("imprint-editor");
            auto field = point(*picker, "pickerfield");
            ASSERT_TRUE(field);
            // Left of the middle: an orange-red hue, half saturated.
            ASSERT_TRUE(program.driver().click(field->first - 100, field->second));
        }
        if (std::string(press.control) == "blurscale") {
            // A click on the extras panel's slider blurs the picture, shown once the slider rests.
            auto blurred = editor(program, [](const Line& line) {
                return !line["blur"].empty() && std::stoi(line["blur"]) > 0 && line["settled"] == "true";
            });
            ASSERT_TRUE(blurred) << program.linesOf("imprint-editor");
            EXPECT_EQ((*blurred)["top"], "extras");
            auto extrasShot = program.driver().capture();
            ASSERT_TRUE(extrasShot);
            ASSERT_TRUE(extrasShot->savePng((keptOr(home.path) / "imprint-extras-panel.png").string()));
        }
        if (std::string(press.control) == "wordblack") {
            // In word colour mode a click on a word of the page colours it.
            auto words = settled(program);
            ASSERT_TRUE(words);
            auto middle = point(*words, "composite");
            ASSERT_TRUE(middle);
            // The first line of the block, a little below its top, in the middle (centred text).
            const int firstLine = middle->second - 180 + std::stoi((*words)["top-margin"]) + 12;
            ASSERT_TRUE(program.driver().click(middle->first, firstLine));
            auto coloured = editor(program, [](const Line& line) { return std::stoi(line["word"]) >= 0; });
            ASSERT_TRUE(coloured) << program.linesOf("imprint-editor");
        }
    }

    // The block dragged with the pointer, by whole points.
    auto placed = latest(program);
    ASSERT_TRUE(placed);
    const int left = std::stoi((*placed)["left"]);
    auto centre = point(*placed, "composite");
    ASSERT_TRUE(centre);
    ASSERT_TRUE(program.driver().drag(centre->first, centre->second, centre->first + 24, centre->second + 30));
    auto dragged = editor(program, [&](const Line& line) { return std::stoi(line["left"]) != left; });
    ASSERT_TRUE(dragged) << program.linesOf("imprint-editor");
    EXPECT_NEAR(std::stoi((*dragged)["left"]) - left, 24, 2);

    // A double click opens the text screen; the text and its reference are edited there as
    // one text, and Done (the bar's right end) gives them back to the editor's page.
    ASSERT_TRUE(program.driver().click(centre->first, centre->second, 1, 2));
    auto textScreen = program.waitFor("screen", [](const Line& line) { return line["type"].find("EditText") != std::string::npos; });
    ASSERT_TRUE(textScreen) << program.linesOf("screen") << program.linesOf("gesture");
    auto shape = program.driver().size();
    ASSERT_TRUE(shape);
    ASSERT_TRUE(program.driver().click(shape->first / 2, 150));
    ASSERT_TRUE(program.driver().key("ctrl+a"));
    ASSERT_TRUE(platform::testsupport::runProgram({"xdotool", "type", "--delay", "20", "The deep was still."},
                                                  platform::testsupport::DisplayDriver::CommandTimeout));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(platform::testsupport::runProgram({"xdotool", "type", "--delay", "20", "Genesis 1:2b"},
                                                  platform::testsupport::DisplayDriver::CommandTimeout));
    ASSERT_TRUE(program.driver().click(shape->first - 24, 22));
    auto edited = editor(program, [](const Line& line) { return line["text"] == "The deep was still."; });
    ASSERT_TRUE(edited) << program.linesOf("screen") << program.linesOf("imprint-editor");
    EXPECT_EQ((*edited)["reference"], "Genesis 1:2b");

    // Another font from the font list (the sample's second, DejaVu Sans, after DejaVu Serif):
    // the page is drawn whole in it before the editor says it has settled, no letter of the font
    // before under the new ones; the save below compares the window, kept as a screenshot with
    // the font panel, with the file.
    auto beforeFont = latest(program);
    ASSERT_TRUE(beforeFont && point(*beforeFont, "toolfont")) << program.linesOf("imprint-editor");
    // Out of view to the left after the later tools, the toolbar is turned back.
    for (int turn = 0; turn < 12 && point(*beforeFont, "toolfont")->first < 20; ++turn) {
        ASSERT_TRUE(program.driver().click(200, point(*beforeFont, "toolfont")->second, 6));
        if (auto moved = editor(program, {})) beforeFont = moved;
    }
    ASSERT_TRUE(clickAt(program, *beforeFont, "toolfont"));
    auto fonts = editor(program, [](const Line& line) { return line["top"] == "fontList" && !line["font-1"].empty(); });
    ASSERT_TRUE(fonts) << program.linesOf("imprint-editor");
    ASSERT_TRUE(settled(program));
    ASSERT_TRUE(clickAt(program, *fonts, "font-1"));

    // Save: the chooser of picture or video (this collection makes videos), kept as a
    // screenshot; the picture through the file chooser.
    auto saving = settled(program);
    ASSERT_TRUE(saving);
    auto window = program.driver().capture();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->savePng((keptOr(home.path) / "imprint-font-panel.png").string()));
    ASSERT_TRUE(clickAt(program, *saving, "savebutton"));
    ASSERT_TRUE(program.waitFor("imprint-share-type")) << program.log();
    for (int attempt = 0; attempt < 50; ++attempt) {
        auto withChooser = program.driver().captureWithPopups();
        if (withChooser && withChooser->distinctColours(64) > 32) {
            withChooser->savePng((keptOr(home.path) / "imprint-share-type.png").string());
            break;
        }
    }
    ASSERT_TRUE(program.driver().key("Return"));
    const std::filesystem::path saved = home.path / "verse-picture.png";
    // The file chooser, a window of its own, takes the path.
    ASSERT_TRUE(answerFileChooser(program, "Save the picture", saved.string())) << "the file chooser opens\n" << program.log();
    auto written = program.waitFor("imprint-saved");
    ASSERT_TRUE(written) << program.log() << program.linesOf("imprint-editor");
    EXPECT_EQ((*written)["path"], saved.string());

    // The file shows what the window showed: the composite's pixels within a small tolerance.
    auto read = imprint::PictureFile::read(saved);
    auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&read);
    ASSERT_TRUE(picture && *picture) << "the saved file reads back as a picture";
    const int side = (*picture)->width();
    EXPECT_EQ(side, 360);
    EXPECT_EQ((*picture)->height(), 360);
    auto shownAt = point(*saving, "composite");
    ASSERT_TRUE(shownAt);
    const int originX = shownAt->first - side / 2, originY = shownAt->second - side / 2;
    long long difference = 0;
    int far = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int inFile = (*picture)->rgba()[(std::size_t(y) * side + x) * 4 + c];
                const int inWindow = window->rgb[(std::size_t(originY + y) * window->width + originX + x) * 3 + c];
                difference += std::abs(inFile - inWindow);
                if (std::abs(inFile - inWindow) > 64) ++far;
            }
        }
    }
    const double mean = double(difference) / (side * side * 3);
    std::printf("[ imprint ] saved picture against the window: mean difference %.2f, %d channel values off by more than 64\n",
                mean, far);
    EXPECT_LT(mean, 4.0);
    // Letters of the font before left under the new ones differ by far more than the drawing's
    // own small differences.
    EXPECT_LT(far, side * side * 3 / 4000) << "the window shows letters the picture does not have";

    // Share: the picture, through the same chooser, reaches the project's share menu as a
    // picture file that shows the composition.
    auto sharing = settled(program);
    ASSERT_TRUE(sharing);
    // The Save menu told the same event: the menu's line waited for is the Share one's.
    program.dropLinesWritten("imprint-share-menu");
    ASSERT_TRUE(clickAt(program, *sharing, "sharebutton"));
    ASSERT_TRUE(program.waitFor("imprint-share-type", [](const Line& line) { return line["share"] == "true"; }));
    // The menu opens at its button (it pointed 400 px away).
    auto menuAt = program.waitFor("imprint-share-menu");
    ASSERT_TRUE(menuAt) << program.log();
    const auto firstRow = point(*menuAt, "at-first"), shareButton = point(*menuAt, "at-button");
    ASSERT_TRUE(firstRow && shareButton) << (*menuAt)["at-first"] << " " << (*menuAt)["at-button"];
    std::printf("[ imprint ] share menu's first row at %d,%d, its button at %d,%d\n", firstRow->first, firstRow->second,
                shareButton->first, shareButton->second);
    EXPECT_LT(std::abs(firstRow->first - shareButton->first), 120) << "the menu lies away from its button";
    EXPECT_LT(std::abs(firstRow->second - shareButton->second), 120) << "the menu lies away from its button";
    ASSERT_TRUE(program.driver().key("Return"));
    auto menu = program.waitFor("share-sheet");
    ASSERT_TRUE(menu) << program.log();
    EXPECT_EQ((*menu)["items"].substr(0, 5), "image") << (*menu)["items"];
    // The share menu points at the Share button too, in its row (it pointed at the window's
    // middle, 88 px below the button and 161 px beside it).
    const auto pointedAt = point(*menu, "at");
    ASSERT_TRUE(pointedAt) << (*menu)["at"];
    std::printf("[ imprint ] share menu points at %d,%d\n", pointedAt->first, pointedAt->second);
    EXPECT_LT(std::abs(pointedAt->second - shareButton->second), 17) << "the share menu points away from its button";
    EXPECT_LT(std::abs(pointedAt->first - shareButton->first), 100) << "the share menu points away from its button";
    auto shared = imprint::PictureFile::read((*menu)["file"]);
    auto* sharedPicture = std::get_if<std::shared_ptr<platform::Image>>(&shared);
    ASSERT_TRUE(sharedPicture && *sharedPicture) << (*menu)["file"];
    EXPECT_EQ((*sharedPicture)->width(), 360);
    ASSERT_TRUE(program.driver().key("Escape"));

    // The editor closed after its Share and Save menus, and the saving before: no warning of
    // a button finalised with its menu still in it, none of a program without a name.
    ASSERT_TRUE(program.waitForSettledWindow());
    program.dropLinesRead("screen");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << "Escape leaves the editor\n" << program.linesOf("screen");
    ASSERT_TRUE(program.waitForSettledWindow());
    EXPECT_EQ(program.close(), 0) << program.log();
    const std::string log = program.log();
    for (const char* warning : {"but it still has children left", "no name of the application",
                                "leads outside the assets folder"}) {
        EXPECT_EQ(log.find(warning), std::string::npos) << warning << "\n" << log;
    }
}

// The share's snapshot comes from the engine's page process: on two loaded cores it may take
// seconds. The editor waits for it without holding its own thread busy, and shares the picture
// once it comes (it gave up after three seconds, and the share menu never came).
TEST_F(ImprintEditorWindowTest, APictureIsSharedWhenTheEngineIsSlowToDrawThePage) {
    ReaderProgram program(home.path);
    program.setAssets(publication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().click(300, 231));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    ASSERT_TRUE(pressBarButton(program, *bar, "ActionVerseOnText"));
    auto shown = editor(program, [](const Line& line) { return line["ready"] == "true"; });
    ASSERT_TRUE(shown) << program.log() << program.linesOf("imprint-editor");
    auto sharing = settled(program);
    ASSERT_TRUE(sharing);
    ASSERT_TRUE(clickAt(program, *sharing, "sharebutton"));
    ASSERT_TRUE(program.waitFor("imprint-share-type", [](const Line& line) { return line["share"] == "true"; }));
    ASSERT_TRUE(program.waitFor("imprint-share-menu")) << program.log();

    // The page processes held still past the three seconds the editor once waited, Picture chosen
    // meanwhile: the hold is the input (an engine slow on a loaded machine), the wait after it is
    // for the share menu.
    const std::vector<int> pages = program.pageProcesses();
    ASSERT_FALSE(pages.empty());
    for (int page : pages) ASSERT_EQ(kill(page, SIGSTOP), 0);
    ASSERT_TRUE(program.driver().key("Return"));
    std::this_thread::sleep_for(std::chrono::seconds(5));
    for (int page : pages) ASSERT_EQ(kill(page, SIGCONT), 0);
    auto menu = program.waitFor("share-sheet");
    ASSERT_TRUE(menu) << program.log();
    EXPECT_EQ((*menu)["items"].substr(0, 5), "image") << (*menu)["items"];
    EXPECT_EQ(program.log().find("Share error"), std::string::npos) << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
