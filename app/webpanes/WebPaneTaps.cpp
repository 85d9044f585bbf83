// A pane's tap: the chapter page pairs its position with the link the tap may have pressed.
#include "webpanes/WebPaneViewController.h"

#include "context/Constants.h"
#include "interfaces/WebPaneDelegate.h"

namespace app {

void WebPaneViewController::single(const TapGesture& recognizer) {
    if (auto page = delegate.lock()) {
        page->singleTapHandler(recognizer, self(), pane1 ? Constants::AnnotationSeque : Constants::AnnotationPane2Segue);
    }
}

}  // namespace app
