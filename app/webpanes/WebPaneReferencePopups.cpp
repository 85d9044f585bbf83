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
    // A chapter of an added Bible still to be fetched opens the popup when it has come, unless
    // the reader tapped again or the page was built anew meanwhile; a failure shows its banner.
    const std::uint64_t tap = ++mReferenceTaps;
    const std::uint64_t load = mLoadNumber;
    std::weak_ptr<WebPaneViewController> weak = self();
    const String html = context->getBookManager().getHtmlForRizezivorReference_reference_links_currentBc(
        *reference, *links, bookCollection,
        [weak, tap, load, reference, links, popupType, annotationSegue](bool fetched) {
            auto pane = weak.lock();
            if (!pane || !fetched || tap != pane->mReferenceTaps || load != pane->mLoadNumber) return;
            pane->onReferenceLinkPressed(reference, links, popupType, annotationSegue);
        });
    // A reference to a book or chapter the app does not hold shows nothing.
    if (html.isEmpty() || !page) return;
    page->setAnnotationInfo(html, links, popupType, reference, bookCollection);
    page->setWebLinkOutstanding(true);
    page->annotationSegueWhenReady(annotationSegue, self(), collectionId);
}

}  // namespace app
