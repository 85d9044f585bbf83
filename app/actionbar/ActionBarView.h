#pragma once

#include "platform/ui/View.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace app {

/// The reading screen's action-bar view as a model: the views the bar puts into it (its strip
/// and, in the icons-with-labels look, its scroll hints above it), and the hooks of the renderer
/// that draws it: changes are announced with setNeedsDisplay, and layoutIfNeeded asks for the
/// sizes now. Showing and hiding it is the reading screen's business. Main thread only.
class ActionBarView : public platform::View {
public:
    std::vector<std::shared_ptr<platform::View>> subviews;
    std::function<void()> onChange;
    std::function<void()> onLayout;

    void addSubview(const std::shared_ptr<platform::View>& view) { subviews.push_back(view); }
    void removeSubview(const platform::View* view) {
        subviews.erase(std::remove_if(subviews.begin(), subviews.end(),
                                      [view](const std::shared_ptr<platform::View>& child) { return child.get() == view; }),
                       subviews.end());
    }
    void setNeedsDisplay() {
        if (onChange) onChange();
    }
    void layoutIfNeeded() {
        if (onLayout) onLayout();
    }
};

}  // namespace app
