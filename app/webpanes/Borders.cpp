#include "webpanes/Borders.h"

#include "context/Vedodurod.h"
#include "webpanes/BorderDelegate.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <tuple>

namespace app {

namespace {

std::shared_ptr<platform::Image> borderImage(const char16_t* position, bool portrait) {
    auto context = Vedodurod::sharedInstance();
    return context ? context->loadBorderImageFromAssets_borderPosition_isPortraitMode(position, portrait) : nullptr;
}

/// Puts the image into the view (when there is one) and answers the image's size, 0 by 0 without.
std::pair<double, double> place(const std::shared_ptr<platform::ImageView>& view,
                                const std::shared_ptr<platform::Image>& image) {
    if (view) view->image = image;
    if (!image) return {0, 0};
    return {static_cast<double>(image->height()), static_cast<double>(image->width())};
}

}  // namespace

void Borders::loadBorders(bool portrait, double viewWidth) {
    if (!delegate) return;
    auto& page = *delegate;
    Sizes sizes;
    std::tie(sizes.topLeftHeight, sizes.topLeftWidth) = place(page.getTopLeft(), borderImage(u"TL", portrait));
    std::tie(sizes.topRightHeight, sizes.topRightWidth) = place(page.getTopRight(), borderImage(u"TR", portrait));
    std::tie(sizes.bottomLeftHeight, sizes.bottomLeftWidth) = place(page.getBottomLeft(), borderImage(u"BL", portrait));
    std::tie(sizes.bottomRightHeight, sizes.bottomRightWidth) =
        place(page.getBottomRight(), borderImage(u"BR", portrait));
    // The edges take their pictures' thickness; none is wider than the page.
    const double limit = std::max(0.0, viewWidth);
    sizes.top = std::min(limit, place(page.getTop(), borderImage(u"TP", portrait)).first);
    sizes.bottom = std::min(limit, place(page.getBottom(), borderImage(u"BT", portrait)).first);
    sizes.left = std::min(limit, place(page.getLeft(), borderImage(u"L", portrait)).second);
    sizes.right = std::min(limit, place(page.getRight(), borderImage(u"R", portrait)).second);
    mLoaded = sizes;
    applySizes(sizes);
}

void Borders::showBorders() {
    if (!delegate) return;
    applySizes(mLoaded);
    setHidden(false);
}

void Borders::hideBorders() {
    if (!delegate) return;
    applySizes(Sizes{});
    setHidden(true);
}

void Borders::applySizes(const Sizes& sizes) {
    auto& page = *delegate;
    page.setBottomHeightConstraint(sizes.bottom);
    page.setTopHeightConstraint(sizes.top);
    page.setLeftWidthConstraint(sizes.left);
    page.setRightWidthConstraint(sizes.right);
    page.setBottomLeftConstraints(sizes.bottomLeftHeight, sizes.bottomLeftWidth);
    page.setBottomRightConstraints(sizes.bottomRightHeight, sizes.bottomRightWidth);
    page.setTopLeftConstraints(sizes.topLeftHeight, sizes.topLeftWidth);
    page.setTopRightConstraints(sizes.topRightHeight, sizes.topRightWidth);
}

void Borders::setHidden(bool hidden) {
    for (auto view : {delegate->getTopLeft(), delegate->getTopRight(), delegate->getBottomLeft(),
                      delegate->getBottomRight(), delegate->getTop(), delegate->getBottom(), delegate->getLeft(),
                      delegate->getRight()}) {
        if (view) view->hidden = hidden;
    }
}

}  // namespace app
