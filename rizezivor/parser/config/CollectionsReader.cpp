#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/config/Translations.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Canon.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Handler = RizezivorConfigHandler;

void startBooks(Handler& handler, const XmlAttributes& attributes) { handler.handleBooksStartElement(attributes); }

bool endBooks(Handler& handler, const String&) {
    handler.setBookCollection(nullptr);
    handler.setCurrentStylesInfo(nullptr);
    return true;
}

// Names, abbreviations and descriptions keep their language from the start tag to the end.
void startCollectionText(Handler& handler, const XmlAttributes& attributes) {
    handler.setCurrentScriptureLang(attributes.getValue(u"lang"));
}

/// The entry of the text's language (the default one when no language was given) gets the text.
bool storeCollectionText(Handler& handler, const String& text, common::Translations& (BookCollection::*list)()) {
    const auto& collection = handler.getCurrentBookCollection();
    if (!collection) return false;
    const String& lang = handler.getCurrentScriptureLang();
    ((*collection).*list)().addOrModify(StringUtils::isNotBlank(lang) ? lang : common::Translations::DEFAULT(), text);
    return true;
}

bool endCollectionName(Handler& handler, const String& text) {
    return storeCollectionText(handler, text, &BookCollection::getName);
}
bool endCollectionAbbrev(Handler& handler, const String& text) {
    return storeCollectionText(handler, text, &BookCollection::getAbbrev);
}
bool endCollectionDescription(Handler& handler, const String& text) {
    return storeCollectionText(handler, text, &BookCollection::getDescription);
}

void startBookshelf(Handler& handler, const XmlAttributes& attributes) {
    const auto& collection = handler.getCurrentBookCollection();
    String id = attributes.getValue(u"id");
    if (collection && !id.isNull()) collection->setBookshelfId(id);
}

bool endCanonName(Handler& handler, const String& text) {
    const auto& collection = handler.getCurrentBookCollection();
    if (!collection) return false;
    auto canon = std::make_shared<Canon>();
    canon->setName(text);
    collection->setCanon(std::move(canon));
    return true;
}

} // namespace

void RizezivorConfigHandler::handleBooksStartElement(const XmlAttributes& attributes) {
    if (!mLibrary) return;
    auto collection = mLibrary->addBookCollection(attributes.getValue(u"id"));
    mCurrentBookCollection = collection;
    // A blank id is the same as none; anything else must be a whole number.
    String bibleId = attributes.getValue(u"bibleId");
    collection->setYouVersionBibleId(StringUtils::isBlank(bibleId) ? 0 : getIntAttribute(attributes, u"bibleId", 0));
    String lang = attributes.getValue(u"lang");
    if (StringUtils::isNotBlank(lang)) collection->setAbbrev(lang);
    // The settings belong to the collection; the alias keeps the collection alive with them.
    mCurrentStylesInfo = std::shared_ptr<StylesInfo>(collection, &collection->getStylesInfo());
}

void registerCollectionsElements(RizezivorConfigHandler::Registry& registry) {
    using Tag = RizezivorConfigTag;
    registry.onStart(Tag::BOOKS, startBooks)
        .onEnd(Tag::BOOKS, endBooks)
        .onStart(Tag::BOOK_COLLECTION_NAME, startCollectionText)
        .onStart(Tag::BOOK_COLLECTION_ABBREV, startCollectionText)
        .onStart(Tag::BOOK_COLLECTION_DESCRIPTION, startCollectionText)
        .onEnd(Tag::BOOK_COLLECTION_NAME, endCollectionName)
        .onEnd(Tag::BOOK_COLLECTION_ABBREV, endCollectionAbbrev)
        .onEnd(Tag::BOOK_COLLECTION_DESCRIPTION, endCollectionDescription)
        .onStart(Tag::BOOKSHELF, startBookshelf)
        .onEnd(Tag::CANON_NAME, endCanonName);
}

} // namespace rizezivor
