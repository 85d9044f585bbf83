// Text size and line spacing in the built program's window, changed as a reader does through
// the display server (Ctrl+= one text size step, Ctrl+Alt+= one line-spacing step): both panes
// of the two-pane layout take them at once, so does the next chapter turned to, and they are
// kept after a restart. The pages report what their body is drawn with ("text" status lines).
// With KAV_SCREENSHOT_DIR set, the pictures of a chapter at the smallest and the largest text
// size are written there (the ones kept beside this test).
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class TextSettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The program's user-defaults file.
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
    std::optional<std::int64_t> stored(const common::String& key) {
        platform::KeyFileUserDefaults defaults(store().string());
        auto value = defaults.get(key);
        return value ? value->integer() : std::nullopt;
    }

    /// Waits for pane `pane` of chapter `chapter` to report its body drawn at `size` pixels
    /// with a line height of `lineHeight` percent of it.
    /// The first pages after a start may take as long as a start does on a busy machine.
    static bool drawnWith(ReaderProgram& program, const char* pane, int chapter, int size, int lineHeight,
                          std::chrono::milliseconds timeout = ReaderProgram::StepTimeout) {
        return program
            .waitFor("text", [=](const Line& line) {
                const double height = std::atof(line["line-height"].c_str());
                return line["pane"] == pane && line["chapter"] == std::to_string(chapter) &&
                       line["font-size"] == std::to_string(size) + "px" && std::abs(height - size * lineHeight / 100.0) < 0.6;
            }, timeout)
            .has_value();
    }
    /// Saves the window once its page shows text (many shades of letters) and has settled: the
    /// panes' fade-in is over.
    static bool picture(ReaderProgram& program, const std::string& name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        const auto png = (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;
        return program.saveSettledPicture(png, 32);
    }

    TempDataHome home;
};

TEST_F(TextSettingsWindowTest, KeysChangeBothPanesAndTheNextChapterAndAreKeptAfterARestart) {
    const int smallest = rizezivor::Config::MIN_FONT_SIZE;
    // Ruth, which both collections of the two panes hold.
    const int ruth = ReaderProgram::bookIndexInFirstCollection("RUT");
    ASSERT_GE(ruth, 0);
    storeValues({{app::Constants::LastLayout, platform::Value(app::Constants::TWO_PANE)},
                 {app::Constants::BookNumberKey, platform::Value(std::int64_t{ruth})},
                 {app::Constants::ChapterNumberKey, platform::Value(std::int64_t{1})},
                 {app::Constants::FontSizeKey, platform::Value(std::int64_t{smallest})},
                 {app::Constants::LineHeight, platform::Value(std::int64_t{120})}});
    {
        ReaderProgram program(home.path);
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(drawnWith(program, "1", 1, smallest, 120, ReaderProgram::StartTimeout))
            << program.linesOf("pane") << program.linesOf("text") << program.log();
        ASSERT_TRUE(drawnWith(program, "2", 1, smallest, 120, ReaderProgram::StartTimeout))
            << program.linesOf("pane") << program.linesOf("text") << program.log();
        ASSERT_TRUE(picture(program, "chapter-smallest-text.png"));

        ASSERT_TRUE(program.driver().key("ctrl+equal"));
        EXPECT_TRUE(drawnWith(program, "1", 1, smallest + 1, 120)) << "a step from the smallest size";
        EXPECT_TRUE(drawnWith(program, "2", 1, smallest + 1, 120));
        ASSERT_TRUE(program.driver().key("ctrl+alt+equal"));
        EXPECT_TRUE(drawnWith(program, "1", 1, smallest + 1, 130));
        EXPECT_TRUE(drawnWith(program, "2", 1, smallest + 1, 130));

        ASSERT_TRUE(program.driver().key("alt+Right"));
        EXPECT_TRUE(drawnWith(program, "1", 2, smallest + 1, 130)) << "the next chapter has them too";
        EXPECT_TRUE(drawnWith(program, "2", 2, smallest + 1, 130));
        ASSERT_EQ(program.close(), 0);
    }
    EXPECT_EQ(stored(app::Constants::FontSizeKey), smallest + 1);
    EXPECT_EQ(stored(app::Constants::LineHeight), 130);

    // The largest size, stored as a step up from below it would store it.
    const int largest = rizezivor::Config::MAX_FONT_SIZE;
    storeValues({{app::Constants::FontSizeKey, platform::Value(std::int64_t{largest})}});
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(drawnWith(program, "1", 2, largest, 130, ReaderProgram::StartTimeout))
        << "line spacing kept after the restart\n" << program.linesOf("pane") << program.linesOf("text") << program.log();
    ASSERT_TRUE(drawnWith(program, "2", 2, largest, 130, ReaderProgram::StartTimeout))
        << program.linesOf("pane") << program.linesOf("text") << program.log();
    ASSERT_TRUE(picture(program, "chapter-largest-text.png"));
}

}  // namespace
