#include "annotations/AnnotationBaseViewController.h"

#include "app/pagescripts/popupContentHeight.h"
#include "context/Constants.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/PaneMessageBridge.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "platform/web/WebView.h"
#include "rizezivor/library/Links.h"

#include <algorithm>

namespace app {

namespace {

/// The height of the page's content, whatever the height of the view showing it: the bottom of
/// what the body holds (a page without a doctype stretches the body itself to the view).
const common::String kPopupContentHeightScript = common::String::fromUtf8(pagescripts::popupContentHeight());

}  // namespace

AnnotationBaseViewController::AnnotationBaseViewController() = default;

void AnnotationBaseViewController::viewDidLoad() {
    std::weak_ptr<AnnotationBaseViewController> weak =
        std::static_pointer_cast<AnnotationBaseViewController>(shared_from_this());
    mContent.onLoaded = [weak] {
        if (auto popup = weak.lock()) popup->setPopoverSize();
    };
    mContent.load(html);
}

void AnnotationBaseViewController::setPopoverSize() {
    platform::WebView* view = mContent.webView();
    if (!isPopover() || !view) return;
    std::weak_ptr<AnnotationBaseViewController> weak =
        std::static_pointer_cast<AnnotationBaseViewController>(shared_from_this());
    view->evaluateScript(kPopupContentHeightScript, [weak](const platform::ScriptResult& result) {
        auto popup = weak.lock();
        if (!popup) return;
        if (!result.ok()) KAV_LOG_WARNING("getScrollHeight error: " + PaneMessageBridge::capped(*result.error));
        const auto height = result.json ? wholeDecimal32(*result.json) : std::nullopt;
        if (!height || *height <= 0) return;
        popup->preferredContentHeight = std::min<double>(*height, Constants::AnnotationHeight);
        popup->preferredContentSizeDidChange();
    });
}

}  // namespace app
