// A pane's tap, and a link activated without a pointer: the chapter page pairs the tap's
// position, or the link's box, with the link's content.
#include "webpanes/WebPaneViewController.h"

#include "context/Constants.h"
#include "interfaces/WebPaneDelegate.h"

namespace app {

void WebPaneViewController::single(const TapGesture& recognizer) {
    if (auto page = delegate.lock()) {
        page->singleTapHandler(recognizer, self(), pane1 ? Constants::AnnotationSeque : Constants::AnnotationPane2Segue);
    }
}

void WebPaneViewController::linkKeyed(const KeyedLink& link) {
    if (auto page = delegate.lock()) {
        page->keyedLinkHandler(link, self(), pane1 ? Constants::AnnotationSeque : Constants::AnnotationPane2Segue);
    }
}

}  // namespace app
