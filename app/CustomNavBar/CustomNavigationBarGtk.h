#pragma once

#include "CustomNavBar/CustomNavigationBar.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

/// Draws a CustomNavigationBar with GTK: its background, the left group from the leading edge
/// and the right group at the trailing edge of one 44-point row, title buttons on one line cut in
/// the middle within their share of the width, the groups mirrored for right to left, and the
/// fade of an animated show. A click on a button taps its model; each drawn button is named as
/// its model's drawn widget, so popovers point at it. The left group's drawn width and the bar's
/// width go back into the model after every layout. Main thread only.
class CustomNavigationBarGtk {
public:
    explicit CustomNavigationBarGtk(std::shared_ptr<CustomNavigationBar> model);
    ~CustomNavigationBarGtk();
    CustomNavigationBarGtk(const CustomNavigationBarGtk&) = delete;
    CustomNavigationBarGtk& operator=(const CustomNavigationBarGtk&) = delete;

    /// The bar's widget.
    void* widget();
    /// Draws the model again: new items are placed, the others restyled.
    void refresh();
    /// The drawn widget of a button of the bar; none for one not shown.
    void* widgetFor(const platform::View& view) const;
    /// The desktop icon that stands for an artwork name of the bar ("ic_search").
    static std::string iconName(const common::String& imageName);
    /// Runs after each layout of the row, with its width.
    std::function<void(int width)> onLayout;

private:
    struct Native;
    std::shared_ptr<CustomNavigationBar> mModel;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
