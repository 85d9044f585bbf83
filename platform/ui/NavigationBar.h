#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/TextAttributes.h"

#include <optional>

namespace platform {

/// One look of a navigation bar: background, title texts and bar-button titles.
struct BarAppearance {
    /// True once configured with an opaque background (no blur, no see-through).
    bool opaqueBackground = false;
    std::optional<Color> backgroundColor;
    TextAttributes titleTextAttributes;
    TextAttributes largeTitleTextAttributes;
    /// Title texts of the normal state of plain and done bar buttons.
    TextAttributes plainButtonTitleAttributes;
    TextAttributes doneButtonTitleAttributes;

    void configureWithOpaqueBackground() {
        opaqueBackground = true;
        backgroundColor = Color::white();
    }
    friend bool operator==(const BarAppearance&, const BarAppearance&) = default;
};

/// The bar of a navigation controller as a model: the renderer draws the header bar from it
/// (standard appearance; desktop windows have no scroll edge, so the scroll-edge appearance is
/// kept but drawn the same). Change it through NavigationController::updateNavigationBar so
/// that the renderer hears of it.
struct NavigationBar {
    BarAppearance standardAppearance;
    BarAppearance scrollEdgeAppearance;
    /// The bar's own title attributes; empty until someone sets them.
    TextAttributes titleTextAttributes;
    TextAttributes largeTitleTextAttributes;
    bool translucent = true;
    /// Colour of bar-button items.
    std::optional<Color> tintColor;
    /// The bar is not drawn (a full-screen view); its screens take its room.
    bool hidden = false;
};

}  // namespace platform
