#include "webpanes/ImageAnnotationViewController.h"

#include "app/pagescripts/imageFitPictures.h"
#include "context/Vedodurod.h"
#include "screenkit/NavigationGuard.h"
#include "common/lang/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <cmath>

namespace app {

// A fixed text: no value of the page or the publication goes into it.
const common::String ImageAnnotationViewController::FitPicturesScript =
    common::String::fromUtf8(pagescripts::imageFitPictures());

ImageAnnotationViewController::ImageAnnotationViewController() {
    // The Close button of the illustration case; its title comes with the interface.
    auto close = std::make_shared<platform::BarButtonItem>();
    close->accessibilityIdentifier = "closeButton";
    close->action = [this] { closePushed(); };
    navigationItem().rightBarButtonItem = close;
}

ImageAnnotationViewController::~ImageAnnotationViewController() {
    if (auto* web = mContent.webView()) web->setPolicyHandler({});
}

void ImageAnnotationViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    initUI();
    loadWebView();
}

void ImageAnnotationViewController::initUI() {
    if (!compactMode() && rizezivor->themeIsDark()) {
        annotationView->borderWidth = 2;
        annotationView->borderColor = platform::Color::darkGray();
        annotationView->cornerRadius = 10;
    }
    if (!contentImage) {
        if (auto close = navigationItem().rightBarButtonItem) close->title = rizezivor->getCloseButtonTitle();
        return;
    }
    std::weak_ptr<ImageAnnotationViewController> weak =
        std::static_pointer_cast<ImageAnnotationViewController>(shared_from_this());
    customBackButton = setCustomBackButton([weak] {
        if (auto viewer = weak.lock()) viewer->backButtonPressedReturn();
    });
    auto fullscreen = std::make_shared<platform::BarButtonItem>();
    fullscreen->title = u"Full Screen";
    fullscreen->accessibilityIdentifier = "Full Screen";
    auto picture = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    picture->image = rizezivor->loadImageFromAssets_filename(u"ic_fullscreen");
    if (picture->image) {
        picture->addAction([weak] {
            if (auto viewer = weak.lock()) viewer->fullscreenButtonPressed();
        });
        fullscreen->customView = picture;
    }
    fullscreen->action = [weak] {
        if (auto viewer = weak.lock()) viewer->fullscreenButtonPressed();
    };
    navigationItem().rightBarButtonItem = fullscreen;
}

void ImageAnnotationViewController::loadWebView() {
    annotationView->backgroundColor = rizezivor->getFootnoteBackgroundColor_bc(nullptr);
    mContent.load(html, FitPicturesScript);
    auto* web = mContent.webView();
    if (!web) return;
    // The page shown never leaves: only moves within it are allowed (the viewer's own loads
    // pass before any policy question).
    web->setPolicyHandler([web](const platform::NavigationRequest& request) {
        const bool within = request.mainFrame && NavigationGuard::isSameDocument(request.url, web->currentUrl());
        if (!within) KAV_LOG_INFO(u"ImageAnnotationViewController: refused a navigation of the picture page");
        return within ? platform::NavigationDecision::Allow : platform::NavigationDecision::Cancel;
    });
    applyNativeLook();
}

void ImageAnnotationViewController::setHtml(const common::String& text) {
    html = text;
    // Before the view loads, its loading shows the page.
    if (!mContent.webView()) return;
    mContent.load(html, FitPicturesScript);
}

void ImageAnnotationViewController::closePushed() { dismiss(true); }

void ImageAnnotationViewController::toggleNavBar() {
    if (auto navigation = navigationController()) {
        navigation->navigationBar().hidden = !mFullscreen;
        navigation->navigationBarDidChange();
    }
    mFullscreen = !mFullscreen;
}

bool ImageAnnotationViewController::didTap(platform::Point) {
    if (!contentImage) return false;
    singleTap();
    return true;
}

bool ImageAnnotationViewController::pinchBegan(double) {
    mPinchStartZoom = mZoom;
    return true;
}

bool ImageAnnotationViewController::pinchChanged(double scale) {
    if (std::isfinite(scale) && scale > 0) setZoom(mPinchStartZoom * scale);
    return true;
}

bool ImageAnnotationViewController::pinchEnded(double scale) { return pinchChanged(scale); }

bool ImageAnnotationViewController::pinchReset() {
    setZoom(MinimumZoom);
    return true;
}

void ImageAnnotationViewController::setZoom(double zoom) {
    mZoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    if (auto* web = mContent.webView()) web->setZoomLevel(mZoom);
}

}  // namespace app
