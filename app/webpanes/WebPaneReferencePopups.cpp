// A tapped scripture reference: a jump to it, or a popup of its verses, as the publication
// chooses ("rizezivor-refs-display").
#include "webpanes/WebPaneViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/WebPaneDelegate.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"

namespace app {

using common::String;

void WebPaneViewController::onReferenceLinkPressed(const std::shared_ptr<rizezivor::Reference>& reference,
                                                   const std::shared_ptr<rizezivor::Links>& links,
                                                   const String& popupType, const String& annotationSegue) {
    auto context = Vedodurod::sharedInstance();
    if (!reference || !links || !context || !bookCollection) return;
    auto page = delegate.lock();
    if (context->configGetFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY) == u"viewer") {
        if (page) {
            page->resetAudioIfNeeded();
            page->gotoReference(*reference, false);
        }
        return;
    }
    const String collectionId = bookCollection->getBCId();
    const String html = context->getBookManager().getHtmlForRizezivorReference_reference_links_currentBc(
        *reference, *links, bookCollection);
    // A reference to a book or chapter the app does not hold shows nothing.
    if (html.isEmpty() || !page) return;
    page->setAnnotationInfo(html, links, popupType, reference, bookCollection);
    page->setWebLinkOutstanding(true);
    page->annotationSegueWhenReady(annotationSegue, self(), collectionId);
}

}  // namespace app
