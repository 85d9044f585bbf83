/*
 * Keeps cell texts in a sparse map by column number; reading an absent column does not add it.
 */
#include "common/parser/xlsx/XlsxRow.h"

#include "common/parser/xlsx/XlsxUtils.h"
#include "common/text/StringUtils.h"

namespace common {

void XlsxRow::addCell(int32_t column, const String& text) {
    if (column <= 0) return;
    mCells[column] = text;
}

String XlsxRow::getCell(int32_t column) const {
    auto found = mCells.find(column);
    return found == mCells.end() ? String(u"") : found->second;
}

String XlsxRow::getCell(const String& columnLetters) const {
    // Letters that give no column become 0, which addCell never stores, so the result is then the
    // empty text.
    return getCell(XlsxUtils::columnLettersToIndex(columnLetters));
}

bool XlsxRow::hasContent() const {
    for (const auto& [column, text] : mCells) {
        if (StringUtils::isNotBlank(text)) return true;
    }
    return false;
}

} // namespace common
