/*
 * Chooses at each call where annotations are loaded from: the shared store when it uses a
 * database, otherwise the base class's own loading. The choice is not remembered, so a change in
 * the store is followed from the next call.
 */
#include "annotations/StoreAnnotationsManager.h"

#include "annotations/AnnotationManager.h"

namespace app {

void StoreAnnotationsManager::loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                        const std::shared_ptr<rizezivor::Book>& book,
                                                        const std::shared_ptr<rizezivor::Chapter>& chapter) {
    AnnotationManager& store = AnnotationManager::sharedInstance();
    if (!store.isUsingDatabase()) {
        // Named with its class on purpose: an unqualified call would come back to this method and
        // never end.
        ios::AnnotationsManagerIOS::loadAnnotationsForChapter(collection, book, chapter);
        return;
    }
    store.loadAnnotationsForChapter(collection, book, chapter);
}

void StoreAnnotationsManager::loadAnnotationsForChapters(
    const std::shared_ptr<rizezivor::BookCollection>& collection, const std::shared_ptr<rizezivor::Book>& book,
    const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters) {
    AnnotationManager& store = AnnotationManager::sharedInstance();
    if (!store.isUsingDatabase()) {
        // The whole list goes to one source in a single call, so its chapters are not split
        // between the two.
        ios::AnnotationsManagerIOS::loadAnnotationsForChapters(collection, book, chapters);
        return;
    }
    store.loadAnnotationsForChapters(collection, book, chapters);
}

}  // namespace app
