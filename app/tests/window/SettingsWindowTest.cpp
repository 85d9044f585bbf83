// The settings window and the text appearance panel in the built program, driven through the
// display server on the sample publication with its settings and sliders switched on (a copy
// whose definition adds those features). The settings: Ctrl+, opens the preferences window;
// red letters switched off leave the page without red; a verse layout picked from its list and
// 07:05 typed as the reminder time are kept after Escape and a reopening; they and two panes
// picked in the layout chooser show again after a kill of the program and a start. The panel:
// Ctrl+Shift+A opens it inside the window without GTK criticals, a drag on the size slider
// resizes both panes, a font picked for a row shows in that row, the Dark button recolours the
// window; they show again after a kill and a start. With KAV_SCREENSHOT_DIR set the
// pictures are written there (the ones kept beside this test).
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "ApplicationCommon/SupportFolders.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "rizezivor/config/Config.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using windowtest::accessibleNames;
using windowtest::pointOf;

using Line = ReaderProgram::Line;
using platform::testsupport::DisplayDriver;
using platform::testsupport::XwdImage;

/// Pixels of a clear red (the words of Jesus in the sample's colours).
std::size_t redPixels(const XwdImage& image) {
    std::size_t count = 0;
    for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3) {
        if (image.rgb[at] > 150 && image.rgb[at + 1] < 90 && image.rgb[at + 2] < 90) ++count;
    }
    return count;
}

/// The mean of every channel of every pixel: 0 black to 255 white.
double brightness(const XwdImage& image) {
    double sum = 0;
    for (std::uint8_t value : image.rgb) sum += value;
    return image.rgb.empty() ? 0 : sum / static_cast<double>(image.rgb.size());
}

/// Counts the times a file is written whole (renamed into place, or closed after writing) from
/// its construction on, through inotify on its folder.
class FileWrites {
public:
    explicit FileWrites(const std::filesystem::path& file) : mName(file.filename().string()) {
        mFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (mFd >= 0 && inotify_add_watch(mFd, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            close(mFd);
            mFd = -1;
        }
    }
    ~FileWrites() {
        if (mFd >= 0) close(mFd);
    }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    bool watching() const { return mFd >= 0; }
    int count() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; mFd >= 0 && (got = read(mFd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && mName == event->name) ++mCount;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return mCount;
    }

private:
    std::string mName;
    int mFd = -1;
    int mCount = 0;
};

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        makePublication();
    }

    /// A copy of the sample with its definition's features extended.
    void makePublication() {
        const auto sample = testenv::sourceDir() / "samples" / "web";
        publication = home.path / "publication";
        // Copied: the page server serves nothing that leads out of the publication.
        std::filesystem::copy(sample, publication, std::filesystem::copy_options::recursive);
        std::ifstream in(sample / "Config.xml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string anchor = "<features type=\"main\">";
        const auto at = text.find(anchor);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + anchor.size(), R"(
    <feature name="text-font-size-slider" value="true"/>
    <feature name="text-line-height-slider" value="true"/>
    <feature name="wj-enabled" value="true"/>
    <feature name="show-red-letters" value="true"/>
    <feature name="settings-red-letters" value="true"/>
    <feature name="verse-layout" value="paragraphs"/>
    <feature name="settings-verse-layout" value="true"/>
    <feature name="settings-daily-reminder" value="true"/>
    <feature name="daily-reminder-default" value="false"/>
    <feature name="settings-daily-reminder-time" value="true"/>
    <feature name="daily-reminder-time" value="08:00"/>)");
        std::ofstream(publication / "Config.xml", std::ios::trunc) << text;
    }

    std::filesystem::path store() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "user-defaults.ini") return entry.path();
        }
        // Before a first run: where it reads them (values written there are what it starts with).
        auto folder = app::getCreateSupportDirectory(u"");
        return folder ? *folder / "user-defaults.ini" : std::filesystem::path();
    }
    void storeValues(std::initializer_list<std::pair<common::String, platform::Value>> values) {
        const auto file = store();
        ASSERT_FALSE(file.empty());
        platform::KeyFileUserDefaults defaults(file.string());
        for (const auto& [key, value] : values) defaults.set(key, value);
        ASSERT_TRUE(defaults.synchronize());
    }
    std::optional<platform::Value> stored(const common::String& key) {
        platform::KeyFileUserDefaults defaults(store().string());
        return defaults.get(key);
    }

    /// Waits until the defaults file holds the value: the program writes a change by itself
    /// once it has settled, with no closing of its own. A write holds every change before it.
    bool storedByItself(ReaderProgram& program, const common::String& key, const platform::Value& value) {
        return program.waitUntil([&] { return stored(key) == value; });
    }

    std::unique_ptr<ReaderProgram> startProgram() {
        auto program = std::make_unique<ReaderProgram>(home.path);
        program->setAssets(publication);
        return program;
    }

    /// Opens the settings window with Ctrl+, and waits until its main page shows its rows: a
    /// line of this window, not one a window closed before left untaken.
    static std::optional<Line> openSettings(ReaderProgram& program) {
        program.dropLinesWritten("settings");
        if (!program.driver().key("ctrl+comma")) return std::nullopt;
        return shownPage(program, "main");
    }
    static std::optional<Line> shownPage(ReaderProgram& program, const std::string& page) {
        return program.waitFor("settings", [page](const Line& line) {
            if (line["shown"] != page || line["xid"].empty() || line["rows"].empty()) return false;
            // Every row has its place on screen.
            std::istringstream names(line["rows"]);
            for (std::string name; std::getline(names, name, ',');) {
                if (!pointOf(line["at-" + name])) return false;
            }
            return true;
        });
    }
    /// Clicks the row once the lines told so far are taken: the window tells a page again as it
    /// changes, so a wait for the page the click shows (the main page back from a list) could
    /// otherwise take one told before the click.
    static bool clickRow(ReaderProgram& program, DisplayDriver& window, const Line& line, const std::string& row) {
        const auto at = pointOf(line["at-" + row]);
        if (!at) return false;
        program.dropLinesWritten("settings");
        return window.click(at->first, at->second);
    }
    /// Saves the window's picture once it has settled (two captures ReaderProgram::SettleInterval
    /// apart are equal), reading the program's status lines in between.
    static bool picture(ReaderProgram& program, DisplayDriver& window, const char* name, bool withPopups = false) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.settleCapture(window, withPopups);
            if (image && last && image->rgb == last->rgb && image->distinctColours(9) > 8) {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                return image->savePng(((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name).string());
            }
            last = std::move(image);
        }
        return false;
    }
    /// Waits until the main window's picture passes the test (a page drawn anew).
    template <typename Test>
    static std::optional<XwdImage> windowShows(ReaderProgram& program, Test test) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && test(*image)) return image;
            program.waitFor("never", {}, std::chrono::milliseconds(200));
        }
        return std::nullopt;
    }

    TempDataHome home;
    std::filesystem::path publication;
};

