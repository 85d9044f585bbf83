#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "webpanes/ActionOverflowDelegate.h"
#include "webpanes/ActionOverflowTableViewCell.h"

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Image;
}

namespace app {

/// The small menu of extra actions the reading screen shows in a popover (compare versions,
/// the assistant, the audio sleep timer, the audio speed): the rows its presenter put into
/// actionArray, in order, in the theme's colours. While shown the timer row counts down with
/// each "audioTimerMarker"; a chosen row is told to the delegate, then the menu closes.
/// Main thread only.
class ActionOverflowTableViewController : public CommonViewController {
public:
    ActionOverflowTableViewController();
    ~ActionOverflowTableViewController() override;

    /// Posted by the reading screen after each second of the audio sleep timer.
    static inline const common::String AudioTimerMarkerNotification{u"audioTimerMarker"};

    /// The menu's own area (its background).
    const std::shared_ptr<platform::View> view = std::make_shared<platform::View>();
    std::weak_ptr<ActionOverflowDelegate> delegate;
    std::vector<ActionOverflowTypes> actionArray;
    /// The assistant row's icon; none shows the row without one.
    std::shared_ptr<platform::Image> assistantIconImage;
    /// The timer row once it is built.
    std::weak_ptr<ActionOverflowTableViewCell> timeoutCell;

    /// "Timer: " and the time left as minutes:seconds ("Timer: 1:05"), or the off text when
    /// no timer runs.
    common::String getTimeoutCellTitle() const;
    /// "Speed: " and the display text of the audio-speed entry now chosen; the label and a
    /// blank when none matches.
    common::String getAudioSpeedTitle() const;
    /// Writes the timer row's title afresh; nothing before the row is built.
    void resetTimerCellTitle();

    int numberOfSections() const { return 1; }
    int numberOfRows() const { return static_cast<int>(actionArray.size()); }
    /// The row at the index, built in the theme's colours; a row beyond the list gets the
    /// colours only.
    std::shared_ptr<ActionOverflowTableViewCell> cellForRow(int row);
    /// Tells the delegate of the row's action (when there is a delegate), then closes.
    void didSelectRow(int row);

    /// White until the first row gives the view the layout tab background; then observes
    /// the timer ticks.
    void viewDidLoad() override;
    /// Stops observing the timer ticks.
    void viewWillDisappear(bool animated) override;
    void* nativeContentWidget() override;

private:
    void stopObserving();
    void titleChanged(const ActionOverflowTableViewCell& cell);

    std::vector<std::shared_ptr<ActionOverflowTableViewCell>> mCells;
    std::uint64_t mTimerObserver = 0;
    /// The GTK part (ActionOverflowTableViewControllerGtk.cpp).
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
