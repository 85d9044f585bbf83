/*
 * Gives a new handler the parser's history to share, so setHistory must come before createHandler
 * runs.
 */
#include "rizezivor/history/HistoryParser.h"

#include "rizezivor/history/HistoryHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> HistoryParser::createHandler() {
    auto handler = std::make_shared<HistoryHandler>();
    handler->setHistory(mHistory);
    return handler;
}

} // namespace rizezivor
