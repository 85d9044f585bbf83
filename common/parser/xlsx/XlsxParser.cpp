/*
 * Builds a worksheet handler for each parse and keeps it, so that its shared-string count can
 * still be read afterwards; before the first parse the count is 0.
 */
#include "common/parser/xlsx/XlsxParser.h"

#include "common/parser/xlsx/XlsxHandler.h"

namespace common {

std::shared_ptr<XmlHandler> XlsxParser::createHandler() {
    mHandler = std::make_shared<XlsxHandler>();
    mHandler->setSheet(mSheet);
    mHandler->setSharedStrings(mSharedStrings);
    mHandler->setLimits(mLimits);
    return mHandler;
}

int64_t XlsxParser::getSharedStringCellCount() const {
    return mHandler ? mHandler->getSharedStringCellCount() : 0;
}

} // namespace common
