/*
 * Appends each new cell to the row and returns it for filling in later.
 */
#include "rizezivor/parser/usx/UsxTableRow.h"

namespace rizezivor {

std::shared_ptr<UsxTableCell> UsxTableRow::addCell(const common::String& style, const common::String& align) {
    auto cell = std::make_shared<UsxTableCell>(style, align);
    mCells.push_back(cell);
    return cell;
}

} // namespace rizezivor
