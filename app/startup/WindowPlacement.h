#pragma once

#include "platform/core/UserDefaults.h"

namespace app {

/// The reading window's size and maximised state kept between runs, GNOME's way: saved when the
/// window closes (the size it has on screen, brought within the bounds and the screen), given
/// back when it opens (within the screen). Nothing kept (a first start) gives a desktop's size;
/// a kept side that is not a whole number within bounds is not used (that side falls back to the
/// first start's, and is logged), so a damaged value never opens an unusable window.
class WindowPlacement {
public:
    static constexpr int FirstStartWidth = 1024;
    static constexpr int FirstStartHeight = 768;
    /// The sides a kept size may have.
    static constexpr int SmallestSide = 240;
    static constexpr int LargestSide = 16384;
    /// The share of the screen a first start's window takes at most.
    static constexpr double MostOfScreen = 0.9;

    int width = FirstStartWidth;
    int height = FirstStartHeight;
    bool maximized = false;
    /// Whether the size was kept from an earlier run (else it is the first start's).
    bool kept = false;

    /// What the defaults keep.
    static WindowPlacement read(const platform::UserDefaults& defaults);
    /// Keeps the size and state in the defaults (they are written to disk with the others).
    void write(platform::UserDefaults& defaults) const;
    /// What a close keeps of a window that has `width` by `height` on a screen of that size:
    /// that size with each side brought within SmallestSide and the screen (LargestSide where
    /// the screen's side is 0 or less: unknown). A side of 0 or less (not measured) leaves this
    /// placement's side, so a size the window cannot have never replaces a sound one.
    WindowPlacement closedAt(int width, int height, bool maximized, int screenWidth, int screenHeight) const;
    /// The size made to fit a screen of that size (sides of 0 or less: unknown, nothing
    /// changes): a first start's takes at most MostOfScreen of it, a kept one at most all of it.
    WindowPlacement fittedTo(int screenWidth, int screenHeight) const;
};

}  // namespace app
