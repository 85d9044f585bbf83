/*
 * Gives each parse a new handler, so no partly collected string carries over, while table and
 * limits are shared.
 */
#include "common/parser/xlsx/XlsxSharedStringsParser.h"

#include "common/parser/xlsx/XlsxSharedStringsHandler.h"

namespace common {

std::shared_ptr<XmlHandler> XlsxSharedStringsParser::createHandler() {
    auto handler = std::make_shared<XlsxSharedStringsHandler>();
    handler->setData(mData);
    handler->setLimits(mLimits);
    return handler;
}

} // namespace common
