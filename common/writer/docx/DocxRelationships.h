#pragma once

#include "common/parser/xlsx/XlsxRelationships.h"
#include "common/writer/docx/DocxRelationship.h"

namespace common {

/// The relationships of a package part in the order added. Both office package formats read
/// relationships by the same rules, so this list is the workbook reader's: add (id, type,
/// target) appends and returns a new relationship, getFromId gives the first whose id equals
/// the given one ignoring case (null for none or a null id), getTargetFromId its target or null.
class DocxRelationships : public XlsxRelationships {};

} // namespace common
