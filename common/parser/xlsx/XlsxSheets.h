#pragma once

#include "common/lang/ObjectList.h"
#include "common/parser/xlsx/XlsxSheet.h"

#include <memory>

namespace common {

/// The sheets of a workbook in the order of the workbook part.
class XlsxSheets : public ObjectList<XlsxSheet> {
public:
    using ObjectList<XlsxSheet>::add;

    /// Appends a new sheet and returns it.
    std::shared_ptr<XlsxSheet> add(const String& name, const String& sheetId, const String& relationshipId);
    /// The first sheet listed, or null when there is none.
    std::shared_ptr<XlsxSheet> getFirstSheet() const;
};

} // namespace common
