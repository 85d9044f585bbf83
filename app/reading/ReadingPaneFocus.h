#pragma once

#include <cstddef>

namespace app {

/// Which pane of the page shown has the reader's keyboard (pane 1 is 0, pane 2 is 1), and where
/// the keyboard goes in a pane's page that Tab or Shift+Tab has just moved it into from outside
/// that page: the engine gives such a page no element, so one more key would show nothing. A
/// screen closed or anything else that gives the page back the keyboard gives it to the pane that
/// had it, whose verse keys then act; a page shown gives it to pane 1. Main thread only.
class ReadingPaneFocus {
public:
    /// An input the window saw, before anything inside it.
    enum class Input { Tab, ShiftTab, OtherKey, Pointer };
    /// What the page of a pane the keyboard went into does.
    enum class Entry {
        /// Nothing: the keyboard came by a pointer, another key or the app's own grant.
        None,
        /// The first stop in view takes it (Tab).
        FirstStop,
        /// The last stop in view takes it (Shift+Tab).
        LastStop,
    };

    void inputSeen(Input input) { mLastInput = input; }
    /// A page shown (a chapter turned to, the page written again) starts with pane 1's text.
    void pageShown() { mPane = 0; }
    /// The window's focus went into the text of `pane`; `granted` when the app gave it.
    Entry entered(std::size_t pane, bool granted);
    /// Of the `panes` texts the page shown has, the one that takes the keyboard back.
    std::size_t paneTakingBack(std::size_t panes) const { return mPane < panes ? mPane : 0; }

private:
    Input mLastInput = Input::OtherKey;
    std::size_t mPane = 0;
};

}  // namespace app
