/*
 * Turns each matching start tag into one list entry; the data sits in attributes, so end tags are
 * ignored.
 */
#include "common/parser/xlsx/XlsxRelationshipsHandler.h"

namespace common {

namespace {

const String kRelationship(u"Relationship");
const String kId(u"Id");
const String kType(u"Type");
const String kTarget(u"Target");

} // namespace

void XlsxRelationshipsHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (!tag.equalsIgnoreCase(kRelationship)) return;
    // Counting comes first, so the item that passes the bound throws before it is added; items
    // count even without a list.
    if (mLimits) mLimits->countItem("relationship");
    if (mData) mData->add(attributes.getValue(kId), attributes.getValue(kType), attributes.getValue(kTarget));
}

void XlsxRelationshipsHandler::onEndElement(const String& /*tag*/, const String& /*text*/) {}

} // namespace common
