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
    void showBorders();
    void hideBorders();

private:
    void setHidden(bool hidden);
};

}  // namespace app
