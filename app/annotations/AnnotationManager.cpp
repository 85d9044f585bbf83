#include "annotations/AnnotationManager.h"

#include "annotations/AnnotationSync.h"
#include "annotations/AnnotationSyncNotices.h"
#include "annotations/NetworkReturnWatch.h"
#include "annotations/TypedUnder.h"
#include "accounts/UserAccount.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "DB/DBManager.h"
#include "DB/DBManagerDelegate.h"
#include "DB/RemoteDBDelegate.h"
#include "Downloads/DownloadManager.h"
#include "common/dates/DateUtils.h"
#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace app {

namespace {

using AnnotationPtr = std::shared_ptr<rizezivor::Annotation>;

AnnotationManager*& installedAnnotationManager() {
    static AnnotationManager* installed = nullptr;
    return installed;
}

std::unique_ptr<AnnotationManager>& plainAnnotationManager() {
    static std::unique_ptr<AnnotationManager> plain = std::make_unique<AnnotationManager>();
    return plain;
}

/// An id that is the same at every retry of a conversion: a file whose annotations were
/// committed but that a killed process could not remove yet gives the same rows again.
common::String conversionId(const common::String& fileName, int index) {
    std::uint64_t hash = 1469598103934665603ull;
    for (char16_t unit : fileName.view()) hash = (hash ^ unit) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(index)) * 1099511628211ull;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id = "file-";
    for (int shift = 60; shift >= 0; shift -= 4) id += digits[(hash >> shift) & 0xf];
    return common::String::fromUtf8(id + "-" + std::to_string(index));
}

/// The file's last change, to the second; now when it cannot be read.
common::Date fileModificationDate(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return common::DateUtils::getCurrentDateToNearestSecond();
    const auto system = std::chrono::file_clock::to_sys(written);
    return common::Date(std::chrono::floor<std::chrono::seconds>(system));
}

}  // namespace

AnnotationManager::AnnotationManager() = default;

AnnotationManager::~AnnotationManager() {
    // A synchronisation under way holds only a weak reference: its completions end here.
    if (mSync) mSync->abandon();
}

AnnotationManager& AnnotationManager::sharedInstance() {
    AnnotationManager* installed = installedAnnotationManager();
    return installed ? *installed : *plainAnnotationManager();
}

void AnnotationManager::setSharedInstance(AnnotationManager* manager) { installedAnnotationManager() = manager; }

void AnnotationManager::resetSharedInstance() { plainAnnotationManager() = std::make_unique<AnnotationManager>(); }

void AnnotationManager::initializeAnnotationManager(std::shared_ptr<RemoteDBDelegate> remoteDbManager,
                                                    DBManagerDelegate* localDbManager) {
    if (localDbManager) mLocalDb = localDbManager;
    mRemote = std::move(remoteDbManager);
    // Each change the store writes is of the account signed in then, or of the one its text was
    // typed under; none once this store is gone.
    this->localDbManager().setAnnotationAccount([weak = std::weak_ptr<AnnotationManager*>(mSelf)] {
        if (auto typed = TypedUnder::current()) return *typed;
        const auto self = weak.lock();
        return self ? (*self)->writingAccount() : common::String(u"");
    });
    if (mSync) {
        // A run over the databases that are replaced must not write into the new ones.
        mSync->abandon();
        mSync.reset();
    }
}

void AnnotationManager::setAnnotationFiles(const std::shared_ptr<ios::AnnotationsManagerIOS>& files) {
    mFiles = files;
}

DBManagerDelegate& AnnotationManager::localDbManager() const {
    return mLocalDb ? *mLocalDb : static_cast<DBManagerDelegate&>(DBManager::sharedInstance());
}

std::shared_ptr<ios::AnnotationsManagerIOS> AnnotationManager::annotationFiles() const {
    if (auto files = mFiles.lock()) return files;
    auto context = Vedodurod::sharedInstance();
    return context ? context->getAnnotationsManager() : nullptr;
}

common::String AnnotationManager::writingAccount() const {
    auto remote = remoteDatabase();
    // An anonymous session (the registration form's) is no account: what it writes is written signed out.
    return remote && UserAccount::hasSignedInAccount(*remote) ? remote->getCurrentUserId() : common::String(u"");
}

