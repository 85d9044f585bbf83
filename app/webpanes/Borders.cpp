#include "webpanes/Borders.h"

#include "context/Vedodurod.h"
#include "webpanes/BorderDelegate.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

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
    auto [topLeftHeight, topLeftWidth] = place(page.getTopLeft(), borderImage(u"TL", portrait));
    auto [topRightHeight, topRightWidth] = place(page.getTopRight(), borderImage(u"TR", portrait));
    auto [bottomLeftHeight, bottomLeftWidth] = place(page.getBottomLeft(), borderImage(u"BL", portrait));
    auto [bottomRightHeight, bottomRightWidth] = place(page.getBottomRight(), borderImage(u"BR", portrait));
    page.setTopLeftConstraints(topLeftHeight, topLeftWidth);
    page.setTopRightConstraints(topRightHeight, topRightWidth);
    page.setBottomLeftConstraints(bottomLeftHeight, bottomLeftWidth);
    page.setBottomRightConstraints(bottomRightHeight, bottomRightWidth);
    // The edges take their pictures' thickness; none is wider than the page.
    const double limit = std::max(0.0, viewWidth);
    page.setTopHeightConstraint(std::min(limit, place(page.getTop(), borderImage(u"TP", portrait)).first));
    page.setBottomHeightConstraint(std::min(limit, place(page.getBottom(), borderImage(u"BT", portrait)).first));
    page.setLeftWidthConstraint(std::min(limit, place(page.getLeft(), borderImage(u"L", portrait)).second));
    page.setRightWidthConstraint(std::min(limit, place(page.getRight(), borderImage(u"R", portrait)).second));
}

void Borders::showBorders() { setHidden(false); }

void Borders::hideBorders() { setHidden(true); }

void Borders::setHidden(bool hidden) {
    if (!delegate) return;
    for (auto view : {delegate->getTopLeft(), delegate->getTopRight(), delegate->getBottomLeft(),
                      delegate->getBottomRight(), delegate->getTop(), delegate->getBottom(), delegate->getLeft(),
                      delegate->getRight()}) {
        if (view) view->hidden = hidden;
    }
}

}  // namespace app
