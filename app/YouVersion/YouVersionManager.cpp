#include "YouVersionManager.h"

#include "platform/core/MainQueue.h"
#include "rizezivor/library/Chapter.h"

namespace app {

namespace {

YouVersionManager*& installedYouVersionManager() {
    static YouVersionManager* installed = nullptr;
    return installed;
}

}  // namespace

YouVersionManager& YouVersionManager::shared() {
    static YouVersionManager manager;
    YouVersionManager* installed = installedYouVersionManager();
    return installed ? *installed : manager;
}

void YouVersionManager::setShared(YouVersionManager* manager) { installedYouVersionManager() = manager; }

void YouVersionManager::addBookCollection(const YVBibleItem&, std::function<void(const AddOutcome&)> done) {
    if (!done) return;
    platform::mainQueue().post([done = std::move(done)] {
        done(AddOutcome{common::String(), 0, common::String(u"Bibles cannot be added in this build")});
    });
}

int YouVersionManager::loadUserAddedBookCollections() {
    // No Bible definitions are saved by this client yet, so there is nothing to reload.
    return 0;
}

bool YouVersionManager::requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection&, Book&,
                                                                           const ChapterPtr&) {
    // Neither a chapter cache nor a platform connection exists: "not available", at once.
    return false;
}

bool YouVersionManager::loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                                      const std::shared_ptr<Book>& book, const ChapterPtr& chapter) {
    if (!collection || !book || !chapter || chapter->isLoaded()) return false;
    // There is no chapter cache to fill it from.
    (void)shouldLoadChapterFromYouVersion(collection, book, chapter);
    return false;
}

bool YouVersionManager::shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>&,
                                                        const std::shared_ptr<Book>&, const ChapterPtr&) {
    // The client has no app key in this build.
    return false;
}

void YouVersionManager::requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection,
                                                 const std::shared_ptr<Book>& book, const ChapterPtr& chapter,
                                                 ChapterCompletion completion) {
    if (!completion) return;
    if (!collection || !book || !chapter) {
        completion(false, common::String());
        return;
    }
    // No platform connection: the fetch fails, as a fetch does, on a later turn.
    platform::mainQueue().post([completion = std::move(completion)] { completion(false, common::String()); });
}

}  // namespace app