std::shared_ptr<RemoteDBDelegate> AnnotationManager::remoteDatabase() const {
    if (mRemote) return mRemote;
    auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    // The context owns its adapter for its whole life; the store only borrows it.
    return std::shared_ptr<RemoteDBDelegate>(context, &context->getDatabaseManager());
}

common::String AnnotationManager::getPageRef(const common::String& collectionId, const common::String& bookId,
                                             int chapterNumber) {
    if (common::StringUtils::isBlank(collectionId) || common::StringUtils::isBlank(bookId)) return common::String();
    return common::String(u"") + collectionId + u"|" + bookId + u"." + common::String::number(chapterNumber);
}

// ----- References -----

void AnnotationManager::addReferenceToAnnotation(rizezivor::Annotation& annotation, const BookCollection& collection) {
    if (annotation.hasReference()) return;
    auto book = collection.getCurrentBook();
    auto chapter = collection.getCurrentChapterOrIntroduction();
    if (!book || !chapter) return;
    annotation.setReference(std::make_shared<rizezivor::Reference>(collection.getBCId(), book->getBookId(),
                                                                   chapter->getChapterNumber(),
                                                                   annotation.getSectionId()));
}

void AnnotationManager::addReferenceToAnnotations(rizezivor::Annotations& annotations,
                                                  const BookCollection& collection) {
    for (const auto& annotation : annotations) {
        if (annotation) addReferenceToAnnotation(*annotation, collection);
    }
}

// ----- Chapters -----

void AnnotationManager::loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                  const std::shared_ptr<rizezivor::Book>& book,
                                                  const std::shared_ptr<rizezivor::Chapter>& chapter) {
    if (!collection || !book || !chapter) return;
    if (!mUseDatabase) {
        if (auto files = annotationFiles()) files->loadAnnotationsForChapter(collection, book, chapter);
        return;
    }
    const common::String pageRef = getPageRef(collection->getId(), book->getBookId(), chapter->getChapterNumber());
    if (pageRef.isNull()) return;
    auto annotations = std::make_shared<rizezivor::Annotations>();
    // A read that fails keeps what the chapter shows rather than blanking it; a store that has
    // never held an annotation (a first start) has none for it, which is no failure.
    const bool read = localDbManager().readChapterAnnotationsFromDatabase(*annotations, pageRef);
    if (!read && !localDbManager().holdsNoAnnotationsYet()) {
        // A database that cannot be read fails for every chapter: one line until a read succeeds.
        if (!mChapterReadFailureLogged) {
            KAV_LOG_WARNING("the annotations of " + pageRef.toUtf8() +
                            " could not be read (further chapters that cannot be read are not logged)");
        }
        mChapterReadFailureLogged = true;
        return;
    }
    mChapterReadFailureLogged = false;
    chapter->setAnnotations(annotations);
    chapter->setAnnotationsReloadNeeded(false);
}

void AnnotationManager::loadAnnotationsForBook(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                               const std::shared_ptr<rizezivor::Book>& book) {
    if (!collection || !book) return;
    std::vector<std::shared_ptr<rizezivor::Chapter>> chapters;
    {
        std::scoped_lock lock(book->getLock());
        chapters = book->getChapters().items();
    }
    loadAnnotationsForChapters(collection, book, chapters);
}

void AnnotationManager::loadAnnotationsForChapters(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                   const std::shared_ptr<rizezivor::Book>& book,
                                                   const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters) {
    if (mUseDatabase && chapters.size() > 1 && collection && book && loadBookFromDatabase(*collection, *book, chapters)) {
        return;
    }
    // One connection for the whole run: each chapter's read would otherwise open and close the
    // database file again. When it cannot be opened, each read tries (and fails) as before.
    const bool held = mUseDatabase && chapters.size() > 1 && localDbManager().openDb();
    for (const auto& chapter : chapters) loadAnnotationsForChapter(collection, book, chapter);
    if (held) localDbManager().closeDb();
}

