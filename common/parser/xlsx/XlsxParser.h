#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSharedStrings.h"
#include "common/parser/xlsx/XlsxSheet.h"
#include "common/xml/XmlParser.h"

#include <cstdint>
#include <memory>

namespace common {

class XlsxHandler;

/// Reader of one worksheet part into the rows of a sheet, resolving shared strings.
class XlsxParser : public XmlParser {
public:
    XlsxParser() = default;

    const std::shared_ptr<XlsxSheet>& getSheet() const noexcept { return mSheet; }
    void setSheet(std::shared_ptr<XlsxSheet> sheet) { mSheet = std::move(sheet); }
    void setSharedStrings(std::shared_ptr<XlsxSharedStrings> sharedStrings) {
        mSharedStrings = std::move(sharedStrings);
    }
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

    /// How many shared-string values the last parse met.
    int64_t getSharedStringCellCount() const;

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<XlsxSheet> mSheet;
    std::shared_ptr<XlsxSharedStrings> mSharedStrings;
    std::shared_ptr<XlsxReadLimits> mLimits;
    /// The handler of the last parse, kept for what it counted.
    std::shared_ptr<XlsxHandler> mHandler;
};

} // namespace common
