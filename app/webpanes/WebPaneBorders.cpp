// The pane's smaller duties toward its page and the page inside it: its own decorative border,
// the page's text direction and selection, and the plan progress block.
#include "webpanes/WebPaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "common/features/Features.h"
#include "rizezivor/config/RizezivorFeatureName.h"

namespace app {

bool WebPaneViewController::pageDelegateLoaded() const { return !rizezivorPageDelegate.expired(); }

void WebPaneViewController::loadBorders() {
    bool portrait = true;
    if (auto reader = rizezivorPageDelegate.lock()) portrait = reader->portraitView();
    borders.loadBorders(portrait, view->frame.width);
}

void WebPaneViewController::setPageRTL() {
    if (!bookCollection) return;
    auto book = getBook();
    // A left-to-right page stays as written.
    if (bookCollection->isTextDirectionRTL(book.get())) {
        playJavaScript(u"(function setPageRtl() { document.body.setAttribute('dir', 'rtl'); })();");
    }
}

void WebPaneViewController::setCopyPasteMenuOption() {
    if (!bookCollection) return;
    if (bookCollection->getFeatures().hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT)) return;
    if (!mLoaded) return;
    playJavaScript(u"document.documentElement.style.webkitUserSelect='none';");
    playJavaScript(u"document.documentElement.style.webkitTouchCallout='none';");
}

void WebPaneViewController::hidePlanProgressBlock() { playJavaScript(u"hidePlanProgressBlock();"); }

}  // namespace app
