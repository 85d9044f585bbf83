#include "rizezivor/assistant/AssistantTasksParser.h"

#include "rizezivor/assistant/AssistantTasksXmlHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> AssistantTasksParser::createHandler() {
    auto handler = std::make_shared<AssistantTasksXmlHandler>();
    handler->setTasks(mTasks);
    return handler;
}

} // namespace rizezivor