/// Waits for the chapter page laid out with its second pane shown.
bool twoPanesShown(ReaderProgram& program) {
    return program
        .waitFor("pagelayout", [](const Line& line) {
            int x = 0, y = 0, width = 0;
            char comma = 0;
            std::istringstream in(line["pane2"]);
            return in >> x >> comma >> y >> comma >> width && width > 0;
        }, ReaderProgram::StartTimeout)
        .has_value();
}

TEST_F(SettingsWindowTest, ChoicesMadeInTheSettingsWindowReachThePageAndAreKept) {
    // John 3, where the words of Jesus are many.
    const int john = ReaderProgram::bookIndexInFirstCollection("JHN");
    ASSERT_GE(john, 0);
    storeValues({{app::Constants::BookNumberKey, platform::Value(std::int64_t{john})},
                 {app::Constants::ChapterNumberKey, platform::Value(std::int64_t{3})}});
    {
        auto program = startProgram();
        ASSERT_TRUE(program->start()) << program->log();
        ASSERT_TRUE(program->waitFor("page", {}, ReaderProgram::StartTimeout)) << program->log();
        ASSERT_TRUE(windowShows(*program, [](const XwdImage& image) { return redPixels(image) > 200; }))
            << "red letters at first\n" << program->log();

        auto main = openSettings(*program);
        ASSERT_TRUE(main) << program->linesOf("settings") << program->log();
        DisplayDriver settings((*main)["xid"]);
        // No window manager gives a new window the keyboard.
        ASSERT_TRUE(settings.focus());
        EXPECT_EQ((*main)["on-red-letters"], "true");
        EXPECT_NE((*main)["rows"].find("verse-layout"), std::string::npos) << (*main)["rows"];
        EXPECT_NE((*main)["rows"].find("daily-reminder-time"), std::string::npos) << (*main)["rows"];
        EXPECT_TRUE(picture(*program, settings, "settings-window.png"));

        ASSERT_TRUE(clickRow(*program, settings, *main, "red-letters"));
        main = program->waitFor("settings", [](const Line& line) { return line["on-red-letters"] == "false"; });
        ASSERT_TRUE(main) << program->linesOf("settings");

        // The verse layout from its list.
        ASSERT_TRUE(clickRow(*program, settings, *main, "verse-layout"));
        auto list = shownPage(*program, "list-verse-layout");
        ASSERT_TRUE(list) << program->linesOf("settings");
        EXPECT_TRUE(picture(*program, settings, "settings-value-list.png"));
        ASSERT_TRUE(clickRow(*program, settings, *list, "value-one-per-line"));
        main = shownPage(*program, "main");
        ASSERT_TRUE(main) << program->linesOf("settings");
        const std::string oneLine = (*main)["value-verse-layout"];
        EXPECT_NE(oneLine, (*list)["value-verse-layout"]);

        // The reminder time typed in.
        ASSERT_TRUE(clickRow(*program, settings, *main, "daily-reminder-time"));
        auto time = shownPage(*program, "time-daily-reminder-time");
        ASSERT_TRUE(time) << program->linesOf("settings");
        EXPECT_TRUE(picture(*program, settings, "settings-time.png"));
        ASSERT_TRUE(clickRow(*program, settings, *time, "hour"));
        ASSERT_TRUE(settings.key("ctrl+a"));
        ASSERT_TRUE(settings.keys({"0", "7", "Tab", "ctrl+a", "0", "5"}));
        ASSERT_TRUE(clickRow(*program, settings, *time, "ok"));
        main = program->waitFor("settings", [](const Line& line) {
            return line["shown"] == "main" && line["value-daily-reminder-time"] == "07:05";
        });
        ASSERT_TRUE(main) << program->linesOf("settings");

        // Escape closes the window; the page is built again without red.
        ASSERT_TRUE(settings.key("Escape"));
        ASSERT_TRUE(program->waitFor("settings-closed")) << program->log();
        EXPECT_TRUE(windowShows(*program, [](const XwdImage& image) { return redPixels(image) < 20; }))
            << "no red letters after the window closed\n" << program->log();

        ASSERT_TRUE(program->driver().focus());
        auto again = openSettings(*program);
        ASSERT_TRUE(again) << program->linesOf("settings");
        EXPECT_EQ((*again)["on-red-letters"], "false");
        EXPECT_EQ((*again)["value-verse-layout"], oneLine);
        EXPECT_EQ((*again)["value-daily-reminder-time"], "07:05");
        DisplayDriver reopened((*again)["xid"]);
        ASSERT_TRUE(reopened.focus());
        ASSERT_TRUE(reopened.key("Escape"));
        ASSERT_TRUE(program->waitFor("settings-closed"));
        EXPECT_EQ(program->log().find("Gtk-CRITICAL"), std::string::npos) << program->log();

        // Two panes, picked in the layout chooser.
        ASSERT_TRUE(program->driver().focus());
        ASSERT_TRUE(program->driver().key("ctrl+shift+l"));
        auto chooser = program->waitFor("layoutchooser", [](const Line& line) { return pointOf(line["tab-two"]).has_value(); });
        ASSERT_TRUE(chooser) << program->log();
        const auto tab = pointOf((*chooser)["tab-two"]);
        ASSERT_TRUE(program->driver().click(tab->first, tab->second));
        auto picked = program->waitFor("layoutchooser", [](const Line& line) {
            return line["selected"] == "two" && line["ok-enabled"] == "true" && pointOf(line["ok"]);
        });
        ASSERT_TRUE(picked) << program->linesOf("layoutchooser");
        const auto confirm = pointOf((*picked)["ok"]);
        ASSERT_TRUE(program->driver().click(confirm->first, confirm->second));
        ASSERT_TRUE(twoPanesShown(*program)) << program->linesOf("pagelayout") << program->log();

        // Killed, as a crash ends it, once the last change is in the file: a write holds every
        // change made before it.
        ASSERT_TRUE(storedByItself(*program, app::Constants::LastLayout, platform::Value(app::Constants::TWO_PANE)))
            << program->log();
        ASSERT_TRUE(program->killAbruptly());
    }
    EXPECT_EQ(stored(u"red-letters"), platform::Value(u"false"));
    EXPECT_EQ(stored(u"verse-layout"), platform::Value(u"one-per-line"));
    EXPECT_EQ(stored(u"daily-reminder-time"), platform::Value(u"07:05"));

    // The start-up writes the preferences file at most once, however many values it sets.
    FileWrites writes(store());
    ASSERT_TRUE(writes.watching());
    auto program = startProgram();
    ASSERT_TRUE(program->start()) << program->log();
    ASSERT_TRUE(program->waitFor("page", {}, ReaderProgram::StartTimeout)) << program->log();
    auto kept = openSettings(*program);
    ASSERT_TRUE(kept) << program->linesOf("settings");
    EXPECT_LE(writes.count(), 1) << "preferences file writes from the start to the settings window";
    EXPECT_TRUE(twoPanesShown(*program)) << "two panes after the restart\n" << program->linesOf("pagelayout");
    EXPECT_EQ((*kept)["on-red-letters"], "false") << "after the restart";
    EXPECT_EQ((*kept)["value-daily-reminder-time"], "07:05");
    EXPECT_TRUE(windowShows(*program, [](const XwdImage& image) { return redPixels(image) < 20; }));
    ASSERT_EQ(program->close(), 0);
}

