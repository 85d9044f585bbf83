#include "reading/ReadingPaneFocus.h"

namespace app {

ReadingPaneFocus::Entry ReadingPaneFocus::entered(std::size_t pane, bool granted) {
    mPane = pane;
    const Input came = mLastInput;
    // One key moves the keyboard into one page: a later move (the app's, a page replaced) is none of its.
    mLastInput = Input::OtherKey;
    if (granted) return Entry::None;
    if (came == Input::Tab) return Entry::FirstStop;
    if (came == Input::ShiftTab) return Entry::LastStop;
    return Entry::None;
}

}  // namespace app
