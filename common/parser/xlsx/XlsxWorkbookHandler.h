#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSheets.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of the workbook part: each "sheet" element adds a sheet with its "name",
/// "sheetId" and "r:id" attributes as written (null when absent).
class XlsxWorkbookHandler : public XmlHandler {
public:
    XlsxWorkbookHandler() = default;

    /// The list to fill; without one the sheets are read and dropped.
    void setData(std::shared_ptr<XlsxSheets> data) { mData = std::move(data); }
    /// Counts each sheet; none means no bound.
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    std::shared_ptr<XlsxSheets> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
};

} // namespace common
