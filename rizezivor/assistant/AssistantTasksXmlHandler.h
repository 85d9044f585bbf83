#pragma once

#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class Translations;
}

namespace rizezivor {

class AssistantTask;
class AssistantTasks;

/// Reads the tasks file's elements into a task list: "task" (enabled only for "true" in any
/// case), its "name" and "title" with their "translation" elements (by "lang"), and "prompt"
/// (its text as written, line breaks kept). Every other element is skipped, the root too;
/// elements outside their "task" (or "translation" outside "name" and "title") change nothing.
class AssistantTasksXmlHandler : public common::XmlHandler {
public:
    void setTasks(std::shared_ptr<AssistantTasks> tasks) { mTasks = std::move(tasks); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<AssistantTasks> mTasks;
    std::shared_ptr<AssistantTask> mCurrentTask;
    common::Translations* mCurrentTranslations = nullptr;
    common::String mCurrentLang;
};

} // namespace rizezivor
