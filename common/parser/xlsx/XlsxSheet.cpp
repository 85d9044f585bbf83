/*
 * Creates a sheet whose target is the empty text, not null, until set.
 */
#include "common/parser/xlsx/XlsxSheet.h"

namespace common {

XlsxSheet::XlsxSheet(const String& name, const String& sheetId, const String& relationshipId)
    : mName(name), mSheetId(sheetId), mRelationshipId(relationshipId), mTarget(u"") {}

} // namespace common
