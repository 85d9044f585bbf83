/*
 * Works out the rows of the audio downloads page and matches running downloads to them. A page id
 * picks one of three levels: collections, the books of a collection, or the chapters of a book.
 * buildDownloadPageItems stores the resulting list in mDownloadPageItems, and getDownloadPageItem
 * later searches that stored list, so a page has to be built first. Where a file comes from (app
 * assets, a download source or another source) decides whether a row appears, can be selected and
 * counts as finished.
 */
#include "rizezivor/download/DownloadDisplayWriter.h"

#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/AudioDownloadItem.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::AudioSourceType;
using common::MediaAccessMethod;
using common::String;
using common::StringUtils;

namespace {

// Gives null when ICU reports a failure, so users of mDateFormat must allow for a missing format.
// The month name follows the default locale at the time of construction.
std::unique_ptr<icu::SimpleDateFormat> makeDateFormat() {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"dd MMM yyyy"),
                                                           icu::Locale::getDefault(), status);
    if (U_FAILURE(status)) return nullptr;
    return format;
}

bool isSourceType(const common::AudioSource& source, const AudioSourceType& type) { return source.getType() == type; }

bool isDownloadSourceType(const common::AudioSource& source) {
    return isSourceType(source, AudioSourceType::DOWNLOAD) || isSourceType(source, AudioSourceType::VOZO);
}

} // namespace

// The base gets a copy of the pointer before the parameter is moved into mLibrary. Members are
// initialised in their order of declaration, so mLibrary has to be declared before
// mLayoutDirection, which reads it.
DownloadDisplayWriter::DownloadDisplayWriter(std::shared_ptr<AppLibrary> library)
    : TextWriter(library, common::ExportType::APP),
      mLibrary(std::move(library)),
      mDateFormat(makeDateFormat()),
      mLayoutDirection(getLayoutDirection(mLibrary)) {
    if (!mLibrary) throw common::NullPointerException("DownloadDisplayWriter: no library");
}

DownloadDisplayWriter::~DownloadDisplayWriter() = default;

Config& DownloadDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

// Throws instead of returning an empty list, so a lookup before the first build is not mistaken
// for a download without a row.
const DownloadPageItems& DownloadDisplayWriter::currentItems() const {
    if (!mDownloadPageItems) throw common::NullPointerException("DownloadDisplayWriter: no page built yet");
    return *mDownloadPageItems;
}

// The id has the form "collection|book". "C1|B2" leads to the chapters of B2 and "C1" to the books
// of C1, provided they are found; with no collection the page lists the collections. A blank id
// may still lead deeper, because the two lookups below pick a sole candidate by themselves.
std::shared_ptr<DownloadPageItems> DownloadDisplayWriter::buildDownloadPageItems(const String& pageId) {
    const auto collection = getBookCollection(pageId);
    const auto book = getBook(pageId);
    if (book && collection) {
        // The chapter builder returns its list and leaves the member alone, unlike the other two,
        // which set mDownloadPageItems themselves.
        mDownloadPageItems = buildDownloadPageItemsForChapterLevel(collection, book);
    } else if (collection) {
        buildDownloadPageItemsForBookLevel(collection);
    } else {
        buildDownloadPageItemsForBookCollectionLevel();
    }
    return mDownloadPageItems;
}

// For a blank id this skips a choice that would have one answer. Of three collections with audio
// in just one, that one is returned; with audio in two or in none the result is null, and the user
// gets the list of collections.
std::shared_ptr<BookCollection> DownloadDisplayWriter::getBookCollection(const String& pageId) const {
    if (!StringUtils::isBlank(pageId)) {
        const auto parts = StringUtils::split(pageId, u'|', true);
        if (parts.empty()) return nullptr;
        return mLibrary->getBookCollection(parts[0]);
    }
    if (isMultipleBookCollections()) {
        const auto withAudio = mLibrary->getBookCollectionsWithAudioFiles();
        return withAudio.size() == 1 ? withAudio.get(0) : nullptr;
    }
    // A library with a single collection uses it whether or not it has audio.
    return mLibrary->getFirstBookCollection();
}

// An id without a second part gives null, which keeps the page at book level. Only a blank id lets
// a sole book with audio be chosen, so asking for "C1" shows its book list even when that list has
// one row.
std::shared_ptr<Book> DownloadDisplayWriter::getBook(const String& pageId) const {
    const auto collection = getBookCollection(pageId);
    if (!collection) return nullptr;
    if (!StringUtils::isBlank(pageId)) {
        const auto parts = StringUtils::split(pageId, u'|', true);
        return parts.size() > 1 ? collection->getBook(parts[1]) : nullptr;
    }
    const auto withAudio = collection->getBooksWithAudioFiles();
    return withAudio.size() == 1 ? withAudio.get(0) : nullptr;
}

