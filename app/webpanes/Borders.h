#pragma once

namespace app {

class BorderDelegate;

/// The decorative border images of a page, eight positions, laid out through the page
/// (BorderDelegate, held without ownership). A publication without border images gets empty
/// views of size 0. Main thread only.
class Borders {
public:
    BorderDelegate* delegate = nullptr;

    /// Loads each position's image for the orientation and sizes its view to the image.
    void loadBorders(bool portrait, double viewWidth);
    /// Gives the views the sizes of the last loading again and shows them.
    void showBorders();
    /// Sizes every view 0 (the panes take the room) and hides it; the loaded sizes are kept.
    void hideBorders();

private:
    /// The sizes of the last loading, in the order of the delegate's size setters.
    struct Sizes {
        double bottom = 0, top = 0, left = 0, right = 0;
        double bottomLeftHeight = 0, bottomLeftWidth = 0, bottomRightHeight = 0, bottomRightWidth = 0;
        double topLeftHeight = 0, topLeftWidth = 0, topRightHeight = 0, topRightWidth = 0;
    };
    void applySizes(const Sizes& sizes);
    void setHidden(bool hidden);
    Sizes mLoaded;
};

}  // namespace app
