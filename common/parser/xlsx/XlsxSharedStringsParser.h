#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSharedStrings.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of a workbook's shared-strings part ("xl/sharedStrings.xml") into a shared-string
/// table; strings are appended to what the table holds.
class XlsxSharedStringsParser : public XmlParser {
public:
    XlsxSharedStringsParser() = default;

    void setData(std::shared_ptr<XlsxSharedStrings> data) { mData = std::move(data); }
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<XlsxSharedStrings> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
};

} // namespace common