/// Pixels of a blue (the verse numbers in the sample's colours, small and smoothed) in the
/// window's box "x,y,width,height".
std::size_t bluePixels(const XwdImage& image, int x, int y, int width, int height) {
    std::size_t count = 0;
    for (int row = std::max(y, 0); row < std::min(y + height, image.height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, image.width); ++column) {
            const std::uint8_t* p = &image.rgb[(std::size_t(row) * image.width + column) * 3];
            if (p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 60) ++count;
        }
    }
    return count;
}

// Verse numbers switched off in the settings window leave both panes as the window closes: the
// second pane's book is read anew with the first's, not kept (its numbers stayed until another
// chapter was loaded).
TEST_F(SettingsWindowTest, VerseNumbersSwitchedOffLeaveTheSecondPaneToo) {
    // Ruth, which the second collection holds too.
    const int ruth = ReaderProgram::bookIndexInFirstCollection("RUT");
    ASSERT_GE(ruth, 0);
    storeValues({{app::Constants::BookNumberKey, platform::Value(std::int64_t{ruth})},
                 {app::Constants::ChapterNumberKey, platform::Value(std::int64_t{1})},
                 {app::Constants::LastLayout, platform::Value(app::Constants::TWO_PANE)}});
    auto program = startProgram();
    ASSERT_TRUE(program->start()) << program->log();
    auto layout = program->waitFor("pagelayout", [](const Line& line) {
        return line["book"] == "RUT" && !line["text2"].empty() && pointOf(line["origin"]).has_value();
    }, ReaderProgram::StartTimeout);
    ASSERT_TRUE(layout) << program->linesOf("pagelayout") << program->log();
    const auto origin = pointOf((*layout)["origin"]);
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf((*layout)["text2"].c_str(), "%d,%d,%d,%d", &x, &y, &width, &height), 4) << (*layout)["text2"];
    x += origin->first;
    y += origin->second;
    const auto secondPane = [&](bool numbered) {
        return [=](const XwdImage& image) { return numbered == (bluePixels(image, x, y, width, height) > 10); };
    };
    ASSERT_TRUE(windowShows(*program, secondPane(true))) << "the second pane shows its verse numbers\n" << program->log();

    auto main = openSettings(*program);
    ASSERT_TRUE(main) << program->linesOf("settings") << program->log();
    ASSERT_EQ((*main)["on-verse-numbers"], "true") << program->linesOf("settings");
    DisplayDriver settings((*main)["xid"]);
    ASSERT_TRUE(settings.focus());
    ASSERT_TRUE(clickRow(*program, settings, *main, "verse-numbers"));
    ASSERT_TRUE(program->waitFor("settings", [](const Line& line) { return line["on-verse-numbers"] == "false"; }))
        << program->linesOf("settings");
    ASSERT_TRUE(settings.key("Escape"));
    ASSERT_TRUE(program->waitFor("settings-closed")) << program->log();
    EXPECT_TRUE(windowShows(*program, secondPane(false))) << "the second pane still numbers its verses";
    ASSERT_EQ(program->close(), 0) << program->log();
}