bool AnnotationManager::loadBookFromDatabase(const rizezivor::BookCollection& collection, const rizezivor::Book& book,
                                             const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters) {
    const common::String anyPage = getPageRef(collection.getId(), book.getBookId(), 0);
    if (anyPage.isNull()) return false;
    // The book's prefix: its page references without the chapter number ("C01|GEN.").
    const common::String prefix = anyPage.substring(0, anyPage.length() - 1);
    std::map<common::String, rizezivor::Annotations> byPage;
    const auto read = localDbManager().readBookAnnotationsFromDatabase(byPage, prefix);
    if (read == DBManagerDelegate::BookRead::Unsupported) return false;
    if (read == DBManagerDelegate::BookRead::Failed) {
        // As each chapter's read would fail: every chapter keeps what it shows, one line logged.
        if (!mChapterReadFailureLogged && !chapters.empty() && chapters.front()) {
            KAV_LOG_WARNING("the annotations of " + (prefix + common::String::number(chapters.front()->getChapterNumber())).toUtf8() +
                            " could not be read (further chapters that cannot be read are not logged)");
        }
        mChapterReadFailureLogged = true;
        return true;
    }
    mChapterReadFailureLogged = false;
    for (const auto& chapter : chapters) {
        if (!chapter) continue;
        // As the chapter's own read: its annotations become those stored for its page, none included.
        auto annotations = std::make_shared<rizezivor::Annotations>();
        auto found = byPage.find(prefix + common::String::number(chapter->getChapterNumber()));
        if (found != byPage.end()) *annotations = std::move(found->second);
        chapter->setAnnotations(annotations);
        chapter->setAnnotationsReloadNeeded(false);
    }
    return true;
}

bool AnnotationManager::saveAnnotation(const BookCollection& collection, const Book& book,
                                       const std::shared_ptr<rizezivor::Chapter>& chapter,
                                       const rizezivor::Annotation& annotation) {
    if (!mUseDatabase) return announced(writeChapter(collection, book, chapter));
    // The chapter's own object: the id the database gives it stays with the live annotation.
    AnnotationPtr live;
    if (chapter) {
        for (const auto& held : *chapter->getAnnotations()) {
            if (held.get() == &annotation) live = held;
        }
    }
    if (!live) live = std::make_shared<rizezivor::Annotation>(annotation);
    return announced(localDbManager().saveAnnotationToDatabase(live));
}

bool AnnotationManager::saveAnnotations(const BookCollection& collection, const Book& book,
                                        const std::shared_ptr<rizezivor::Chapter>& chapter,
                                        const rizezivor::Annotations& annotations) {
    if (!mUseDatabase) return announced(writeChapter(collection, book, chapter));
    return announced(localDbManager().saveAnnotationsToDatabase(annotations));
}

bool AnnotationManager::deleteAnnotations(const BookCollection& collection, const Book& book,
                                          const std::shared_ptr<rizezivor::Chapter>& chapter,
                                          const rizezivor::Annotations& annotations) {
    if (!mUseDatabase) return announced(writeChapter(collection, book, chapter));
    if (annotations.isEmpty()) return true;
    return announced(localDbManager().deleteAnnotationsInDatabase(annotations));
}

bool AnnotationManager::writeChapter(const BookCollection& collection, const Book& book,
                                     const std::shared_ptr<rizezivor::Chapter>& chapter) {
    const auto files = annotationFiles();
    auto libraryCollection = collection.getLibBookCollection();
    if (!files || !libraryCollection || !book.getLibBook() || !chapter) {
        KAV_LOG_WARNING(u"AnnotationManager: no annotation store for the chapter; its annotations are not saved");
        return false;
    }
    return files->saveAnnotationsForChapter(libraryCollection, book.getLibBook(), chapter);
}

bool AnnotationManager::announced(bool stored) {
    if (stored) platform::NotificationCenter::defaultCenter().post(Constants::AnnotationsChangedNotification);
    return stored;
}

int AnnotationManager::getAnnotationIndex(const rizezivor::Annotations& bookmarks,
                                          const rizezivor::Annotations& links) const {
    return ios::AnnotationsManagerIOS::getAnnotationIndex(bookmarks, links);
}


// ----- The list page -----

