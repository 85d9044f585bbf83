#include "rizezivor/assistant/AssistantTasks.h"

namespace rizezivor {

std::shared_ptr<AssistantTask> AssistantTasks::add() {
    auto task = std::make_shared<AssistantTask>();
    common::ObjectList<AssistantTask>::add(task);
    return task;
}

// Every entry of the collection goes, so that no task keeps a removed collection.
void AssistantTasks::removeBookCollection(const BookCollection* collection) {
    if (!collection) return;
    for (const auto& task : mItems) {
        auto& included = task->getIncludedBookCollections();
        std::erase_if(included, [collection](const auto& entry) { return entry.get() == collection; });
    }
}

} // namespace rizezivor
