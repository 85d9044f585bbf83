// The shortcuts window in the built program, through the display server: Ctrl+? and F1 each open
// it over the reading screen with every group and row of the shortcut table, and Escape closes it,
// the reading screen's keys working again after. With KAV_SCREENSHOT_DIR set its picture is written
// there (the one kept beside this test: screenshots/shortcuts-window.png).
#include "ReaderProgram.h"

#include "shortcuts/ShortcutTable.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using Line = ReaderProgram::Line;
using platform::testsupport::DisplayDriver;
using platform::testsupport::XwdImage;

class ShortcutsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Saves the window's picture once it has settled (two captures a fifth of a second apart
    /// are equal and show more than a few colours).
    static bool picture(ReaderProgram& program, DisplayDriver& window, const char* name) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = window.capture();
            if (image && last && image->rgb == last->rgb && image->distinctColours(9) > 8) {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                return image->savePng(
                    ((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name).string());
            }
            last = std::move(image);
            program.waitFor("never", {}, std::chrono::milliseconds(200));
        }
        return false;
    }

    TempDataHome home;
};

TEST_F(ShortcutsWindowTest, CtrlQuestionAndF1OpenTheShortcutsWindowAndEscapeClosesIt) {
    std::size_t rows = 0;
    const auto groups = app::ShortcutTable::overlayModel();
    for (const auto& group : groups) rows += group.rows.size();

    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    for (const std::string key : {"ctrl+question", "F1"}) {
        ASSERT_TRUE(program.driver().key(key));
        auto shown = program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; });
        ASSERT_TRUE(shown) << key << " opens the shortcuts window\n" << program.log();
        EXPECT_EQ((*shown)["groups"], std::to_string(groups.size())) << key;
        EXPECT_EQ((*shown)["rows"], std::to_string(rows)) << key;
        ASSERT_FALSE((*shown)["xid"].empty());
        DisplayDriver overlay((*shown)["xid"]);
        // No window manager gives a new window the keyboard.
        ASSERT_TRUE(overlay.focus());
        if (key == "F1") EXPECT_TRUE(picture(program, overlay, "shortcuts-window.png"));
        ASSERT_TRUE(overlay.key("Escape"));
        ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "false"; }))
            << "Escape closes the shortcuts window after " << key << "\n" << program.log();
        // The reading screen has the keyboard again: a chapter turns.
        ASSERT_TRUE(program.driver().focus());
        ASSERT_TRUE(program.driver().key("alt+Right"));
        ASSERT_TRUE(program.waitFor("page")) << "a chapter turns after the shortcuts window closed\n" << program.log();
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