std::shared_ptr<rizezivor::Annotations> AnnotationManager::loadAllAnnotationsByTypeSorted(
    rizezivor::AnnotationsDisplayWriter& writer, const common::String& filter, const common::String& sortOrder) {
    auto all = std::make_shared<rizezivor::Annotations>();
    const auto order = ios::AnnotationsManagerIOS::getSortOrder(sortOrder);
    if (mUseDatabase) {
        // By date the store gives the list's order already: the sort below then keeps it.
        const bool read = order == rizezivor::AnnotationSortOrder::DATE_MODIFIED
                              ? localDbManager().readLiveAnnotationsNewestFirst(*all)
                              : localDbManager().readAllAnnotationsFromDatabase(*all, true);
        if (!read) all->clear();
    } else if (auto files = annotationFiles()) {
        all = files->loadAllAnnotations();
    }
    // The entries replaced are set aside, not freed here (at most one list is kept aside).
    releasePreviousList();
    mPreviousAnnotations = std::move(mAnnotations);
    mPreviousPositions.swap(mSortedAnnotations);
    mAnnotations = writer.filterAndSortAnnotations(all, ios::AnnotationsManagerIOS::getType(filter), order);
    int position = 0;
    for (const auto& annotation : *mAnnotations) {
        mSortedAnnotations.emplace_hint(mSortedAnnotations.end(), position++, annotation);
    }
    return mAnnotations;
}

void AnnotationManager::releasePreviousList() {
    mPreviousPositions.clear();
    if (!mPreviousAnnotations) return;
    // Freed in the order of their addresses, near the order they were made in: a list sorted
    // by date would otherwise be freed from all over the heap.
    std::vector<AnnotationPtr> byAddress = mPreviousAnnotations->items();
    mPreviousAnnotations.reset();
    std::sort(byAddress.begin(), byAddress.end(), [](const AnnotationPtr& a, const AnnotationPtr& b) {
        return std::less<const rizezivor::Annotation*>()(a.get(), b.get());
    });
}

AnnotationPtr AnnotationManager::findStored(const common::String& id) {
    if (!common::StringUtils::isNotBlank(id)) return nullptr;
    rizezivor::Annotations stored;
    if (!localDbManager().readAllAnnotationsFromDatabase(stored, true)) return nullptr;
    return stored.getAnnotationFromId(id);
}

std::shared_ptr<rizezivor::Chapter> AnnotationManager::loadedChapter(const rizezivor::Reference& reference) const {
    auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    auto book = context->getBookManager().getBookFromReference_reference(reference);
    if (!book || !book->isLoaded()) return nullptr;
    return book->getChapter(reference.getChapterNumber());
}

void AnnotationManager::refreshChapter(const AnnotationPtr& annotation) {
    if (!annotation || !annotation->hasReference()) return;
    const rizezivor::Reference& reference = *annotation->getReference();
    auto chapter = loadedChapter(reference);
    if (!chapter) return;
    const common::String pageRef =
        getPageRef(reference.getBookCollectionId(), reference.getBookId(), reference.getChapterNumber());
    auto annotations = std::make_shared<rizezivor::Annotations>();
    if (pageRef.isNull() || !localDbManager().readChapterAnnotationsFromDatabase(*annotations, pageRef)) {
        chapter->setAnnotationsReloadNeeded(true);
        return;
    }
    chapter->setAnnotations(annotations);
    chapter->flushCachedHtml();
}

AnnotationManager::ChangeResult AnnotationManager::editNoteAnnotation(const common::String& noteText,
                                                                      const AnnotationPtr& copy) {
    if (!copy || !mUseDatabase) return ChangeResult::NotFound;
    // By id, not by date: a copy whose date a synchronisation changed meanwhile still finds
    // its note, and a note that is gone is reported instead of losing the text silently.
    auto stored = findStored(copy->getId());
    if (!stored || !stored->isType(rizezivor::AnnotationType::NOTE)) return ChangeResult::NotFound;
    stored->setText(noteText);
    stored->setDateModified(common::DateUtils::getCurrentDateToNearestSecond());
    if (!localDbManager().saveAnnotationToDatabase(stored)) return ChangeResult::NotSaved;
    refreshChapter(stored);
    announced(true);
    return ChangeResult::Changed;
}

