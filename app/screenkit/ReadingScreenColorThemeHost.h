#pragma once

namespace app {

/// The reading screen's own steps that recolouring calls, in the order the colour theme
/// needs them; each belongs to the screen's bars.
class ReadingScreenColorThemeHost {
public:
    virtual ~ReadingScreenColorThemeHost() = default;

    /// Hides the navigation controller's own bar and lets the custom navigation bar, when
    /// present, apply the theme.
    virtual void updateBarTheme() = 0;
    /// Recolours the safe-area edge view.
    virtual void setEdgeViewColor() = 0;
    /// The action bar's builder recolours the bar's buttons.
    virtual void updateActionBarButtonColors() = 0;
    virtual void updateBottomNavigationBarColors() = 0;
    virtual void updateCustomNavBarLayout() = 0;
};

}  // namespace app
