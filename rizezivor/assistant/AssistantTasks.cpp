#include "rizezivor/assistant/AssistantTasks.h"

namespace rizezivor {

std::shared_ptr<AssistantTask> AssistantTasks::add() {
    auto task = std::make_shared<AssistantTask>();
    common::ObjectList<AssistantTask>::add(task);
    return task;
}

} // namespace rizezivor