AnnotationManager::ChangeResult AnnotationManager::deleteAnnotationFromList(const AnnotationPtr& copy) {
    if (!copy || !mUseDatabase) return ChangeResult::NotFound;
    auto stored = findStored(copy->getId());
    if (!stored) return ChangeResult::NotFound;
    if (!localDbManager().deleteAnnotationInDatabase(stored)) return ChangeResult::NotSaved;
    if (mAnnotations) {
        ios::AnnotationsManagerIOS::removeAnnotation(copy, mAnnotations);
        // The page only hides the entry: the others keep their numbers, so only its position goes.
        std::erase_if(mSortedAnnotations, [&copy](const auto& entry) { return entry.second == copy; });
    }
    refreshChapter(stored);
    announced(true);
    return ChangeResult::Changed;
}

AnnotationManager::ChangeResult AnnotationManager::restoreDeletedAnnotation(const rizezivor::Annotation& copy) {
    if (!mUseDatabase || !common::StringUtils::isNotBlank(copy.getId())) return ChangeResult::NotFound;
    rizezivor::Annotations rows;
    if (!localDbManager().readAllAnnotationsFromDatabase(rows, false)) return ChangeResult::NotSaved;
    const auto deleted = rows.getAnnotationFromId(copy.getId());
    if (!deleted || !deleted->isDeleted()) return ChangeResult::NotFound;
    auto restored = std::make_shared<rizezivor::Annotation>(copy);
    restored->setDeleted(false);
    // Dates are compared to the whole second: one in the deletion's second would tie with it.
    common::Date date = common::DateUtils::getCurrentDateToNearestSecond();
    if (deleted->hasDateModified() && date <= *deleted->getDateModified()) {
        date = std::chrono::floor<std::chrono::seconds>(*deleted->getDateModified()) + std::chrono::seconds(1);
    }
    restored->setDateModified(date);
    if (!localDbManager().saveAnnotationToDatabase(restored)) return ChangeResult::NotSaved;
    refreshChapter(restored);
    announced(true);
    return ChangeResult::Changed;
}

common::String AnnotationManager::getAnnotationStringList(rizezivor::AnnotationsDisplayWriter& writer) const {
    auto files = annotationFiles();
    if (!files || !mAnnotations) return common::String(u"");
    return files->getAnnotationStrings(*mAnnotations, writer);
}

std::optional<std::filesystem::path> AnnotationManager::exportAnnotationList(
    rizezivor::AnnotationsDisplayWriter& writer, const std::filesystem::path& folder) const {
    const auto files = annotationFiles();
    if (files && !files->getAnnotationsFolder().isNull()) {
        std::error_code error;
        const auto annotationsFolder = std::filesystem::weakly_canonical(files->getAnnotationsFolder().toUtf8(), error);
        if (!error && std::filesystem::weakly_canonical(folder.lexically_normal(), error) == annotationsFolder) {
            KAV_LOG_ERROR("the annotation list is not written into the annotations folder");
            return std::nullopt;
        }
    }
    const std::string bytes = getAnnotationStringList(writer).toUtf8();
    const auto path = folder / Constants::AnnotationsFileName.toUtf8();
    std::string error;
    // Private notes: readable by the reader alone, and never half written.
    if (!common::FileReplacer::replace(path.string(), bytes.data(), bytes.size(), error, 0600)) {
        KAV_LOG_ERROR("the annotation list could not be written: " + error);
        return std::nullopt;
    }
    return path;
}

// ----- Conversion of old annotation files -----

