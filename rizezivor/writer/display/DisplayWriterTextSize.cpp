#include "rizezivor/writer/DisplayWriter.h"

#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

namespace {

/// The reader's value scaled by the ratio of the page's default to the first collection's,
/// truncated towards zero. A first collection without a positive default leaves the value as
/// it is (the ratio would be infinite or not a number).
std::int32_t scaleByDefaults(std::int32_t readerValue, std::int32_t pageDefault, std::int32_t baseDefault) {
    if (baseDefault <= 0) return readerValue;
    double ratio = static_cast<double>(pageDefault) / static_cast<double>(baseDefault);
    return static_cast<std::int32_t>(static_cast<double>(readerValue) * ratio);
}

/// The text settings that give a page its defaults: the book's unless it defers to the collection.
const StylesInfo& pageStylesInfo(const BookCollection& collection, const Book* book) {
    if (book != nullptr && !book->getStylesInfo().isUseDefaults()) return book->getStylesInfo();
    return collection.getStylesInfo();
}

/// The first collection's settings; the page's own collection when the library has none.
const StylesInfo& baseStylesInfo(AppLibrary& library, const BookCollection& collection) {
    auto first = library.getFirstBookCollection();
    return first ? first->getStylesInfo() : collection.getStylesInfo();
}

} // namespace

std::int32_t DisplayWriter::getCurrentFontSizeForBook(const BookCollectionPtr& collection, const BookPtr& book) {
    const StylesInfo& base = baseStylesInfo(*mLibrary, *collection);
    const StylesInfo& page = pageStylesInfo(*collection, book.get());
    return scaleByDefaults(mConfig->getFontSize(), page.getDefaultTextSize(), base.getDefaultTextSize());
}

std::int32_t DisplayWriter::getCurrentFontSizeForBookCollection(const BookCollectionPtr& collection) {
    return getCurrentFontSizeForBook(collection, nullptr);
}

std::int32_t DisplayWriter::getCurrentLineHeightForBook(const BookCollectionPtr& collection, const BookPtr& book) {
    const StylesInfo& base = baseStylesInfo(*mLibrary, *collection);
    const StylesInfo& page = pageStylesInfo(*collection, book.get());
    return scaleByDefaults(mConfig->getLineHeight(), page.getDefaultLineHeight(), base.getDefaultLineHeight());
}

std::int32_t DisplayWriter::getDefaultLineHeightForBook(const BookCollectionPtr&, const BookPtr&) {
    return mConfig->getDefaultLineHeight();
}

} // namespace rizezivor
