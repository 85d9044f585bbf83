#include "YouVersionManager.h"

#include "rizezivor/library/Chapter.h"

namespace app {

YouVersionManager& YouVersionManager::shared() {
    static YouVersionManager manager;
    return manager;
}

int YouVersionManager::loadUserAddedBookCollections() {
    // No Bible definitions are saved by this client yet, so there is nothing to reload.
    return 0;
}

bool YouVersionManager::requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection&, Book&,
                                                                           const std::shared_ptr<rizezivor::Chapter>&) {
    // Neither a chapter cache nor a platform connection exists: "not available", at once.
    return false;
}

}  // namespace app