bool AnnotationManager::convertFile(const common::String& name, ConversionReport& report) {
    const auto files = annotationFiles();
    const common::String full = files->getFullAnnotationsFilename(name);
    if (full.isNull() || full.isEmpty()) return false;
    auto annotations = std::make_shared<rizezivor::Annotations>();
    const std::filesystem::path path = full.toUtf8();
    if (!files->readAnnotationsFromFile(annotations, full)) {
        // Never deleted: a file that did not parse whole keeps the notes it still holds.
        moveToUnreadable(path) ? ++report.unreadable : ++report.kept;
        return true;
    }
    rizezivor::Annotations storable;
    const bool everyOneStorable = prepareConverted(name, path, *annotations, storable);
    if (!localDbManager().saveAnnotationsToDatabase(storable)) {
        KAV_LOG_WARNING("convertAnnotationFilesToDatabase: " + path.filename().string() + " not saved; kept");
        ++report.kept;
        return true;
    }
    if (!everyOneStorable) {
        // The others are in the database; the file keeps the one the database cannot hold.
        moveToUnreadable(path) ? ++report.unreadable : ++report.kept;
        return true;
    }
    std::error_code error;
    if (!std::filesystem::remove(path, error)) {
        KAV_LOG_WARNING("convertAnnotationFilesToDatabase: An error took place: " + error.message() + " removing " +
                        path.string());
        ++report.kept;
        return true;
    }
    ++report.converted;
    return true;
}

bool AnnotationManager::prepareConverted(const common::String& name, const std::filesystem::path& path,
                                         rizezivor::Annotations& read, rizezivor::Annotations& storable) {
    // Older versions wrote no date for some entries: the file's own time is the best guess
    // of when they were last changed, and the database needs one.
    std::optional<common::Date> fileDate;
    bool everyOneStorable = true;
    int index = 0;
    for (const auto& annotation : read) {
        const int position = index++;
        if (!annotation) continue;
        if (!annotation->getType()) {
            everyOneStorable = false;
            continue;
        }
        if (!annotation->hasId()) annotation->setId(conversionId(name, position));
        if (!annotation->hasDateModified()) {
            if (!fileDate) fileDate = fileModificationDate(path);
            annotation->setDateModified(*fileDate);
        }
        storable.add(annotation);
    }
    return everyOneStorable;
}

bool AnnotationManager::moveToUnreadable(const std::filesystem::path& path) {
    std::error_code error;
    const auto unreadable = path.parent_path() / "unreadable";
    std::filesystem::create_directories(unreadable, error);
    // A file of the same name set aside earlier is kept too.
    auto target = unreadable / path.filename();
    std::error_code probe;
    for (int copy = 2; !error && std::filesystem::exists(std::filesystem::symlink_status(target, probe)); ++copy) {
        target = unreadable / (path.stem().string() + "-" + std::to_string(copy) + path.extension().string());
    }
    if (!error) std::filesystem::rename(path, target, error);
    KAV_LOG_WARNING("convertAnnotationFilesToDatabase: unreadable file " + path.filename().string() +
                    (error ? " left in place: " + error.message() : " moved to " + target.filename().string()));
    return !error;
}

AnnotationManager::ConversionReport AnnotationManager::convertAnnotationFilesToDatabase() {
    ConversionReport report;
    if (!mUseDatabase) return report;
    DBManagerDelegate& database = localDbManager();
    if (!database.openDb()) return report;
    report.opened = true;
    const auto files = annotationFiles();
    const auto names = files ? files->getAnnotationFilenames() : std::nullopt;
    if (names) {
        for (const common::String& name : *names) convertFile(name, report);
    }
    database.closeDb();
    return report;
}

// ----- Synchronisation -----

AnnotationSync& AnnotationManager::getSync() {
    if (!mSync) {
        auto context = Vedodurod::sharedInstance();
        common::String packageName =
            context && context->getLibrary() ? context->getLibrary()->getPackageName() : common::String(u"");
        mSync = std::make_shared<AnnotationSync>(
            remoteDatabase(), [this]() -> DBManagerDelegate& { return localDbManager(); }, packageName);
        mSync->setSavedListener([this](const rizezivor::Annotations& saved) { showArrivals(saved); });
        mSync->setOutcomeListener([this](AnnotationSync::Outcome outcome) { onSyncOutcome(outcome); });
        mSync->setWithheldListener([](std::size_t count) { AnnotationSyncNotices::otherAccountAnnotations(count); });
        mSync->setKeptAsideListener([](std::size_t kept) { AnnotationSyncNotices::recordsKeptAside(kept); });
        mSync->setConflictListener([](const rizezivor::Annotations& kept, const rizezivor::Annotations& apart) {
            AnnotationSyncNotices::notesChangedTwice(kept);
            AnnotationSyncNotices::notesKeptApart(apart);
        });
        mSync->setRetryRequester([this] { synchronizeAnnotationsWithServerDatabase(); });
        if (!mNetworkWatch) setNetworkPathMonitor(platform::makeSystemNetworkPathMonitor());
    }
    return *mSync;
}

