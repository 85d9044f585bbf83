#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace platform {

/// The row of page dots: how many, which is current, their colours. A reader's choice of a
/// dot (select) moves the current dot first and then runs the value-changed actions.
class PageControl : public View {
public:
    int numberOfPages = 0;
    int currentPage = 0;
    std::optional<Color> currentPageIndicatorTintColor;
    std::optional<Color> pageIndicatorTintColor;

    void addValueChangedAction(std::function<void()> action) { mActions.push_back(std::move(action)); }
    /// The reader picks a dot; outside 0..numberOfPages-1 nothing happens.
    void select(int page);

private:
    std::vector<std::function<void()>> mActions;
};

}  // namespace platform
