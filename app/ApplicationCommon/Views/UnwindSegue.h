#pragma once

#include "ApplicationCommon/Views/StoryboardSegue.h"
#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace app {

/// A screen with unwind actions: a screen that another one, opened from it, returns to with an
/// unwind segue's identifier. The returning screen leaves its choice in its own fields; the
/// action reads them from the segue's source. Main thread only.
class UnwindSegueReceiver {
public:
    virtual ~UnwindSegueReceiver() = default;

    /// Whether the screen has the action of that unwind for that returning screen.
    virtual bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen& source) const = 0;
    /// Runs the action: `segue.source` is the returning screen, `segue.destination` this one.
    virtual void performUnwindSegueAction(const StoryboardSegue& segue) = 0;
};

/// Runs the unwind with that identifier from `source`, as the phone's storyboards look for its
/// action: first the screens beneath `source` on its navigation stack (nearest first), then each
/// presenting screen outwards, a presenting navigation controller's stack from its top down.
/// The first receiver that has the action runs it and is returned; none (logged) when no
/// screen has it. Nothing is dismissed or popped here: the returning screen does that.
std::shared_ptr<platform::Screen> performUnwindSegue(platform::Screen& source, const common::String& identifier);

/// The receiver that performUnwindSegue would pick, without running anything; none when no
/// screen has the action.
std::shared_ptr<platform::Screen> findUnwindSegueReceiver(platform::Screen& source, const common::String& identifier);

}  // namespace app