void AnnotationManager::onSyncOutcome(AnnotationSync::Outcome outcome) {
    using Outcome = AnnotationSync::Outcome;
    std::optional<common::String> notice;
    if (mSync) mSyncStatus.setKeptAside(mSync->keptAside());
    switch (outcome) {
        case Outcome::Completed:
            // The synchronisation's own clock: the time told is the run's, as the tests set it.
            notice = mSyncStatus.runCompleted(mSync ? mSync->now() : common::DateUtils::getCurrentDate(),
                                              mSync ? mSync->heldBack() : 0);
            break;
        // The service or its database could not be reached: the reader's changes, if any, wait here.
        case Outcome::Failed:
            if (mSync && mSync->hasUnsentChanges()) notice = mSyncStatus.runFailed();
            break;
        case Outcome::SignedOut: {
            mSyncStatus.reset();
            auto remote = remoteDatabase();
            AnnotationSyncNotices::signedOutByService(remote ? remote->lastSessionEnd() : RemoteDBDelegate::SessionEnd{});
            break;
        }
        case Outcome::NotSignedIn: mSyncStatus.reset(); break;
        case Outcome::AccountChanged: break;
    }
    if (notice) AnnotationSyncNotices::changesNotice(*notice);
    AnnotationSyncNotices::syncStatusChanged();
}

void AnnotationManager::showArrivals(const rizezivor::Annotations& saved) {
    // Each loaded chapter once: its annotations are read again, its page is written afresh.
    std::set<rizezivor::Chapter*> refreshed;
    for (const auto& annotation : saved) {
        if (!annotation || !annotation->hasReference()) continue;
        auto chapter = loadedChapter(*annotation->getReference());
        if (!chapter || !refreshed.insert(chapter.get()).second) continue;
        refreshChapter(annotation);
    }
    platform::NotificationCenter::defaultCenter().post(Constants::AnnotationsArrivedNotification);
}

void AnnotationManager::synchronizeAnnotationsWithServerDatabase() {
    if (!mUseDatabase) return;
    if (mSyncAllowed) {
        if (!mSyncAllowed()) return;
    } else {
        if (!UserAccount::sharedInstance().hasUserAccount()) return;
        if (!DownloadManager::sharedInstance().isConnectedToNetwork(false)) return;
    }
    auto remote = remoteDatabase();
    // Only an e-mail account's annotations go online: an anonymous session (the registration
    // form's) is no account the reader could sign in to again.
    if (!remote || !UserAccount::hasSignedInAccount(*remote)) return;
    getSync().request();
}

void AnnotationManager::resetLastSyncDateTime() {
    getSync().resetLastSyncDateTime();
    // What was said of sending was another session's.
    mSyncStatus.reset();
    AnnotationSyncNotices::syncStatusChanged();
}

std::size_t AnnotationManager::otherAccountAnnotationsToAsk() const { return mSync ? mSync->withheldUnanswered() : 0; }

std::size_t AnnotationManager::unsentChanges() { return mUseDatabase ? getSync().unsentChanges() : 0; }

void AnnotationManager::accountSigningOut() {
    if (mUseDatabase) getSync().accountSigningOut();
    mSyncStatus.reset();
}

void AnnotationManager::answerOtherAccountAnnotations(bool add) {
    getSync().answerOtherAccount(add);
    if (add) synchronizeAnnotationsWithServerDatabase();
}

void AnnotationManager::setNetworkPathMonitor(std::unique_ptr<platform::NetworkPathMonitor> monitor) {
    // Changes made while offline go up once the network is back.
    mNetworkWatch = std::make_unique<NetworkReturnWatch>(std::move(monitor),
                                                         [this] { synchronizeAnnotationsWithServerDatabase(); });
}

}  // namespace app