// Every change of the panel is kept through a kill of the program, which closes nothing, and
// shows at the next start.
TEST_F(SettingsWindowTest, TheTextPanelOpensInsideTheWindowResizesBothPanesAndRecolours) {
    const int ruth = ReaderProgram::bookIndexInFirstCollection("RUT");
    storeValues({{app::Constants::LastLayout, platform::Value(app::Constants::TWO_PANE)},
                 {app::Constants::BookNumberKey, platform::Value(std::int64_t{ruth})},
                 {app::Constants::ChapterNumberKey, platform::Value(std::int64_t{1})}});
    auto program = startProgram();
    ASSERT_TRUE(program->start()) << program->log();
    ASSERT_TRUE(twoPanesShown(*program)) << program->log();
    ASSERT_TRUE(program->driver().key("ctrl+shift+a"));
    auto panel = program->waitFor("textpanel", [](const Line& line) {
        return line["width"] == "300" && pointOf(line["size-from"]) && pointOf(line["size-to"]) &&
               pointOf(line["theme-dark"]) && pointOf(line["top-left"]);
    });
    ASSERT_TRUE(panel) << program->linesOf("textpanel") << program->log();
    // Everything of the panel lies inside the 400 by 700 window.
    for (const std::string field : {"top-left", "bottom-right", "size-from", "size-to", "theme-dark"}) {
        const auto at = pointOf((*panel)[field]);
        EXPECT_GE(at->first, 0) << field << "\n" << program->linesOf("popover") << program->linesOf("textpanel");
        EXPECT_LE(at->first, 400) << field;
        EXPECT_GE(at->second, 0) << field;
        EXPECT_LE(at->second, 700) << field;
    }
    EXPECT_EQ((*panel)["width"], "300");
    EXPECT_TRUE(picture(*program, program->driver(), "text-panel.png", true));

    // A drag to the slider's far end: the largest size in both panes.
    const auto from = pointOf((*panel)["size-from"]);
    const auto to = pointOf((*panel)["size-to"]);
    ASSERT_TRUE(program->driver().drag(from->first, from->second, to->first + 30, to->second));
    const std::string largest = std::to_string(rizezivor::Config::MAX_FONT_SIZE) + "px";
    for (const char* pane : {"1", "2"}) {
        EXPECT_TRUE(program->waitFor("text", [&](const Line& line) {
            return line["pane"] == pane && line["font-size"] == largest;
        })) << "pane " << pane << "\n" << program->linesOf("text");
    }
    auto resized = program->waitFor("textpanel", [&](const Line& line) {
        return line["size"] == std::to_string(rizezivor::Config::MAX_FONT_SIZE);
    });
    ASSERT_TRUE(resized) << program->linesOf("textpanel");

    // A font picked for the first row: the panel shows the picker, then the row in the new font.
    const std::string firstFont = (*resized)["font-1"];
    const auto fontRow = pointOf((*resized)["at-font-1"]);
    ASSERT_TRUE(fontRow) << program->linesOf("textpanel");
    ASSERT_TRUE(program->driver().click(fontRow->first, fontRow->second));
    auto picker = program->waitFor("fontpicker", [](const Line& line) { return pointOf(line["at-ok"]).has_value(); });
    ASSERT_TRUE(picker) << program->linesOf("fontpicker") << program->log();
    EXPECT_TRUE(picture(*program, program->driver(), "font-picker.png", true));
    std::string otherFamily;
    std::istringstream names((*picker)["rows"]);
    for (std::string name; std::getline(names, name, ',');) {
        if (name.rfind("font-", 0) == 0 && name != "font-" + (*picker)["selected"]) otherFamily = name;
    }
    ASSERT_FALSE(otherFamily.empty()) << (*picker)["rows"] << " " << (*picker)["selected"];
    // Field names are written in lower case with "-" for anything but letters and digits.
    std::string key = "at-" + otherFamily;
    for (char& c : key) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    const auto choice = pointOf((*picker)[key]);
    ASSERT_TRUE(choice);
    ASSERT_TRUE(program->driver().click(choice->first, choice->second));
    picker = program->waitFor("fontpicker", [&](const Line& line) { return "font-" + line["selected"] == otherFamily; });
    ASSERT_TRUE(picker) << program->linesOf("fontpicker");
    const auto ok = pointOf((*picker)["at-ok"]);
    ASSERT_TRUE(program->driver().click(ok->first, ok->second));
    resized = program->waitFor("textpanel", [&](const Line& line) {
        return !line["font-1"].empty() && line["font-1"] != firstFont && pointOf(line["theme-dark"]);
    });
    ASSERT_TRUE(resized) << "the row shows the new font\n" << program->linesOf("textpanel");

    const std::string chosenFont = (*resized)["font-1"];

    const auto before = program->driver().capture();
    ASSERT_TRUE(before);
    const double light = brightness(*before);
    const auto dark = pointOf((*resized)["theme-dark"]);
    ASSERT_TRUE(program->driver().click(dark->first, dark->second));
    EXPECT_TRUE(windowShows(*program, [&](const XwdImage& image) { return brightness(image) < light - 40; }))
        << "the window goes dark\n" << program->log();
    EXPECT_EQ(program->log().find("Gtk-CRITICAL"), std::string::npos) << program->log();

    // Killed once the last change is in the file: the earlier ones went with it.
    ASSERT_TRUE(storedByItself(*program, u"theme", platform::Value(u"Dark"))) << program->log();
    ASSERT_TRUE(program->killAbruptly());
    EXPECT_EQ(stored(app::Constants::FontSizeKey), platform::Value(std::int64_t{rizezivor::Config::MAX_FONT_SIZE}));

    program = startProgram();
    ASSERT_TRUE(program->start()) << program->log();
    EXPECT_TRUE(program->waitFor("text", [&](const Line& line) {
        return line["pane"] == "1" && line["font-size"] == largest;
    }, ReaderProgram::StartTimeout)) << "the largest size after the kill\n" << program->linesOf("text");
    EXPECT_TRUE(windowShows(*program, [&](const XwdImage& image) { return brightness(image) < light - 40; }))
        << "dark after the kill\n" << program->log();
    ASSERT_TRUE(program->driver().key("ctrl+shift+a"));
    panel = program->waitFor("textpanel", [](const Line& line) { return !line["font-1"].empty(); });
    ASSERT_TRUE(panel) << program->linesOf("textpanel") << program->log();
    EXPECT_EQ((*panel)["font-1"], chosenFont) << "the font after the kill";
    EXPECT_EQ((*panel)["size"], std::to_string(rizezivor::Config::MAX_FONT_SIZE));
    ASSERT_EQ(program->close(), 0);
}

