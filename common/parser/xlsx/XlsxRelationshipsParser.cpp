/*
 * Gives each parse a new handler that shares this parser's list and limits, which must therefore
 * be set beforehand.
 */
#include "common/parser/xlsx/XlsxRelationshipsParser.h"

#include "common/parser/xlsx/XlsxRelationshipsHandler.h"

namespace common {

std::shared_ptr<XmlHandler> XlsxRelationshipsParser::createHandler() {
    auto handler = std::make_shared<XlsxRelationshipsHandler>();
    handler->setData(mData);
    handler->setLimits(mLimits);
    return handler;
}

} // namespace common
