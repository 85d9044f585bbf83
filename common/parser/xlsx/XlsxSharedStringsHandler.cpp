/*
 * Collects the text pieces of one string item and adds the joined string to the table at its end
 * tag.
 */
#include "common/parser/xlsx/XlsxSharedStringsHandler.h"

namespace common {

namespace {

const String kStringItem(u"si");
const String kText(u"t");

} // namespace

void XlsxSharedStringsHandler::onStartElement(const String& tag, const XmlAttributes& /*attributes*/) {
    // Without this reset an item would begin with the text of the one before.
    if (tag.equalsIgnoreCase(kStringItem)) mCurrentString.clear();
}

void XlsxSharedStringsHandler::onEndElement(const String& tag, const String& text) {
    if (tag.equalsIgnoreCase(kText)) {
        mCurrentString.append(text);
    } else if (tag.equalsIgnoreCase(kStringItem)) {
        if (mLimits) mLimits->countItem("shared string");
        // An item without text is added too, since later indexes depend on its place.
        if (mData) mData->add(mCurrentString);
    }
}

} // namespace common
