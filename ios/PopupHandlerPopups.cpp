/*
 * Produces the HTML shown when a link to a note, reference, glossary entry or picture is tapped.
 * Each method resolves the link to its object, through the page's Links or through the library,
 * and hands that object to the shared writer. Where popupLinks is passed, it is the link list
 * given to the writer for the new popup, apart from the page's own list. An empty text means that
 * the target was not found or was refused.
 */
#include "ios/PopupHandler.h"

#include "common/lang/Log.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/GlossaryEntry.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/DisplayWriter.h"

namespace ios {

using common::String;

// The index is resolved in pageLinks, while popupLinks only goes to the writer; exchanging the two
// would look the number up in the wrong list.
String PopupHandler::onFootnoteLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                           rizezivor::Links& popupLinks) {
    auto collection = mLibrary->getBookCollectionFromId(mCollectionId);
    auto note = pageLinks.getFootnote(index);
    if (!note) return String(u"");
    return mWriter->getHtmlForFootnote(collection, *note, popupLinks);
}

// Differs from onFootnoteLinkPressed only in the lookup; both kinds of note are written by
// getHtmlForFootnote.
String PopupHandler::onExtendedFootnoteLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                                   rizezivor::Links& popupLinks) {
    auto collection = mLibrary->getBookCollectionFromId(mCollectionId);
    auto note = pageLinks.getExtendedFootnote(index);
    if (!note) return String(u"");
    return mWriter->getHtmlForFootnote(collection, *note, popupLinks);
}

String PopupHandler::onCrossRefLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                           rizezivor::Links& popupLinks) {
    auto collection = mLibrary->getBookCollectionFromId(mCollectionId);
    auto note = pageLinks.getCrossReference(index);
    if (!note) return String(u"");
    return mWriter->getHtmlForCrossRef(collection, *note, popupLinks);
}

String PopupHandler::onRizezivorReferenceLinkPressed(const rizezivor::Reference& reference,
                                                     rizezivor::Links& popupLinks, bool showLaunchIcon) {
    // Always this handler's collection, whatever collection wrote the page.
    auto collection = mLibrary->getBookCollectionFromId(mCollectionId);
    if (!collection) return String(u"");
    auto book = collection->getBook(reference.getBookId());
    if (!book) return String(u"");
    // Loaded before the chapter test, so that the question below is put to a loaded book. Without
    // a factory the method works with whatever the book already holds.
    if (mFactory) mFactory->loadBookIfNotAlready(collection, book);
    const std::int32_t chapterNumber = reference.getChapterNumber();
    // Leaves before the chapter is loaded and before the writer's icon setting is touched.
    if (!book->hasNonEmptyChapterNumber(chapterNumber)) return String(u"");
    if (mFactory) mFactory->loadChapterIfNotAlready(collection, book, chapterNumber);
    // The setting lives in the shared writer, so it is given anew before each verse range instead
    // of being carried over from an earlier tap.
    mWriter->setLaunchIconDisplayed(showLaunchIcon);
    return mWriter->getHtmlForVerseRange(collection, reference, popupLinks);
}

// The collection is chosen by its position in the library, not by mCollectionId. With two
// collections 0 and 1 pass the range test, while -1 and 2 give "".
String PopupHandler::onGlossaryLinkPressed(std::int32_t entryIndex, std::int32_t collectionIndex,
                                           rizezivor::Links& popupLinks) {
    auto& collections = mLibrary->getBookCollections();
    if (collectionIndex < 0 || collectionIndex >= collections.size()) return String(u"");
    const auto& collection = collections.get(collectionIndex);
    if (!collection) return String(u"");
    auto entry = collection->getGlossary().getEntry(entryIndex);
    if (!entry) return String(u"");
    return mWriter->getHtmlForGlossaryEntry(collection, *entry, popupLinks);
}

String PopupHandler::onImageLinkPressed(std::int32_t index, rizezivor::Links& pageLinks) {
    const String source = pageLinks.getImage(index);
    // An index without a picture gets the writer's page with an empty source.
    if (!source.isEmpty() && !isAllowedMediaAddress(source)) {
        KAV_LOG_WARNING(u"picture address refused: " + source);
        return String(u"");
    }
    return mWriter->getHtmlForImage(index, pageLinks);
}

}  // namespace ios
