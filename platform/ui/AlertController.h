#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

/// An alert: title, message and its buttons. The renderer shows it as a dialog over the
/// presenter. The orientation answers can be replaced for every alert of the process
/// (a desktop window never rotates, so they are only asked, never acted on).
class AlertController : public Screen {
public:
    enum class ActionStyle { Default, Cancel, Destructive };
    struct Action {
        common::String title;
        ActionStyle style = ActionStyle::Default;
        std::function<void()> handler;
    };

    /// A switch shown between the message and the buttons, with its label; the reader's
    /// setting is in `on` when an action runs.
    struct Switch {
        common::String label;
        bool on = false;
    };

    common::String title;
    common::String message;
    std::vector<Action> actions;
    std::optional<Switch> toggle;

    /// Runs the action's handler after dismissing the alert; outside the list nothing happens.
    void choose(std::size_t actionIndex);

    /// true, or the installed policy's answer.
    bool shouldAutorotate() const override;
    /// Every orientation (mask 30), or the installed policy's answer.
    unsigned supportedInterfaceOrientations() const override;
    /// Replaces both answers for all alerts; empty functions restore the defaults.
    static void setOrientationPolicy(std::function<bool()> shouldAutorotate,
                                     std::function<unsigned()> supportedInterfaceOrientations);
};

}  // namespace platform
