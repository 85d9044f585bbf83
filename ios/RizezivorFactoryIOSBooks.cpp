// Loading books: details files, book texts, song indexes, associated files, annotations and
// the current book.
//
// Locking: each book is read under its own lock, and no code here holds the locks of two
// books at once, so that two threads loading the same book id in different collections in
// opposite orders cannot wait on each other.

#include "ios/RizezivorFactoryIOS.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/files/FileType.h"
#include "common/io/FileManagerCommon.h"
#include "common/io/InputLimits.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/lang/Log.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/config/LayoutMode.h"

#include <sys/stat.h>

#include <exception>
#include <string>
#include <mutex>
#include <vector>

namespace ios {

using common::String;
using common::StringList;

namespace {

String describe(const RizezivorFactoryIOS::CollectionPtr& collection, const RizezivorFactoryIOS::BookPtr& book) {
    return RizezivorFactoryIOS::getBcBookCode(collection, book);
}

/// Where an HTML book's own recordings are played from: they ship in the assets beside its
/// file, so the configuration's source of the assets (the default one when it is such, else
/// the first); none when the configuration has no such source.
std::shared_ptr<common::AudioSource> assetsAudioSource(common::AudioSources& sources) {
    const auto inAssets = [](const std::shared_ptr<common::AudioSource>& source) {
        return source && source->getType() == common::AudioSourceType::ASSETS;
    };
    if (auto fallback = sources.getDefault(); inAssets(fallback)) return fallback;
    for (const auto& source : sources) {
        if (inAssets(source)) return source;
    }
    return nullptr;
}

} // namespace

int RizezivorFactoryIOS::getNumberOfBookCollections() const {
    return mLibrary ? mLibrary->getBookCollections().size() : 0;
}

String RizezivorFactoryIOS::getBcBookCode(const CollectionPtr& collection, const BookPtr& book) {
    String code = collection ? collection->getId() : String(u"");
    code.append(u'|');
    if (book) code.append(book->getBookId());
    return code;
}

void RizezivorFactoryIOS::loadBookIfNotAlready(const CollectionPtr& collection, const BookPtr& book) {
    if (!book) return;
    requireWiring("loadBookIfNotAlready", true);
    bool attempted = false;
    const bool result = loadRequestedBook(collection, book, true, attempted);
    if (!attempted) return;
    if (!result) {
        KAV_LOG_WARNING("book " + describe(collection, book).toUtf8() + " could not be loaded");
        return;
    }
    loadAnnotationsForBook(collection, book, mAnnotationsManager);
    loadSameBookInOtherCollections(book);
}

bool RizezivorFactoryIOS::loadBook(const CollectionPtr& collection, const BookPtr& book) {
    if (!book) return false;
    requireWiring("loadBook", true);
    bool attempted = false;
    // The requested book's own outcome is the answer; the books of other collections are
    // loaded for the other panes and their failures are logged, never reported as this one's.
    const bool result = loadRequestedBook(collection, book, false, attempted);
    if (!result) {
        KAV_LOG_WARNING("book " + describe(collection, book).toUtf8() + " could not be loaded");
        return false;
    }
    loadAnnotationsForBook(collection, book, mAnnotationsManager);
    loadSameBookInOtherCollections(book);
    return true;
}

bool RizezivorFactoryIOS::loadRequestedBook(const CollectionPtr& collection, const BookPtr& book,
                                            bool onlyIfNotLoaded, bool& attempted) {
    std::scoped_lock lock(book->getLock());
    attempted = !(onlyIfNotLoaded && book->isLoaded());
    if (!attempted) return true;
    loadBookDetailsConfig(collection, book);
    if (book->isAudioOnly()) {
        book->loadChaptersForAudioOnlyBook();
        return true;
    }
    if (book->isFromUserAddedYouVersion()) {
        if (book->getChapters().isEmpty()) book->addChaptersFromChapterNumbers();
        return true;
    }
    return loadBookFromAssetsFile(collection, book);
}

void RizezivorFactoryIOS::loadSameBookInOtherCollections(const BookPtr& book) {
    if (mLibrary->getConfig().getLayoutMode() == rizezivor::LayoutMode::SINGLE_PANE) return;
    String bookId;
    String filename;
    {
        std::scoped_lock lock(book->getLock());
        bookId = book->getBookId();
        filename = book->getFilename();
    }
    for (const auto& other : mLibrary->getBookCollections()) {
        BookPtr twin = other ? other->getBook(bookId) : nullptr;
        if (!twin || twin == book) continue;
        bool loadedFromFile = false;
        {
            std::scoped_lock lock(twin->getLock());
            loadBookDetailsConfig(other, twin);
            // A book reading the same file shares the text; one already loaded is not parsed
            // again, because a pane showing it would lose the chapters it holds.
            if (twin->getFilename() == filename || twin->isLoaded()) continue;
            if (twin->isAudioOnly()) {
                twin->loadChaptersForAudioOnlyBook();
                continue;
            }
            if (twin->isFromUserAddedYouVersion()) continue;
            loadedFromFile = loadBookFromAssetsFile(other, twin);
        }
        if (loadedFromFile) {
            loadAnnotationsForBook(other, twin, mAnnotationsManager);
        } else {
            KAV_LOG_WARNING("book " + describe(other, twin).toUtf8() + " of another pane could not be loaded");
        }
    }
}

bool RizezivorFactoryIOS::loadBookAndAllChapters(const CollectionPtr& collection, const BookPtr& book) {
    const bool result = loadBook(collection, book);
    if (!book) return result;
    std::vector<ChapterPtr> chapters;
    {
        std::scoped_lock lock(book->getLock());
        chapters = book->getChapters().items();
    }
    for (const ChapterPtr& chapter : chapters) {
        if (chapter && !chapter->isLoaded()) loadChapterIfNotAlready(collection, book, chapter, LOAD_MATCHING_CHAPTERS);
    }
    return result;
}

String RizezivorFactoryIOS::getBookSourceStamp(const CollectionPtr& /*collection*/, const BookPtr& book) const {
    if (!book || !mFileManager) return String();
    String name;
    {
        std::scoped_lock lock(book->getLock());
        if (!book->isContentFormatSfm() || book->isQuizBook() || book->isAudioOnly() ||
            book->isFromUserAddedYouVersion()) {
            return String();
        }
        name = book->getFilenameForChapter(0);
    }
    if (name.isNull() || name.isEmpty()) return String();
    const String path = resolveAssetPath(getBookFilename(name), "RizezivorFactoryIOS::getBookSourceStamp");
    if (path.isNull()) return String();
    struct stat status {};
    if (::stat(path.toUtf8().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return String();
    const long long nanoseconds = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    return path + u"|" + String::fromUtf8(std::to_string(status.st_size)) + u"|" +
           String::fromUtf8(std::to_string(nanoseconds));
}

bool RizezivorFactoryIOS::loadBookFromAssetsFile(const CollectionPtr& collection, const BookPtr& book) {
    if (!book) return false;
    requireWiring("loadBookFromAssetsFile", false);
    std::scoped_lock lock(book->getLock());
    bool result = false;
    if (book->isContentFormatSfm()) {
        const String name = book->isQuizBook() ? book->getFilename() : book->getFilenameForChapter(0);
        const String path = resolveAssetPath(getBookFilename(name), "RizezivorFactoryIOS::loadBookFromAssetsFile");
        // A file far larger than any book would take gigabytes and seconds to parse.
        if (auto tooLong = path.isNull() ? std::nullopt
                                         : common::InputLimits::checkFileSize(path.toUtf8(),
                                                                               common::InputLimits::MaxBookFileBytes)) {
            KAV_LOG_ERROR("book " + describe(collection, book).toUtf8() + " is not read: the book file " + *tooLong);
            loadSongBookIndex(book);
            return false;
        }
        const std::optional<StringList> lines = loadStringsAndDecrypt(getBookFilename(name));
        if (lines && !lines->empty()) {
            try {
                rizezivor::SfmParser(*mLibrary).loadBookFromStringList(*lines, book);
                result = true;
            } catch (const std::exception& error) {
                // A half-parsed book must not count as loaded.
                book->clearForReload();
                KAV_LOG_ERROR("book " + describe(collection, book).toUtf8() + " could not be parsed: " + error.what());
            }
            if (result && book->getChapters().isEmpty() && !book->hasIntroduction()) {
                KAV_LOG_ERROR("book " + describe(collection, book).toUtf8() + ": the book file " + path.toUtf8() +
                              " holds no chapters and no introduction (it is not a book file or it is damaged)");
            }
        } else {
            KAV_LOG_WARNING("no text for book " + describe(collection, book).toUtf8());
        }
    } else if (book->isContentFormatHtml()) {
        book->getDamage().clear();
        loadAssociatedFiles(book);
        book->assignContentToChapters(assetsAudioSource(mLibrary->getConfig().getAudioSources()));
        result = true;
    }
    loadSongBookIndex(book);
    return result;
}

void RizezivorFactoryIOS::loadAllBookDetailsConfig() {
    requireWiring("loadAllBookDetailsConfig", false);
    for (const auto& collection : mLibrary->getBookCollections()) {
        for (const auto& book : collection->getBooks()) loadBookDetailsConfig(collection, book);
    }
}

void RizezivorFactoryIOS::loadBookDetailsConfig(const CollectionPtr& collection, const BookPtr& book) {
    if (!book) return;
    std::scoped_lock lock(book->getLock());
    if (!book->hasBookDetailsConfigFilename()) return;
    rizezivor::ConfigParser parser;
    parser.setBookCollection(collection);
    parser.setBook(book);
    const String description = String(u"Book details for ") + getBcBookCode(collection, book);
    // The file is read once; a blank or unreadable one keeps its name for a later try.
    if (parseConfigFile(parser, book->getBookDetailsConfigFilename(), description)) {
        book->setBookDetailsConfigFilename(String());
    }
}

void RizezivorFactoryIOS::loadAnnotationsForBook(const CollectionPtr& collection, const BookPtr& book,
                                                 const std::shared_ptr<AnnotationsManagerIOS>& annotationsManager) {
    if (!book || !annotationsManager) return;
    std::vector<ChapterPtr> chapters;
    {
        std::scoped_lock lock(book->getLock());
        chapters = book->getChapters().items();
    }
    // Annotation files are read on the main thread only; a load on another thread hands the
    // chapters over (they stay alive through their shared pointers).
    runOnMainQueue([collection, book, chapters = std::move(chapters), annotationsManager] {
        annotationsManager->loadAnnotationsForChapters(collection, book, chapters);
    });
}

void RizezivorFactoryIOS::loadSongBookIndex(const BookPtr& book) {
    if (!book) return;
    requireWiring("loadSongBookIndex", false);
    std::scoped_lock lock(book->getLock());
    if (!book->isSongBook()) return;
    // As published: the encrypted form is told by the by-title file's name, for both files.
    const bool encrypted = isEncryptedAsset(book->getSongIndexByTitleFilename());
    auto readIndex = [&](const String& name) {
        auto items = std::make_shared<rizezivor::SongItems>();
        const String path = resolveAssetPath(getBookFilename(name), "RizezivorFactoryIOS::loadSongBookIndex");
        if (path.isNull()) return items;
        if (auto lines = mFileManager->loadAssetsFileToStringList(path, encrypted)) items->addFromStringList(*lines);
        return items;
    };
    book->setSongItemsByNumber(readIndex(book->getSongIndexByNumberFilename()));
    book->setSongItemsByTitle(readIndex(book->getSongIndexByTitleFilename()));
}

void RizezivorFactoryIOS::loadAssociatedFiles(const BookPtr& book) {
    if (!book) return;
    requireWiring("loadAssociatedFiles", false);
    std::scoped_lock lock(book->getLock());
    if (!book->hasAssociatedHtmlFiles()) return;
    const bool compressed = mLibrary->isDataCompressed();
    for (const auto& info : book->getAssociatedHtmlFiles()) {
        if (!info) continue;
        const common::FileType type = info->getFileType();
        // The text files a page shows or loads; an SVG document is read so that an illustrated
        // book's page may draw from it once it is checked (PetalBookFiles).
        if (type != common::FileType::HTML && type != common::FileType::JAVASCRIPT && type != common::FileType::CSS &&
            type != common::FileType::IMAGE_SVG) {
            continue;
        }
        const String name = info->hasObfFilename() ? info->getObfFilename() : info->getFilename();
        String text;
        if (compressed) {
            const String path = resolveAssetPath(getBookFilename(name), "RizezivorFactoryIOS::loadAssociatedFiles");
            if (!path.isNull()) text = mFileManager->loadStringFromCompressedFile(path);
        } else {
            // The file manager joins the name to the assets folder through its own check.
            text = mFileManager->loadAssetsFileToStringBuilder(name, isEncryptedAsset(name));
        }
        // A page holds no NUL character; what the file held of them, or of bytes that are no
        // UTF-8, is the book's damage, told to the reader.
        if (!text.isNull() && book->getDamage().countIn(text.view())) {
            text = String(rizezivor::BookDamage::withoutNul(text.view()));
        }
        info->setContents(text);
    }
}

void RizezivorFactoryIOS::updateCurrentBook(const BookPtr& book, bool force) {
    requireWiring("updateCurrentBook", false);
    const BookPtr current = mLibrary->getCurrentBook();
    if (current && (force || current != book)) {
        // Song, quiz and user-added books keep their chapters: they are costly or
        // impossible to read again.
        if (!current->isSongBook() && !current->isQuizBook() && !current->isFromUserAddedYouVersion()) {
            std::scoped_lock lock(current->getLock());
            current->clearForReload();
        }
    }
    mLibrary->setCurrentBook(book);
}

void RizezivorFactoryIOS::clearCurrentBookCollections() {
    requireWiring("clearCurrentBookCollections", false);
    mLibrary->getCurrentBookCollections().clear();
}

void RizezivorFactoryIOS::appendCurrentBookCollections(const CollectionPtr& collection) {
    requireWiring("appendCurrentBookCollections", false);
    mLibrary->getCurrentBookCollections().add(collection);
}

} // namespace ios
