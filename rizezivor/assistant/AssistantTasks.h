#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/assistant/AssistantTask.h"

#include <memory>

namespace rizezivor {

/// The tasks of the AI assistant, in the order of the app definition.
class AssistantTasks : public common::ObjectList<AssistantTask> {
public:
    using common::ObjectList<AssistantTask>::add;

    /// Appends a new task with the default values and returns it.
    std::shared_ptr<AssistantTask> add();

    /// Takes the collection (the same object) out of every task's included collections.
    void removeBookCollection(const BookCollection* collection);
};

} // namespace rizezivor
