/*
 * Stores a border's eight image views and their sizes in two arrays that share one index, the
 * Piece value. The setters only record numbers in the size array, and the layout reads them back
 * through size(). The getters hand out the views made in the constructor, so a picture set on one
 * shows in the same view the layout places.
 */
#include "webpanes/BorderViews.h"

#include "platform/ui/ImageView.h"

namespace app {

using Piece = BorderViews::Piece;

BorderViews::BorderViews() {
    // Each slot is filled here, so the getters return a real view from the start.
    for (auto& view : mImages) view = std::make_shared<platform::ImageView>();
}

const std::shared_ptr<platform::ImageView>& BorderViews::image(Piece piece) const {
    // The enumerator's position is the index: TopLeft is 0 and Right is 7. A ninth piece would
    // need kPieces raised as well.
    return mImages[static_cast<std::size_t>(piece)];
}

const BorderViews::Size& BorderViews::size(Piece piece) const { return mSizes[static_cast<std::size_t>(piece)]; }

void BorderViews::setCorner(Piece piece, double height, double width) {
    // setBottomLeftConstraints(20, 30) arrives here as height 20 and width 30 and changes entry 2
    // only.
    sizeOf(piece).height.constant = height;
    sizeOf(piece).width.constant = width;
}

// An edge setter writes one side and leaves the other constraint of that piece as it was.
void BorderViews::setBottomHeightConstraint(double size) { sizeOf(Piece::Bottom).height.constant = size; }
void BorderViews::setTopHeightConstraint(double size) { sizeOf(Piece::Top).height.constant = size; }
void BorderViews::setLeftWidthConstraint(double size) { sizeOf(Piece::Left).width.constant = size; }
void BorderViews::setRightWidthConstraint(double size) { sizeOf(Piece::Right).width.constant = size; }
void BorderViews::setBottomLeftConstraints(double height, double width) { setCorner(Piece::BottomLeft, height, width); }
void BorderViews::setBottomRightConstraints(double height, double width) { setCorner(Piece::BottomRight, height, width); }
void BorderViews::setTopLeftConstraints(double height, double width) { setCorner(Piece::TopLeft, height, width); }
void BorderViews::setTopRightConstraints(double height, double width) { setCorner(Piece::TopRight, height, width); }

std::shared_ptr<platform::ImageView> BorderViews::getTopLeft() { return image(Piece::TopLeft); }
std::shared_ptr<platform::ImageView> BorderViews::getTopRight() { return image(Piece::TopRight); }
std::shared_ptr<platform::ImageView> BorderViews::getBottomLeft() { return image(Piece::BottomLeft); }
std::shared_ptr<platform::ImageView> BorderViews::getBottomRight() { return image(Piece::BottomRight); }
std::shared_ptr<platform::ImageView> BorderViews::getTop() { return image(Piece::Top); }
std::shared_ptr<platform::ImageView> BorderViews::getBottom() { return image(Piece::Bottom); }
std::shared_ptr<platform::ImageView> BorderViews::getLeft() { return image(Piece::Left); }
std::shared_ptr<platform::ImageView> BorderViews::getRight() { return image(Piece::Right); }

}  // namespace app
