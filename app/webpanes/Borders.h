#pragma once

#include <memory>
#include <utility>

namespace platform {
class ImageView;
}

namespace app {

class BorderDelegate;

/// The decorative frame of a page: eight pictures (four strips, four corners) put into the
/// page's views and sized by the scale of the publication's designed frame to the page's width
/// (BorderDelegate, held without ownership; the owner outlives it). Right to left, the left and
/// right pieces change places. A piece without a picture is 0 by 0. Main thread only.
class Borders {
public:
    BorderDelegate* delegate = nullptr;

    // The sizes of the last loadBorders, in points: whole numbers, never negative.
    double bottomImageHeight = 0;
    double bottomLeftImageHeight = 0;
    double bottomLeftImageWidth = 0;
    double bottomRightImageHeight = 0;
    double bottomRightImageWidth = 0;
    double topImageHeight = 0;
    double topLeftHeight = 0;
    double topLeftWidth = 0;
    double topRightHeight = 0;
    double topRightWidth = 0;
    double leftImageWidth = 0;
    double rightImageWidth = 0;

    /// Gives the views zero sizes and hides them; the loaded sizes are kept.
    void hideBorders();
    /// Gives the views the sizes of the last loading and shows them.
    void showBorders();
    /// Puts the pictures for the orientation into the views and works out their sizes: each
    /// picture's size times viewWidth over the designed frame's width (portrait, frame taller
    /// than wide) or height (otherwise), truncated; 0 for a frame of no size.
    void loadBorders(bool isPortraitView, double viewWidth);
    /// Puts the picture of the position code ("TL", "BT" ...) for the orientation into the
    /// view and answers its height and width; 0 and 0, the view unchanged, without a picture
    /// or a view.
    std::pair<double, double> loadBorder(const char16_t* borderPosition, bool isPortrait,
                                         const std::shared_ptr<platform::ImageView>& image);

private:
    void applySizes(bool zero);
    void setHidden(bool hidden);
};

}  // namespace app