/// The first rest of pane 1 of the chapter page shown again after a change; it should be at
/// `verse`, the verse in view before the change.
std::string restAfterChange(ReaderProgram& program) {
    auto rest = program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; });
    return rest ? (*rest)["verse"] : std::string("none");
}

/// Where pane 1 rests after a notch of the wheel down from where it stands: the verse in view
/// then, or a verse just below it.
int verseAfterANotch(ReaderProgram& program) {
    program.dropLinesRead("scrolled");
    if (!program.driver().wheel(200, 300, 1)) return -1;
    auto rest = program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; });
    return rest && !(*rest)["verse"].empty() ? std::stoi((*rest)["verse"]) : -1;
}

// A change that shows the chapter's page again leaves the verse that was in view in view: the
// Dark theme, another font, a note saved, verses one per line from the settings window (its
// panes also load their pages anew when the reading window is active again). None goes to the
// chapter's top.
TEST_F(SettingsWindowTest, TheVerseInViewStaysInViewWhenTheThemeFontOrVerseLayoutChangesOrANoteIsSaved) {
    const int mark = ReaderProgram::bookIndexInFirstCollection("MRK");
    storeValues({{app::Constants::BookNumberKey, platform::Value(std::int64_t{mark})},
                 {app::Constants::ChapterNumberKey, platform::Value(std::int64_t{1})}});
    auto program = startProgram();
    ASSERT_TRUE(program->start()) << program->log();
    ASSERT_TRUE(program->waitFor("page", {}, ReaderProgram::StartTimeout)) << program->log();
    const auto reached = program->scrollToVerse(9);
    ASSERT_TRUE(reached) << program->linesOf("scrolled") << program->log();
    std::string inView = *reached;
    const auto kept = [&](int at) { return at >= std::stoi(inView) && at <= std::stoi(inView) + 3; };

    // The theme: the page takes its colours where it stands.
    ASSERT_TRUE(program->driver().key("ctrl+shift+a"));
    auto panel = program->waitFor("textpanel", [](const Line& line) { return pointOf(line["theme-dark"]).has_value(); });
    ASSERT_TRUE(panel) << program->linesOf("textpanel") << program->log();
    EXPECT_EQ((*panel)["theme-chosen"], "Normal") << "the swatch of the theme shown is marked";
    const auto before = program->driver().capture();
    ASSERT_TRUE(before);
    const auto dark = pointOf((*panel)["theme-dark"]);
    ASSERT_TRUE(program->driver().click(dark->first, dark->second));
    ASSERT_TRUE(windowShows(*program, [&](const XwdImage& image) { return brightness(image) < brightness(*before) - 40; }))
        << program->log();
    const int at = verseAfterANotch(*program);
    EXPECT_TRUE(kept(at)) << "after the theme, a notch down rests at verse " << at << ", not at " << inView;
    inView = std::to_string(at);
    program->dropLinesRead("page");
    program->dropLinesRead("scrolled");

    // Another font for the first row: the page is built again and goes back to the verse. The
    // panel opened now is a new one: its line, not one the first told as the theme changed.
    program->dropLinesWritten("textpanel");
    ASSERT_TRUE(program->driver().key("ctrl+shift+a"));
    panel = program->waitFor("textpanel", [](const Line& line) { return pointOf(line["at-font-1"]).has_value(); });
    ASSERT_TRUE(panel) << program->linesOf("textpanel");
    const auto fontRow = pointOf((*panel)["at-font-1"]);
    ASSERT_TRUE(program->driver().click(fontRow->first, fontRow->second));
    auto picker = program->waitFor("fontpicker", [](const Line& line) { return pointOf(line["at-ok"]).has_value(); });
    ASSERT_TRUE(picker) << program->linesOf("fontpicker");
    std::string otherFamily;
    std::istringstream names((*picker)["rows"]);
    for (std::string name; std::getline(names, name, ',');) {
        if (name.rfind("font-", 0) == 0 && name != "font-" + (*picker)["selected"]) otherFamily = name;
    }
    ASSERT_FALSE(otherFamily.empty()) << (*picker)["rows"];
    std::string key = "at-" + otherFamily;
    for (char& c : key) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    const auto choice = pointOf((*picker)[key]);
    ASSERT_TRUE(choice) << key;
    ASSERT_TRUE(program->driver().click(choice->first, choice->second));
    picker = program->waitFor("fontpicker", [&](const Line& line) { return "font-" + line["selected"] == otherFamily; });
    ASSERT_TRUE(picker) << program->linesOf("fontpicker");
    const auto ok = pointOf((*picker)["at-ok"]);
    ASSERT_TRUE(program->driver().click(ok->first, ok->second));
    ASSERT_TRUE(program->waitFor("page")) << program->log();
    EXPECT_EQ(restAfterChange(*program), inView) << "after the font\n" << program->linesOf("scrolled");
    ASSERT_TRUE(program->driver().key("Escape"));

    // A note saved for a verse in view: the chapter is read again with the note.
    program->dropLinesRead("action-bar");
    ASSERT_TRUE(program->driver().click(300, 231));
    auto bar = program->waitFor("action-bar", [](const Line& line) { return !line["buttons"].empty(); });
    ASSERT_TRUE(bar) << program->log();
    const auto noteButton = windowtest::actionBarButton(*bar, "ActionNote");
    ASSERT_TRUE(noteButton) << (*bar)["buttons"];
    ASSERT_TRUE(program->driver().click(noteButton->first, noteButton->second));
    ASSERT_TRUE(program->waitFor("note-editor")) << program->log();
    ASSERT_TRUE(program->driver().keys({"k", "e", "p", "t"}));
    program->dropLinesRead("page");
    program->dropLinesRead("scrolled");
    ASSERT_TRUE(program->driver().key("ctrl+s"));
    ASSERT_TRUE(program->waitFor("note-stored")) << program->log();
    ASSERT_TRUE(program->waitFor("page")) << program->log();
    EXPECT_EQ(restAfterChange(*program), inView) << "after the note\n" << program->linesOf("scrolled");

    // Verses one per line, picked in the settings window.
    auto main = openSettings(*program);
    ASSERT_TRUE(main) << program->linesOf("settings");
    DisplayDriver settings((*main)["xid"]);
    ASSERT_TRUE(settings.focus());
    ASSERT_TRUE(clickRow(*program, settings, *main, "verse-layout"));
    auto list = shownPage(*program, "list-verse-layout");
    ASSERT_TRUE(list) << program->linesOf("settings");
    ASSERT_TRUE(clickRow(*program, settings, *list, "value-one-per-line"));
    ASSERT_TRUE(shownPage(*program, "main")) << program->linesOf("settings");
    program->dropLinesRead("page");
    program->dropLinesRead("scrolled");
    ASSERT_TRUE(settings.key("Escape"));
    ASSERT_TRUE(program->waitFor("settings-closed")) << program->log();
    // The reading window has the keyboard again, as a window manager gives it back.
    ASSERT_TRUE(program->driver().focus());
    ASSERT_TRUE(program->waitFor("page")) << program->log();
    EXPECT_EQ(restAfterChange(*program), inView) << "after the verse layout\n" << program->linesOf("scrolled");
    EXPECT_EQ(program->close(), 0);
}

