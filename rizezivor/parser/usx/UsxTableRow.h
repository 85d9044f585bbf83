#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/usx/UsxTableCell.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// One row of a USX table: its style (null when absent) and its cells in order.
class UsxTableRow {
public:
    explicit UsxTableRow(common::String style) : mStyle(std::move(style)) {}

    /// Appends a cell with an empty text and returns it.
    std::shared_ptr<UsxTableCell> addCell(const common::String& style, const common::String& align);
    const std::vector<std::shared_ptr<UsxTableCell>>& getCells() const noexcept { return mCells; }
    const common::String& getStyle() const noexcept { return mStyle; }

private:
    std::vector<std::shared_ptr<UsxTableCell>> mCells;
    common::String mStyle;
};

} // namespace rizezivor
