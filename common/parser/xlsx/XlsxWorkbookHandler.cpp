/*
 * Adds one sheet per matching start tag, in document order, taking its data from the attributes.
 */
#include "common/parser/xlsx/XlsxWorkbookHandler.h"

namespace common {

namespace {

const String kSheet(u"sheet");
const String kName(u"name");
const String kSheetId(u"sheetId");
const String kRelationshipId(u"r:id");

} // namespace

void XlsxWorkbookHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    // The whole name must match, so an enclosing "sheets" element is not taken for a sheet.
    if (!tag.equalsIgnoreCase(kSheet)) return;
    // Counted before it is added, so the sheet that passes the bound is not stored.
    if (mLimits) mLimits->countItem("sheet");
    if (mData) {
        mData->add(attributes.getValue(kName), attributes.getValue(kSheetId), attributes.getValue(kRelationshipId));
    }
}

void XlsxWorkbookHandler::onEndElement(const String& /*tag*/, const String& /*text*/) {}

} // namespace common
