#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <map>

namespace common {

/// One worksheet row: its row number and its cell texts by column number (from 1, "A" being
/// 1), in ascending column order. A column absent from the map is an empty cell.
class XlsxRow {
public:
    using Cells = std::map<int32_t, String>;

    XlsxRow() = default;
    /// A copy with the same row number and its own copy of the cells.
    XlsxRow(const XlsxRow& row) = default;
    XlsxRow& operator=(const XlsxRow& row) = default;

    /// Stores the text under the column, replacing an earlier one; a column of 0 or less is ignored.
    void addCell(int32_t column, const String& text);
    /// The column's text; the empty text when the column is empty.
    String getCell(int32_t column) const;
    /// The text of the column named by its letters ("B" is column 2).
    String getCell(const String& columnLetters) const;
    /// True when any cell text is not blank.
    bool hasContent() const;

    int32_t getRowNumber() const noexcept { return mRowNumber; }
    void setRowNumber(int32_t rowNumber) noexcept { mRowNumber = rowNumber; }

    /// The cell map itself.
    const Cells& getCells() const noexcept { return mCells; }
    const Cells& getCellsAsMap() const noexcept { return mCells; }

private:
    int32_t mRowNumber = 0;
    Cells mCells;
};

} // namespace common
