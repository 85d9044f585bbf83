#pragma once

#include "rizezivor/parser/usx/UsxPara.h"
#include "rizezivor/parser/usx/UsxTableRow.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// A USX table, kept in a paragraph list like any paragraph (with an empty style).
class UsxTable : public UsxPara {
public:
    UsxTable() : UsxPara(common::String(u"")) {}

    /// Appends a row with the given style and returns it.
    std::shared_ptr<UsxTableRow> addRow(const common::String& style);
    const std::vector<std::shared_ptr<UsxTableRow>>& getRows() const noexcept { return mRows; }

private:
    std::vector<std::shared_ptr<UsxTableRow>> mRows;
};

} // namespace rizezivor
