#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class AssistantTasks;

/// The reader of a tasks file: give it the list to fill (setTasks), then parse with parseFile or
/// parseString. Tasks are appended to what the list holds; a document that is not well-formed
/// gives false with getErrorMessage set, and the tasks read before the fault stay. Without a
/// list nothing is read.
class AssistantTasksParser : public common::XmlParser {
public:
    AssistantTasksParser() = default;

    void setTasks(std::shared_ptr<AssistantTasks> tasks) { mTasks = std::move(tasks); }
    const std::shared_ptr<AssistantTasks>& getTasks() const noexcept { return mTasks; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<AssistantTasks> mTasks;
};

} // namespace rizezivor
