#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxRow.h"
#include "common/parser/xlsx/XlsxSharedStrings.h"
#include "common/parser/xlsx/XlsxSheet.h"
#include "common/text/Regex.h"
#include "common/xml/XmlHandler.h"

#include <cstdint>
#include <memory>

namespace common {

/// Content handler of one worksheet part: reads each "row" into a row of cell texts and
/// hands the rows with content to the sheet.
///
/// A cell's value is its "v" text, or the text of its inline string ("is", all "t" inside
/// joined). Shared-string cells (type "s") are looked up in the shared strings, boolean cells
/// (type "b") read "true" for exactly "1" and "false" otherwise; every other value stays as
/// written. Values are trimmed and CR LF becomes LF. Element names are compared ignoring case.
class XlsxHandler : public XmlHandler {
public:
    /// "([A-Z]+)([0-9]+)", matched against a whole cell reference.
    static const Regex& CELL_REF_PATTERN();

    XlsxHandler();

    /// The sheet that receives the rows; without one the rows are read and dropped.
    void setSheet(std::shared_ptr<XlsxSheet> sheet) { mSheet = std::move(sheet); }
    /// Without shared strings, shared-string cells keep their index text.
    void setSharedStrings(std::shared_ptr<XlsxSharedStrings> sharedStrings) {
        mSharedStrings = std::move(sharedStrings);
    }
    /// Counts each cell value stored; none means no bound.
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

    /// Stores the cleaned value in the current row under the current column, when that is above 0.
    void addCellValue(const String& value);
    /// The text of a "v" element according to the current cell type.
    String getCellValue(const String& text);
    /// The empty text for null; CR LF becomes LF, then U+0000 to U+0020 go from both ends.
    static String cleanCellValue(const String& value);
    /// The column of a cell reference such as "B7"; the next column of the current row when the
    /// reference is absent or not of the form of CELL_REF_PATTERN.
    int32_t getColumnIndex(const String& reference) const;
    /// Hands a copy of the current row to the sheet when it has content.
    void addRow();

    /// How many shared-string values the worksheet held, so that a package without its
    /// shared-strings part is noticed.
    int64_t getSharedStringCellCount() const noexcept { return mSharedStringCellCount; }

private:
    void startCell(const XmlAttributes& attributes);

    std::shared_ptr<XlsxSheet> mSheet;
    std::shared_ptr<XlsxSharedStrings> mSharedStrings;
    std::shared_ptr<XlsxReadLimits> mLimits;
    XlsxRow mCurrentRow;
    String mCellType;
    int32_t mCellColumnIndex = 0;
    bool mInInlineString = false;
    String mInlineString;
    int64_t mSharedStringCellCount = 0;
};

} // namespace common