// Counts all collections, including those without audio.
bool DownloadDisplayWriter::isMultipleBookCollections() const { return mLibrary->getBookCollections().size() > 1; }

void DownloadDisplayWriter::buildDownloadPageItemsForBookCollectionLevel() {
    mDownloadPageItems = std::make_shared<DownloadPageItems>(DownloadPageItemLevel::BOOK_COLLECTION);
    for (const auto& collection : mLibrary->getBookCollections()) {
        if (!collection->hasAudioFiles()) continue;
        auto item = mDownloadPageItems->addItem(StringUtils::nullToEmpty(collection->getId()));
        item->setBookCollection(collection);
        item->setName(StringUtils::nullToEmpty(collection->getName().getFirstString()));
        // A collection row leads on to its books and cannot be ticked for download itself.
        item->setSelectable(false);
        // The progress is calculated from the item, so the collection is set on it beforehand.
        item->setProgress(calculateProgressPercent(*item));
        item->setDownloadState(item->getProgress() >= 100 ? DownloadPageItemState::DOWNLOADED
                                                          : DownloadPageItemState::NOT_DOWNLOADED_YET);
    }
}

void DownloadDisplayWriter::buildDownloadPageItemsForBookLevel(const std::shared_ptr<BookCollection>& collection) {
    // The new list is in place before the null test, so a null collection leaves an empty book
    // page and not the rows of the previous page.
    mDownloadPageItems = std::make_shared<DownloadPageItems>(DownloadPageItemLevel::BOOK);
    if (!collection) return;
    for (const auto& book : collection->getBooks()) {
        // Books with nothing to fetch and nothing already present get no row.
        if (!book->hasAudioFiles() || isAllAudioStreamingOnly(*book)) continue;
        auto item = mDownloadPageItems->addItem(StringUtils::nullToEmpty(book->getBookId()));
        item->setName(StringUtils::nullToEmpty(book->getName()));
        item->setBookCollection(collection);
        item->setBook(book);
        // Audio that ships entirely in the assets is complete by definition, so the percentage is
        // fixed at 100 without a calculation.
        if (isAllAudioInAssets(*book)) {
            item->setDownloadState(DownloadPageItemState::DOWNLOAD_NOT_REQUIRED);
            item->setSelectable(false);
            item->setProgress(100);
        } else {
            item->setProgress(calculateProgressPercent(*item));
            // A book at 99 percent still counts as not downloaded, and it stays selectable at 100
            // as well.
            item->setDownloadState(item->getProgress() >= 100 ? DownloadPageItemState::DOWNLOADED
                                                              : DownloadPageItemState::NOT_DOWNLOADED_YET);
            item->setSelectable(true);
        }
    }
}

// Builds a row for each chapter with an audio file that can be fetched or is present. Chapters
// without a file and files limited to streaming are left out, so the rows can have gaps in their
// numbering.
std::shared_ptr<DownloadPageItems> DownloadDisplayWriter::buildDownloadPageItemsForChapterLevel(
    const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) {
    auto items = std::make_shared<DownloadPageItems>(DownloadPageItemLevel::CHAPTER);
    if (!collection || !book) return items;
    for (const auto& audio : getAudioInfoListForDownloads(*book)) {
        if (!audio->hasAudioFile()) continue;
        const auto file = audio->getAudioFile();
        const auto source = getAudioSource(file.get());
        // A file of a source the library does not know can be neither fetched nor found.
        if (!source || !isDownloadableOrPresent(*source)) continue;
        // The chapter number becomes the row's id, which getDownloadPageItem reads back through
        // getIdAsInt.
        auto item = items->addItem(audio->getChapterNumber());
        item->setBookCollection(collection);
        item->setBook(book);
        const bool inAssets = isSourceType(*source, AudioSourceType::ASSETS);
        // Chapters already downloaded remain selectable; just those in the assets do not.
        item->setSelectable(!inAssets);
        item->setName(getDownloadPageItemName(*collection, *book, *audio));
        item->setFileSize(file->getAudioFileSize());
        item->setDateDownloaded(file->getDateDownloaded());
        if (inAssets) {
            item->setDownloadState(DownloadPageItemState::DOWNLOAD_NOT_REQUIRED);
            item->setProgress(100);
        } else if (file->isFound()) {
            item->setDownloadState(DownloadPageItemState::DOWNLOADED);
            item->setProgress(100);
        } else {
            item->setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
            item->setProgress(0);
        }
    }
    return items;
}

