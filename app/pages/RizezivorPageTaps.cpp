// Taps and annotation popups: a tapped link reaches the page twice, as the tap's position from
// the pane's tap and as the popup's content from the pane's link dispatch, in either order. The
// popup opens once both are there, anchored at the tapped point; each waits TapLinkWait for the
// other, so that a late half never opens a popup at some later tap.
#include "pages/RizezivorPageViewController.h"

#include "books/BookCollection.h"
#include "context/Constants.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/core/MainQueue.h"
#include "common/text/StringUtils.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/StatusReport.h"

namespace app {

using common::String;

namespace {

/// For the tests that drive the built program: the popup asked for, its kind and its text.
void reportPopupAsked(const String& type, const String& html, bool pane1) {
    if (!platform::StatusReport::enabled()) return;
    // The body's text: a popup page's head holds its styles.
    const int body = html.indexOf(u"<body");
    String text = common::StringUtils::stripTags(body < 0 ? html : html.substring(body)).trim();
    if (text.length() > 300) text = text.substring(0, 300);
    platform::StatusReport::report("popup",
                                   {{"type", type.toUtf8()}, {"pane", pane1 ? "1" : "2"}, {"text", text.toUtf8()}});
}

}  // namespace

void RizezivorPageViewController::setAnnotationInfo(const String& html, const std::shared_ptr<rizezivor::Links>& links,
                                                    const String& popupType,
                                                    const std::shared_ptr<rizezivor::Reference>& reference,
                                                    const std::shared_ptr<BookCollection>& collection) {
    mAnnotationHtml = html;
    mPopupLinks = links;
    mPopupType = popupType;
    mPopupReference = reference;
    mPopupCurrentBc = collection;
}

void RizezivorPageViewController::setWebLinkOutstanding(bool outstanding) {
    webLinkOutstanding = outstanding;
    if (!outstanding) return;
    const std::uint64_t serial = ++mLinkSerial;
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().postDelayed(TapLinkWait, [weak, serial] {
        if (auto page = weak.lock(); page && page->mLinkSerial == serial) page->webLinkOutstanding = false;
    });
}

void RizezivorPageViewController::singleTapHandler(const TapGesture& recognizer,
                                                   const std::shared_ptr<WebPaneViewController>& webPane,
                                                   const String& segueName) {
    if (recognizer.state != GestureState::Ended) return;
    mPointKeyed.reset();
    placeTap(recognizer.x, recognizer.y, webPane);
    const String collectionId = webPane && webPane->bookCollection ? webPane->bookCollection->getBCId() : String(u"");
    annotationSegueWhenReady(segueName, webPane, collectionId);
}

void RizezivorPageViewController::keyedLinkHandler(const KeyedLink& link,
                                                   const std::shared_ptr<WebPaneViewController>& webPane,
                                                   const String& segueName) {
    mPointKeyed = link;
    // The arrow follows the link's middle, as it follows a tapped point.
    placeTap(link.box.x, link.box.y + link.box.height / 2, webPane);
    mPoint = {link.box.x, link.box.y};
    const String collectionId = webPane && webPane->bookCollection ? webPane->bookCollection->getBCId() : String(u"");
    annotationSegueWhenReady(segueName, webPane, collectionId);
}

void RizezivorPageViewController::placeTap(double x, double y, const std::shared_ptr<WebPaneViewController>& webPane) {
    mPoint = {x, y};
    mPointPane = webPane;
    // The arrow is decided in the page: pane 2's own heights say nothing of where it lies.
    mPointPageY = y + paneTopInPage(webPane.get());
    mPointOutstanding = true;
    const std::uint64_t serial = ++mTapSerial;
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().postDelayed(TapLinkWait, [weak, serial] {
        if (auto page = weak.lock(); page && page->mTapSerial == serial) page->mPointOutstanding = false;
    });
}

void RizezivorPageViewController::annotationSegueWhenReady(const String& segueName,
                                                           const std::shared_ptr<BasePaneViewController>& webPane,
                                                           const String& collectionId) {
    auto screen = reader();
    auto asking = std::dynamic_pointer_cast<WebPaneViewController>(webPane);
    if (segueName == Constants::ImageAnnotationSegue) {
        if (screen) {
            screen->createImageAnnotationPopover(view.get(), platform::Rect{0, 0, view->frame.width, view->frame.height},
                                                 mAnnotationHtml, asking);
        }
        return;
    }
    if (!webLinkOutstanding || !mPointOutstanding) return;
    webLinkOutstanding = false;
    mPointOutstanding = false;
    annotationBookCollectionId = collectionId;
    const unsigned arrow = mPointPageY > pageHeight() / 2 ? PopoverArrowDown : PopoverArrowUp;
    if (!screen) return;
    platform::View* source = view.get();
    if (webPane) {
        // The popover points into the pane's drawn view, where the tapped point lies.
        platform::setDrawnWidget(webPane->view, webPane->nativeContentWidget());
        source = webPane->view.get();
    }
    reportPopupAsked(mPopupType, mAnnotationHtml, !webPane || webPane->pane1);
    const platform::Rect spot = mPointKeyed ? mPointKeyed->box : platform::Rect{mPoint.x, mPoint.y, 3, 3};
    screen->createAnnotationPopover(source, spot, mPopupLinks, mAnnotationHtml, annotationBookCollectionId, mPopupType,
                                    arrow, mPopupReference.get(), mPopupCurrentBc, asking);
}

void RizezivorPageViewController::pointShareAt(ShareRequest& request) {
    // A menu opens at the button that opened it: the action bar's share button, while it shows.
    if (auto screen = reader()) {
        if (auto button = screen->selectionShareAnchor()) {
            request.anchor = std::move(button);
            return;
        }
    }
    auto pane = mPointPane.lock();
    if (!pane || !pane->view || pane != selectedWebPane()) {
        BasePageViewController::pointShareAt(request);
        return;
    }
    platform::setDrawnWidget(pane->view, pane->nativeContentWidget());
    request.anchor = pane->view;
    request.anchorRect = platform::Rect{mPoint.x, mPoint.y, 3, 3};
}

bool RizezivorPageViewController::didTap(platform::Point point) {
    if (!mNativeBox) return false;
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        auto pane = std::dynamic_pointer_cast<WebPaneViewController>(weak.lock());
        if (!pane || pane->view->hidden) continue;
        auto bounds = platform::widgetBounds(pane->nativeContentWidget(), mNativeBox);
        if (!bounds || point.x < bounds->x || point.y < bounds->y || point.x >= bounds->x + bounds->width ||
            point.y >= bounds->y + bounds->height) {
            continue;
        }
        pane->single(TapGesture{GestureState::Ended, point.x - bounds->x, point.y - bounds->y});
        return true;
    }
    return false;
}

double RizezivorPageViewController::paneTopInPage(const BasePaneViewController* pane) const {
    if (!pane) return 0;
    auto* drawn = const_cast<BasePaneViewController*>(pane)->nativeContentWidget();
    if (auto bounds = platform::widgetBounds(drawn, mNativeBox)) return bounds->y;
    return pane->view->frame.y;
}

double RizezivorPageViewController::pageHeight() const {
    if (view->frame.height > 0) return view->frame.height;
    auto bounds = platform::widgetBounds(mNativeBox, mNativeBox);
    return bounds ? bounds->height : 0;
}

}  // namespace app
