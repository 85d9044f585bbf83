#pragma once

#include "common/text/String.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

/// The widgets of a download's progress panel: a title, a bar and the percentage as "n%" and
/// "n/100". While the fraction is unknown the bar moves without a value and the labels say
/// nothing. Labels hold plain text. GTK only; main thread.
class ProgressPanel {
public:
    /// Builds the panel; it and its parts are named `name`, `name` + "Title", "Bar", "Percent"
    /// and "Part" (the names the tests look them up by).
    explicit ProgressPanel(const std::string& name);
    ~ProgressPanel();
    ProgressPanel(const ProgressPanel&) = delete;
    ProgressPanel& operator=(const ProgressPanel&) = delete;

    /// The panel's box (a GtkWidget), owned by the panel.
    void* root() const;
    /// Shows the title and the fraction (already checked: 0..1, or none while unknown).
    void show(const common::String& title, std::optional<double> fraction);

private:
    struct Widgets;
    std::unique_ptr<Widgets> mWidgets;
};

}  // namespace app
