#include "webpanes/Borders.h"

#include "context/Vedodurod.h"
#include "webpanes/BorderDelegate.h"
#include "common/appdef/AppConfig.h"
#include "common/media/BorderImages.h"
#include "platform/ui/ImageView.h"
#include "rizezivor/config/Config.h"

#include <cmath>

namespace app {

namespace {

/// The designed frame's scale to the view: by its width for a tall frame in portrait, else by
/// its height; 0 for a frame of no size.
double frameScale(bool portrait, double viewWidth) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return 0;
    const auto& images = context->getConfig().getBorderImages();
    const double width = images.getTotalWidth();
    const double height = images.getTotalHeight();
    const double by = portrait && width < height ? width : height;
    if (by <= 0 || !std::isfinite(viewWidth)) return 0;
    return std::max(0.0, viewWidth / by);
}

double scaled(double size, double scale) { return std::trunc(size * scale); }

}  // namespace

std::pair<double, double> Borders::loadBorder(const char16_t* borderPosition, bool isPortrait,
                                              const std::shared_ptr<platform::ImageView>& image) {
    auto context = Vedodurod::sharedInstance();
    auto picture = context ? context->loadBorderImageFromAssets_borderPosition_isPortraitMode(borderPosition, isPortrait)
                           : nullptr;
    if (!picture || !image) return {0, 0};
    image->image = picture;
    return {static_cast<double>(picture->height()), static_cast<double>(picture->width())};
}

void Borders::loadBorders(bool isPortraitView, double viewWidth) {
    const double scale = frameScale(isPortraitView, viewWidth);
    BorderDelegate* page = delegate;
    auto piece = [&](const char16_t* code, std::shared_ptr<platform::ImageView> (BorderDelegate::*target)()) {
        auto [height, width] = loadBorder(code, isPortraitView, page ? (page->*target)() : nullptr);
        return std::pair{scaled(height, scale), scaled(width, scale)};
    };
    bottomImageHeight = piece(u"BT", &BorderDelegate::getBottom).first;
    topImageHeight = piece(u"TP", &BorderDelegate::getTop).first;
    // Right to left, a picture made for a right-hand piece fills the left-hand view.
    auto context = Vedodurod::sharedInstance();
    const bool mirrored = context && context->rightToLeftInterface;
    std::tie(bottomLeftImageHeight, bottomLeftImageWidth) = piece(mirrored ? u"BR" : u"BL", &BorderDelegate::getBottomLeft);
    std::tie(bottomRightImageHeight, bottomRightImageWidth) =
        piece(mirrored ? u"BL" : u"BR", &BorderDelegate::getBottomRight);
    leftImageWidth = piece(mirrored ? u"R" : u"L", &BorderDelegate::getLeft).second;
    rightImageWidth = piece(mirrored ? u"L" : u"R", &BorderDelegate::getRight).second;
    std::tie(topLeftHeight, topLeftWidth) = piece(mirrored ? u"TR" : u"TL", &BorderDelegate::getTopLeft);
    std::tie(topRightHeight, topRightWidth) = piece(mirrored ? u"TL" : u"TR", &BorderDelegate::getTopRight);
}

void Borders::showBorders() {
    if (!delegate) return;
    applySizes(false);
    setHidden(false);
}

void Borders::hideBorders() {
    if (!delegate) return;
    applySizes(true);
    setHidden(true);
}

void Borders::applySizes(bool zero) {
    auto& page = *delegate;
    auto size = [zero](double value) { return zero ? 0.0 : value; };
    page.setBottomHeightConstraint(size(bottomImageHeight));
    page.setTopHeightConstraint(size(topImageHeight));
    page.setLeftWidthConstraint(size(leftImageWidth));
    page.setRightWidthConstraint(size(rightImageWidth));
    page.setBottomLeftConstraints(size(bottomLeftImageHeight), size(bottomLeftImageWidth));
    page.setBottomRightConstraints(size(bottomRightImageHeight), size(bottomRightImageWidth));
    page.setTopLeftConstraints(size(topLeftHeight), size(topLeftWidth));
    page.setTopRightConstraints(size(topRightHeight), size(topRightWidth));
}

void Borders::setHidden(bool hidden) {
    for (auto view : {delegate->getTopLeft(), delegate->getTopRight(), delegate->getBottomLeft(),
                      delegate->getBottomRight(), delegate->getTop(), delegate->getBottom(), delegate->getLeft(),
                      delegate->getRight()}) {
        if (view) view->hidden = hidden;
    }
}

}  // namespace app
