// Page flags of the library: image file names of collections and books, the illustration
// allow-list of the figure writer, page borders and dropping cached pages.

#include "rizezivor/applibrary/AppLibrary.h"

#include "common/appdef/AppConfig.h"
#include "common/features/Features.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// True when the list has an image whose file name equals the name, both without folder and
/// extension, ignoring case.
bool hasImageNamedIgnoringExt(const common::Images& images, const String& filename) {
    // The wanted name is reduced once, and each listed name is reduced the same way before
    // comparing, so "pics/Map1.JPG" matches an image listed as "map1.png". An empty image list
    // answers false.
    String wanted = StringUtils::filenameWithoutPathAndExt(filename);
    for (int i = 0; i < images.size(); ++i) {
        const String& name = images.get(i)->getFilename();
        if (StringUtils::filenameWithoutPathAndExt(name).equalsIgnoreCase(wanted)) return true;
    }
    return false;
}

} // namespace

// Joins the ids from the outside in, each followed by a hyphen: collection "C01" and book "GEN"
// give "C01-GEN-", and a book tab of type "T2" gives "C01-GEN-T2-". Without a collection the
// prefix is empty even when a book is given; without a book it stops after the collection id.
String AppLibrary::getImageFilenamePrefix(const BookCollection* collection, const Book* book) {
    String prefix(u"");
    if (collection == nullptr) return prefix;
    prefix += collection->getId();
    prefix += u"-";
    if (book != nullptr) {
        prefix += book->getBookId();
        prefix += u"-";
        if (book->isBookTab()) {
            prefix += book->getTabTypeId();
            prefix += u"-";
        }
    }
    return prefix;
}

// Only an image of the book's own list gets the prefix; any other name is taken as a shared
// illustration and stays bare. The match ignores the extension, but the path keeps the file name
// just as it was passed in.
String AppLibrary::getRelativePathToAssetsImageFilename(const String& filename, const BookCollection* collection,
                                                        Book* book) {
    String prefix(u"");
    if (book != nullptr && hasImageNamedIgnoringExt(book->getImages(), filename)) {
        prefix = getImageFilenamePrefix(collection, book);
    }
    String folder = getIllustrationsFolderNameInAssets();
    // A blank folder name must not leave a leading slash, so the folder part is dropped whole.
    if (StringUtils::isBlank(folder)) return prefix + StringUtils::nullToEmpty(filename);
    return folder + u"/" + prefix + StringUtils::nullToEmpty(filename);
}

// Names must be built with the same prefix as in getRelativePathToAssetsImageFilename, or a book's
// own figures would not be found in this list. Folders are stripped and extensions kept.
common::StringList AppLibrary::getAllIllustrationFilenames(const BookCollection* collection, Book* book) {
    common::StringList names;
    if (collection != nullptr && book != nullptr && book->hasImages()) {
        String prefix = getImageFilenamePrefix(collection, book);
        const common::Images& images = book->getImages();
        for (int i = 0; i < images.size(); ++i) {
            names.push_back(prefix + StringUtils::filenameWithoutPath(images.get(i)->getFilename()));
        }
    }
    // The shared illustrations follow without a prefix, and are listed even when the collection or
    // book is null.
    auto illustrations = getAppConfig().getImageCollections().getImages(common::AppConfig::IMAGE_ILLUSTRATION);
    if (illustrations) {
        for (int i = 0; i < illustrations->size(); ++i) {
            names.push_back(StringUtils::filenameWithoutPath(illustrations->get(i)->getFilename()));
        }
    }
    return names;
}

// A null chapter is treated as an ordinary one, so it reads "show-border" and not the
// introduction's setting.
bool AppLibrary::isBorderDisplayed(Book* book, const Chapter* chapter) {
    bool displayed = isBorderDisplayed();
    if (book == nullptr) return displayed;
    const bool intro = chapter != nullptr && chapter->isIntroduction();
    // The book's features are its own values only; the app-level answer stands otherwise.
    String value = book->getFeatures().getValue(intro ? u"show-border-intro" : u"show-border");
    if (StringUtils::isBlank(value)) return displayed;
    // Text other than these four words counts as no setting and leaves the app-level answer in
    // force.
    if (value == u"yes" || value == u"true") return true;
    if (value == u"no" || value == u"false") return false;
    return displayed;
}

// Tab books are reached through their main book, so each book's tabs are flushed right after the
// book itself.
void AppLibrary::flushCachedHtml() {
    for (int c = 0; c < mBookCollections.size(); ++c) {
        const auto& collection = mBookCollections.get(c);
        auto& books = collection->getBooks();
        for (int b = 0; b < books.size(); ++b) {
            const auto& book = books.get(b);
            book->flushCachedHtml();
            auto tabs = collection->getBookTabs(book.get());
            if (!tabs) continue;
            for (int t = 0; t < tabs->size(); ++t) tabs->get(t)->flushCachedHtml();
        }
    }
}

} // namespace rizezivor
