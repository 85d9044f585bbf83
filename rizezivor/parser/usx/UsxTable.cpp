/*
 * Appends rows to a table and shares each one with the caller.
 */
#include "rizezivor/parser/usx/UsxTable.h"

namespace rizezivor {

std::shared_ptr<UsxTableRow> UsxTable::addRow(const common::String& style) {
    auto row = std::make_shared<UsxTableRow>(style);
    mRows.push_back(row);
    return row;
}

} // namespace rizezivor
