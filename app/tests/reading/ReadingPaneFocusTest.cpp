// Which pane of two has the reader's keyboard, and where a keyboard moved into a pane's page by
// Tab or Shift+Tab goes there.
#include "reading/ReadingPaneFocus.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

using Input = ReadingPaneFocus::Input;
using Entry = ReadingPaneFocus::Entry;

// The input seen last before the focus went into a pane's text decides: Tab puts the keyboard on
// the page's first stop in view, Shift+Tab on its last, anything else (a pointer's press, another
// key, the app's own grant) leaves the page as it is. One key moves the keyboard into one page.
TEST(ReadingPaneFocusTest, OnlyATabOrShiftTabThatMovedTheKeyboardInPutsItOnAStop) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        bool granted;
        Entry entry;
    };
    const Case cases[] = {
        {"Tab", {Input::Tab}, false, Entry::FirstStop},
        {"Shift+Tab", {Input::ShiftTab}, false, Entry::LastStop},
        {"a pointer's press after a Tab", {Input::Tab, Input::Pointer}, false, Entry::None},
        {"another key after a Tab", {Input::Tab, Input::OtherKey}, false, Entry::None},
        {"the app's grant after a Tab", {Input::Tab}, true, Entry::None},
        {"nothing seen yet", {}, false, Entry::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadingPaneFocus focus;
        for (Input input : c.inputs) focus.inputSeen(input);
        EXPECT_EQ(focus.entered(1, c.granted), c.entry);
        EXPECT_EQ(focus.entered(0, false), Entry::None) << "a second move without a key of its own";
    }
}

// The keyboard goes back to the pane it was in last, while the page shown has that pane; pane 1
// at first, when the page has one pane only and once another page is shown.
TEST(ReadingPaneFocusTest, TheKeyboardGoesBackToThePaneItWasIn) {
    ReadingPaneFocus focus;
    EXPECT_EQ(focus.paneTakingBack(2), 0u);
    focus.inputSeen(Input::Tab);
    focus.entered(1, false);
    EXPECT_EQ(focus.paneTakingBack(2), 1u);
    EXPECT_EQ(focus.paneTakingBack(1), 0u) << "a page of one pane";
    // The app's own grant to pane 2 keeps it there; a click into pane 1 moves it.
    focus.entered(1, true);
    EXPECT_EQ(focus.paneTakingBack(2), 1u);
    focus.inputSeen(Input::Pointer);
    focus.entered(0, false);
    EXPECT_EQ(focus.paneTakingBack(2), 0u);
    focus.inputSeen(Input::ShiftTab);
    focus.entered(1, false);
    focus.pageShown();
    EXPECT_EQ(focus.paneTakingBack(2), 0u) << "a page shown";
}

}  // namespace
}  // namespace app
