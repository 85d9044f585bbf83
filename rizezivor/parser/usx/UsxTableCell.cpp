/*
 * Starts a cell with an empty, non-null text that setText later replaces.
 */
#include "rizezivor/parser/usx/UsxTableCell.h"

namespace rizezivor {

UsxTableCell::UsxTableCell(common::String style, common::String align)
    : mStyle(std::move(style)), mAlign(std::move(align)), mText(u"") {}

} // namespace rizezivor
