/*
 * Creates sheets in the list and hands out the first one.
 */
#include "common/parser/xlsx/XlsxSheets.h"

namespace common {

std::shared_ptr<XlsxSheet> XlsxSheets::add(const String& name, const String& sheetId, const String& relationshipId) {
    auto sheet = std::make_shared<XlsxSheet>(name, sheetId, relationshipId);
    add(sheet);
    return sheet;
}

// The empty check comes first, so get(0) is not reached on an empty list.
std::shared_ptr<XlsxSheet> XlsxSheets::getFirstSheet() const { return isEmpty() ? nullptr : get(0); }

} // namespace common
