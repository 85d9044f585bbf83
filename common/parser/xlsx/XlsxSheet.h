#pragma once

#include "common/parser/xlsx/XlsxRow.h"
#include "common/text/String.h"

#include <vector>

namespace common {

/// One sheet of a workbook as the workbook part lists it, with the worksheet part that its
/// relationship names and the rows read from that part.
class XlsxSheet {
public:
    /// An empty target and no rows.
    XlsxSheet(const String& name, const String& sheetId, const String& relationshipId);

    /// Appends a copy of the row.
    void addRow(const XlsxRow& row) { mRows.push_back(row); }
    /// The rows with content, in document order.
    const std::vector<XlsxRow>& getRows() const noexcept { return mRows; }

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getSheetId() const noexcept { return mSheetId; }
    void setSheetId(const String& sheetId) { mSheetId = sheetId; }
    const String& getRelationshipId() const noexcept { return mRelationshipId; }
    void setRelationshipId(const String& relationshipId) { mRelationshipId = relationshipId; }
    /// The worksheet part named by the sheet's relationship, as written there.
    const String& getTarget() const noexcept { return mTarget; }
    void setTarget(const String& target) { mTarget = target; }

private:
    String mName;
    String mSheetId;
    String mRelationshipId;
    String mTarget;
    std::vector<XlsxRow> mRows;
};

} // namespace common
