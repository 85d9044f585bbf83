// Removing a book collection from every place of the library that refers to it.
#include "rizezivor/applibrary/AppLibrary.h"

#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTasks.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

// Every pane entry of the collection goes, not only the first: a pane left showing a
// collection that the library no longer holds would answer for a removed collection.
bool AppLibrary::removeBookCollection(const BookCollectionPtr& collection) {
    if (!collection || !mBookCollections.remove(collection.get())) return false;
    rebuildBookCollectionLookup();
    BookCollections& current = getCurrentBookCollections();
    while (current.remove(collection.get())) {
    }
    const common::String id = collection->getId();
    for (const auto& layout : getConfig().getLayoutsConfig()) layout->removeBookCollection(id);
    // An app without an assistant gets none from a removal.
    if (mAssistant) mAssistant->getTasks().removeBookCollection(collection.get());
    if (current.isEmpty() && hasBookCollection()) initCurrentBookCollectionsForLayout();
    flushCachedHtml();
    return true;
}

} // namespace rizezivor
