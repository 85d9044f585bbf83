// Text over a picture from the reader's verse selection: the page fills the editor's shared
// configuration, becomes its host and makes videos of the composed picture.

#include "pages/RizezivorPageViewController.h"

#include "analytics/AnalyticsSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "sharing/AudioVideoFileManager.h"
#include "imprint/config/IMRConfig.h"
#include "sharing/IMREditTextViewController.h"
#include "webpanes/BasePaneViewController.h"
#include "common/features/Features.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Reference.h"

namespace app {

using common::String;

namespace {

std::optional<String> textOnImageText(const String& text) {
    if (text.isNull()) return std::nullopt;
    return text;
}

}  // namespace

void RizezivorPageViewController::verseOnSelectedText() {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    // The marks leave the page; the list stays for the editor's reference.
    deselectSelectedText(pane);
    auto book = selectedBook(collection);
    auto libraryCollection = collection ? collection->getLibBookCollection() : nullptr;
    if (!book || !book->getLibBook() || !libraryCollection) return;
    // The selection's verses are those of the chapter the page's book shows.
    auto chapter = book->getCurrentChapterOrIntroduction();
    auto writer = rizezivor->getDisplayWriter();
    const auto& library = rizezivor->getLibrary();
    if (!writer || !library) return;

    const std::optional<String> text =
        textOnImageText(writer->getSelectedText(libraryCollection, book->getLibBook(), chapter, selectedTextItems.get()));
    auto reference = std::make_shared<rizezivor::Reference>(
        writer->getSelectedTextReference(libraryCollection, book->getLibBook(), chapter, *selectedTextItems));
    textOnImageReference = reference;
    const std::optional<String> referenceText =
        textOnImageText(library->getReferenceDisplayString(libraryCollection.get(), *reference));
    const String deepLink = library->getDeferredDeepLinkForReference(reference.get());
    const std::optional<String> link =
        common::StringUtils::isNotBlank(deepLink) ? std::optional<String>(deepLink) : std::nullopt;
    AnalyticsSupport::sharedInstance().trackShareContent_contentType_reference(AnalyticsEvent::ShareType::image,
                                                                               reference.get());
    const String fontName = collection->getDisplayFontName();

    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    auto self = std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    editor.textViewDelegate = self;
    // Only a collection that allows sharing videos makes the page the video host; any other
    // clears an earlier page's host, so that its permission does not carry over.
    if (collection->getFeatures().hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO)) {
        editor.sharingDelegate = self;
    } else {
        editor.sharingDelegate.reset();
    }
    rizezivor->prepareTextOnImage(text, referenceText, link, collection->isTextDirectionRTL(book.get()), fontName,
                                  collection);
}

std::shared_ptr<platform::Screen> RizezivorPageViewController::getTextViewController() {
    return std::make_shared<IMREditTextViewController>();
}

// The desktop does not rotate: the mask is kept, the orientation has nothing to turn.
void RizezivorPageViewController::lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) {
    Utils::lockOrientation(mask, orientation);
}

bool RizezivorPageViewController::createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                                              VideoCompletion completion) {
    auto collection = selectedBookCollection();
    if (!collection || !textOnImageReference) {
        KAV_LOG_WARNING(u"createVideo: No current book collection");
        return false;
    }
    AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
    maker.rizezivorPageDelegate = rizezivorPageDelegate;
    return maker.createVideo(config, picture, collection, bookNumber.value_or(-1), chapterNumber.value_or(-1),
                             tabNumber.value_or(0), textOnImageReference, reader(), this, completion);
}

}  // namespace app
