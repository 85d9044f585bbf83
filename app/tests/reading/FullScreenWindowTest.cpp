// Whether the window follows full-screen mode: the reader's full screen (F11, the button, a
// double tap) makes it full screen, a book's only hides the bars; leaving the mode gives the
// window back once; the desktop giving it back ends the mode.
#include "reading/FullScreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::FullScreenWindow;

TEST(FullScreenWindowTest, TheWindowFollowsTheFullScreenTheReaderAsksFor) {
    struct Change {
        bool on;
        bool byReader;
        bool windowChanges;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
    };
    const std::vector<Case> cases{
        {"F11 and F11 again", {{true, true, true}, {false, true, true}}},
        {"F11, then Escape (any leaving)", {{true, true, true}, {false, false, true}}},
        {"a book's full screen, then leaving it", {{true, false, false}, {false, false, false}}},
        {"a book's, then the reader's", {{true, false, false}, {true, true, true}, {false, false, true}}},
        {"the reader's twice", {{true, true, true}, {true, true, false}, {false, true, true}, {false, true, false}}},
        {"leaving what was never entered", {{false, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullScreenWindow window;
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            const Change& change = c.changes[i];
            EXPECT_EQ(window.modeChanged(change.on, change.byReader), change.windowChanges) << "change " << i;
        }
        EXPECT_FALSE(window.windowFullscreen());
    }
}

TEST(FullScreenWindowTest, TheDesktopGivingTheWindowBackEndsTheModeOnlyWhenItHeldTheWindow) {
    FullScreenWindow window;
    EXPECT_FALSE(window.windowLeft()) << "not made full screen";
    ASSERT_TRUE(window.modeChanged(true, true));
    EXPECT_TRUE(window.windowFullscreen());
    EXPECT_TRUE(window.windowLeft()) << "the mode ends with the window";
    EXPECT_FALSE(window.windowFullscreen());
    EXPECT_FALSE(window.modeChanged(false, false)) << "the window is back already";
    EXPECT_FALSE(window.windowLeft());
}

}  // namespace
