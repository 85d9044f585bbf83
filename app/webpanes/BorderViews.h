#pragma once

#include "screenkit/LayoutConstraint.h"
#include "webpanes/BorderDelegate.h"

#include <array>
#include <memory>

namespace platform {
class ImageView;
}

namespace app {

/// The eight picture views of a decorative border and the sizes Borders gives them: the views
/// and constraints a page or pane lays its border out with, as Borders' delegate. Sizes are in
/// points; a corner's pair is set height first. Main thread only.
class BorderViews : public BorderDelegate {
public:
    enum class Piece { TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom, Left, Right };
    /// The width and height of a piece as the layout places it (the edges' other side follows
    /// the view: a top edge has a height only, a left edge a width only).
    struct Size {
        LayoutConstraint width;
        LayoutConstraint height;
    };

    BorderViews();

    const std::shared_ptr<platform::ImageView>& image(Piece piece) const;
    const Size& size(Piece piece) const;

    void setBottomHeightConstraint(double size) override;
    void setTopHeightConstraint(double size) override;
    void setLeftWidthConstraint(double size) override;
    void setRightWidthConstraint(double size) override;
    void setBottomLeftConstraints(double height, double width) override;
    void setBottomRightConstraints(double height, double width) override;
    void setTopLeftConstraints(double height, double width) override;
    void setTopRightConstraints(double height, double width) override;
    std::shared_ptr<platform::ImageView> getTopLeft() override;
    std::shared_ptr<platform::ImageView> getTopRight() override;
    std::shared_ptr<platform::ImageView> getBottomLeft() override;
    std::shared_ptr<platform::ImageView> getBottomRight() override;
    std::shared_ptr<platform::ImageView> getTop() override;
    std::shared_ptr<platform::ImageView> getBottom() override;
    std::shared_ptr<platform::ImageView> getLeft() override;
    std::shared_ptr<platform::ImageView> getRight() override;

private:
    static constexpr std::size_t kPieces = 8;
    void setCorner(Piece piece, double height, double width);
    Size& sizeOf(Piece piece) { return mSizes[static_cast<std::size_t>(piece)]; }

    std::array<std::shared_ptr<platform::ImageView>, kPieces> mImages;
    std::array<Size, kPieces> mSizes;
};

}  // namespace app
