// A pane's page follows its chapter's annotations: when the store tells of a stored change, or
// when the pane appears, a page written before its chapter's annotations changed is written
// again, whether it is shown, covered by another screen or held by the pager as a neighbour.
#include "webpanes/WebPaneViewController.h"

#include "context/Constants.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Chapter.h"

namespace app {

void WebPaneViewController::pageShowsCurrentAnnotations() {
    auto chapter = mPageChapter.lock();
    if (chapter) mPageAnnotationsRevision = chapter->getAnnotationsRevision();
}

bool WebPaneViewController::pageAnnotationsStale() const {
    auto chapter = mPageChapter.lock();
    return chapter && chapter->getAnnotationsRevision() != mPageAnnotationsRevision;
}

void WebPaneViewController::followAnnotationChanges() {
    if (mAnnotationsObserver != 0) return;
    std::weak_ptr<WebPaneViewController> weak = self();
    mAnnotationsObserver = platform::NotificationCenter::defaultCenter().addObserver(
        Constants::AnnotationsChangedNotification, [weak](const platform::Notification&) {
            // Later on the main queue: the action that made the change finishes first (a
            // selection action tells its own page that it shows the change already).
            platform::mainQueue().post([weak] {
                if (auto pane = weak.lock()) pane->rewriteStalePage();
            });
        });
}

void WebPaneViewController::endAnnotationFollowing() {
    if (mAnnotationsObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mAnnotationsObserver);
    mAnnotationsObserver = 0;
}

void WebPaneViewController::rewriteStalePage() {
    if (!mWebView || !mPageRequested || !pageAnnotationsStale()) return;
    // Asked once: further changes before the page is written again go into the same page.
    pageShowsCurrentAnnotations();
    loadHtml();
}

}  // namespace app