/// The names of that role ending with `suffix`.
std::vector<std::string> namesEndingWith(const windowtest::AccessibleNames& names,
                                         const std::string& suffix, std::string* role = nullptr) {
    std::vector<std::string> found;
    for (const auto& [itsRole, name] : names) {
        if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        found.push_back(name);
        if (role) *role = itsRole;
    }
    return found;
}

TEST_F(SettingsWindowTest, ValueListAndFontPickerRowsAreNamedByTheirTextAndTheChosenOneAsSelectedOverAtSpi) {
    if (auto why = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *why;
    // A session bus of the test's own: the accessibility bus it starts is this test's alone.
    windowtest::OwnSessionBus ownBus;
    ASSERT_FALSE(ownBus.address.empty()) << "no session bus of its own";
    const std::string& bus = ownBus.address;

    auto program = startProgram();
    program->environment = ownBus.environment();
    ASSERT_TRUE(program->start()) << program->log();
    ASSERT_TRUE(program->waitFor("page", {}, ReaderProgram::StartTimeout)) << program->log();
    auto main = openSettings(*program);
    ASSERT_TRUE(main) << program->linesOf("settings") << program->log();
    DisplayDriver settings((*main)["xid"]);
    ASSERT_TRUE(settings.focus());
    const std::string first = (*main)["value-verse-layout"];
    ASSERT_FALSE(first.empty()) << program->linesOf("settings");

    ASSERT_TRUE(clickRow(*program, settings, *main, "verse-layout"));
    auto list = shownPage(*program, "list-verse-layout");
    ASSERT_TRUE(list) << program->linesOf("settings");
    auto names = accessibleNames(bus, program->pid(), " Selected");
    ASSERT_TRUE(names) << "the AT-SPI reader did not run\n" << program->log();
    ASSERT_NE(names->front().first, "#") << "no name ending in \" Selected\" over AT-SPI: " << names->front().second;
    std::string role;
    EXPECT_EQ(namesEndingWith(*names, " Selected", &role), std::vector<std::string>{first + " Selected"});

    // Another value picked: on the list opened again, that row is the selected one and the
    // first carries its bare entry.
    ASSERT_TRUE(clickRow(*program, settings, *list, "value-one-per-line"));
    main = shownPage(*program, "main");
    ASSERT_TRUE(main) << program->linesOf("settings");
    const std::string picked = (*main)["value-verse-layout"];
    ASSERT_NE(picked, first);
    ASSERT_TRUE(clickRow(*program, settings, *main, "verse-layout"));
    ASSERT_TRUE(shownPage(*program, "list-verse-layout")) << program->linesOf("settings");
    names = accessibleNames(bus, program->pid(), picked + " Selected");
    ASSERT_TRUE(names) << "the AT-SPI reader did not run\n" << program->log();
    ASSERT_NE(names->front().first, "#") << "the picked row is not named as selected: " << names->front().second;
    EXPECT_EQ(namesEndingWith(*names, " Selected"), std::vector<std::string>{picked + " Selected"});
    const bool firstBare = std::any_of(names->begin(), names->end(),
                                       [&](const auto& entry) { return entry.first == role && entry.second == first; });
    EXPECT_TRUE(firstBare) << "no " << role << " named \"" << first << "\"";

    // The font picker of the text panel: the chosen family's row named with " Selected", every
    // other row by its bare family, and both following a tap on another row. Escape leaves the
    // list, then the window.
    program->dropLinesRead("page");
    program->dropLinesWritten("settings");
    ASSERT_TRUE(settings.key("Escape"));
    ASSERT_TRUE(shownPage(*program, "main")) << program->linesOf("settings");
    ASSERT_TRUE(settings.key("Escape"));
    ASSERT_TRUE(program->waitFor("settings-closed")) << program->log();
    // The new layout is applied: the page is made again before the panel is asked for.
    ASSERT_TRUE(program->waitFor("page", {}, ReaderProgram::StartTimeout)) << program->log();
    ASSERT_TRUE(program->driver().focus());
    ASSERT_TRUE(program->driver().key("ctrl+shift+a"));
    auto panel = program->waitFor("textpanel", [](const Line& line) { return pointOf(line["at-font-1"]).has_value(); });
    ASSERT_TRUE(panel) << program->linesOf("textpanel") << program->log();
    // The theme swatches are named, the one shown as selected.
    {
        auto swatches = accessibleNames(bus, program->pid(), " theme, selected");
        ASSERT_TRUE(swatches) << "the AT-SPI reader did not run\n" << program->log();
        ASSERT_NE(swatches->front().first, "#") << "no theme swatch named as selected: " << swatches->front().second;
        std::string swatchRole;
        EXPECT_EQ(namesEndingWith(*swatches, " theme, selected", &swatchRole),
                  std::vector<std::string>{(*panel)["theme-chosen"] + " theme, selected"});
        EXPECT_FALSE(namesEndingWith(*swatches, " theme").empty()) << "the other swatches are named too";
    }
    const auto fontRow = pointOf((*panel)["at-font-1"]);
    ASSERT_TRUE(program->driver().click(fontRow->first, fontRow->second));
    auto picker = program->waitFor("fontpicker", [](const Line& line) { return pointOf(line["at-ok"]).has_value(); });
    ASSERT_TRUE(picker) << program->linesOf("fontpicker") << program->log();
    std::vector<std::string> families;
    std::istringstream rows((*picker)["rows"]);
    for (std::string name; std::getline(rows, name, ',');) {
        if (name.rfind("font-", 0) == 0) families.push_back(name.substr(5));
    }
    ASSERT_GE(families.size(), 2u) << (*picker)["rows"];
    auto namedAsPicked = [&](const std::string& chosen) {
        auto read = accessibleNames(bus, program->pid(), chosen + " Selected");
        ASSERT_TRUE(read) << "the AT-SPI reader did not run\n" << program->log();
        ASSERT_NE(read->front().first, "#") << "the chosen font's row is not named as selected: " << read->front().second;
        std::string rowRole;
        EXPECT_EQ(namesEndingWith(*read, " Selected", &rowRole), std::vector<std::string>{chosen + " Selected"});
        for (const std::string& family : families) {
            if (family == chosen) continue;
            const bool bare = std::any_of(read->begin(), read->end(), [&](const auto& entry) {
                return entry.first == rowRole && entry.second == family;
            });
            EXPECT_TRUE(bare) << "no " << rowRole << " named \"" << family << "\" beside \"" << chosen << " Selected\"";
        }
    };
    const std::string chosen = (*picker)["selected"];
    ASSERT_FALSE(chosen.empty()) << program->linesOf("fontpicker");
    namedAsPicked(chosen);
    const std::string other = families.front() == chosen ? families.back() : families.front();
    // Field names are written in lower case with "-" for anything but letters and digits.
    std::string key = "at-font-" + other;
    for (char& c : key) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    const auto choice = pointOf((*picker)[key]);
    ASSERT_TRUE(choice) << key << " in " << program->linesOf("fontpicker");
    ASSERT_TRUE(program->driver().click(choice->first, choice->second));
    ASSERT_TRUE(program->waitFor("fontpicker", [&](const Line& line) { return line["selected"] == other; }))
        << program->linesOf("fontpicker");
    namedAsPicked(other);
    EXPECT_EQ(program->log().find("Gtk-CRITICAL"), std::string::npos) << program->log();
    EXPECT_EQ(program->close(), 0) << program->log();
}

}  // namespace
