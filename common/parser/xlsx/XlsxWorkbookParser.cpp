/*
 * Gives each parse a new handler that fills this parser's sheet list and counts against its
 * limits.
 */
#include "common/parser/xlsx/XlsxWorkbookParser.h"

#include "common/parser/xlsx/XlsxWorkbookHandler.h"

namespace common {

std::shared_ptr<XmlHandler> XlsxWorkbookParser::createHandler() {
    auto handler = std::make_shared<XlsxWorkbookHandler>();
    handler->setData(mData);
    handler->setLimits(mLimits);
    return handler;
}

} // namespace common
