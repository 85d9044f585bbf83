#pragma once

#include "CustomNavBar/BottomNavigationSupport.h"
#include "platform/ui/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The desktop widget of a bottom navigation bar: a one-pixel divider over a row of the bar's
/// buttons. The column carries the CSS class it is made with, the divider that class with
/// "-divider"; the colours given are the display's while the object lives. Main thread only.
class BottomNavigationBarGtk {
public:
    explicit BottomNavigationBarGtk(std::string cssClass);
    ~BottomNavigationBarGtk();
    BottomNavigationBarGtk(const BottomNavigationBarGtk&) = delete;
    BottomNavigationBarGtk& operator=(const BottomNavigationBarGtk&) = delete;

    /// The bar's column (a GtkWidget).
    void* widget() const;
    using Buttons = std::vector<BottomNavigationSupport::BottomNavBarButton>;
    /// Draws the buttons anew, those with a view and a handler.
    void setButtons(const Buttons& buttons);
    /// The bar's background, its divider's and each button's caption colour; one not given keeps
    /// the theme's.
    void setColours(const std::optional<platform::Color>& background, const std::optional<platform::Color>& divider,
                    const Buttons& buttons);

private:
    struct Native;
    std::string mClass;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
