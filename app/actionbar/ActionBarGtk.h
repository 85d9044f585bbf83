#pragma once

#include "actionbar/ActionBarView.h"

#include <functional>
#include <memory>

namespace app {

/// Draws an action-bar view model with GTK: the strip (evenly shared buttons, or buttons with
/// labels in a strip that scrolls sideways without scroll bars, by a sideways swipe or turn and
/// by a mouse's plain wheel), the scroll hints over its ends, and the bar's colours. A click on a button taps its model. The strip's scroll offset
/// and widths go back into the model, and onGeometry runs after every movement or new size.
/// With status reports on, each build that is shown reports its buttons' centres in window
/// coordinates ("action-bar" lines). Main thread only.
class ActionBarGtk {
public:
    explicit ActionBarGtk(std::shared_ptr<ActionBarView> model);
    ~ActionBarGtk();
    ActionBarGtk(const ActionBarGtk&) = delete;
    ActionBarGtk& operator=(const ActionBarGtk&) = delete;

    /// The bar's widget (a revealer, hidden until setShown), drawn from the model as it is now.
    void* widget();
    /// The same widget as its model last drew it (each change of the model draws it), for a look
    /// at where it is, such as the keyboard's place: nothing is rebuilt or restyled.
    void* madeWidget();
    void setShown(bool shown);
    /// The bar shown takes the keyboard: its first button has it (reported as an
    /// "action-bar-keyboard" line naming the button). False when the bar is hidden.
    bool takeKeyboard();
    std::function<void()> onGeometry;

private:
    struct Native;
    /// Rebuilds the widgets when the model holds other views, else restyles them.
    void refresh();
    std::shared_ptr<ActionBarView> mModel;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