// Lists the audio entries that the page and the tests below work from. A book with audio sections
// gets one entry per section, numbered from 1 by position; otherwise the book's own list is used
// as it is.
std::vector<std::shared_ptr<AudioInfo>> DownloadDisplayWriter::getAudioInfoListForDownloads(Book& book) const {
    std::vector<std::shared_ptr<AudioInfo>> list;
    if (book.hasAudioSection()) {
        std::int32_t number = 0;
        for (const auto& section : book.getAudioSections()) {
            ++number;
            auto audio = book.getAudioForChapter(number);
            if (!audio) {
                audio = std::make_shared<AudioInfo>();
                audio->setChapterNumber(number);
                audio->setAudioSection(section);
            }
            list.push_back(std::move(audio));
        }
        return list;
    }
    for (const auto& audio : book.getAudioInfoList()) list.push_back(audio);
    return list;
}

std::shared_ptr<common::AudioSource> DownloadDisplayWriter::getAudioSource(const common::AudioFileInfo* file) const {
    return file ? mLibrary->getAudioSource(file) : nullptr;
}

// One entry without a known source is enough for false. An empty list gives true.
bool DownloadDisplayWriter::isAllAudioInAssets(Book& book) const {
    for (const auto& audio : getAudioInfoListForDownloads(book)) {
        const auto source = getAudioSource(audio->getAudioFile().get());
        if (!source || !isSourceType(*source, AudioSourceType::ASSETS)) return false;
    }
    return true;
}

// True when no entry can be downloaded or is present. Entries without a known source do not count
// against it, so a book with no resolvable source is also treated as streaming only and left off
// the book page.
bool DownloadDisplayWriter::isAllAudioStreamingOnly(Book& book) const {
    for (const auto& audio : getAudioInfoListForDownloads(book)) {
        const auto source = getAudioSource(audio->getAudioFile().get());
        if (source && isDownloadableOrPresent(*source)) return false;
    }
    return true;
}

// A source of a non-download type passes without a look at its access methods. A download type
// passes when its methods include DOWNLOAD, so one that offers streaming alone fails.
bool DownloadDisplayWriter::isDownloadableOrPresent(const common::AudioSource& source) const {
    return !isDownloadSourceType(source) || source.getAccessMethods().count(MediaAccessMethod::DOWNLOAD) != 0;
}

// A section with a reference is named by that reference; otherwise the name is the book's name and
// the chapter number, such as "Mark 3" for chapter 3 of "Mark".
String DownloadDisplayWriter::getDownloadPageItemName(BookCollection& collection, Book& book,
                                                      AudioInfo& audioInfo) const {
    const auto& section = audioInfo.getAudioSection();
    if (section && section->hasReference()) {
        return StringUtils::nullToEmpty(
            mLibrary->getReferenceDisplayString(&collection, *section->getReference()));
    }
    return StringUtils::nullToEmpty(book.getName()) + u" " + String::number(audioInfo.getChapterNumber());
}

// Finds the row a running download belongs to, by the level of the page on show. Null means that
// the download has no row there, for instance because it belongs to another book.
std::shared_ptr<DownloadPageItem> DownloadDisplayWriter::getDownloadPageItem(const common::DownloadItem& download) const {
    const auto* audio = dynamic_cast<const AudioDownloadItem*>(&download);
    // Tested before currentItems, so a download of another kind gives null even when no page has
    // been built.
    if (!audio) return nullptr;
    const DownloadPageItems& items = currentItems();
    if (items.getLevel() == DownloadPageItemLevel::BOOK_COLLECTION) {
        if (!audio->getBookCollection()) return nullptr;
        return items.getItem(StringUtils::nullToEmpty(audio->getBookCollection()->getId()));
    }
    if (items.getLevel() == DownloadPageItemLevel::BOOK) {
        // The collections are compared by pointer, so the download must hold the same object as
        // the page. Without this test, a book with the same id in another collection would match
        // the wrong row.
        if (!audio->getBook() || audio->getBookCollection() != items.getBookCollection()) return nullptr;
        return items.getItem(StringUtils::nullToEmpty(audio->getBook()->getBookId()));
    }
    if (!audio->getBook() || audio->getBook() != items.getBook()) return nullptr;
    for (const auto& item : items) {
        // Compares numbers, not text. An id that is not a whole number reads as 0 and so cannot
        // match a chapter from 1 upwards.
        if (item->getIdAsInt() == audio->getChapterNumber()) return item;
    }
    return nullptr;
}

// One file from a known source outside the assets is enough; a book whose files are all in the
// assets has nothing to tick.
bool DownloadDisplayWriter::hasSelectAllCheckbox(Book& book) const {
    for (const auto& audio : getAudioInfoListForDownloads(book)) {
        if (!audio->hasAudioFile()) continue;
        const auto source = getAudioSource(audio->getAudioFile().get());
        if (source && !isSourceType(*source, AudioSourceType::ASSETS)) return true;
    }
    return false;
}

bool DownloadDisplayWriter::hasSelectAllCheckbox(BookCollection& collection) const {
    for (const auto& book : collection.getBooks()) {
        if (hasSelectAllCheckbox(*book)) return true;
    }
    return false;
}

} // namespace rizezivor
