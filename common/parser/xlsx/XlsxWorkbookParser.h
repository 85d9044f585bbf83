#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSheets.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of the workbook part ("xl/workbook.xml") into the list of sheets, in workbook order.
class XlsxWorkbookParser : public XmlParser {
public:
    XlsxWorkbookParser() = default;

    void setData(std::shared_ptr<XlsxSheets> data) { mData = std::move(data); }
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<XlsxSheets> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
};

} // namespace common
