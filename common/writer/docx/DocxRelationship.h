#pragma once

#include "common/parser/xlsx/XlsxRelationship.h"

namespace common {

/// One relationship of a package part: its id ("rId3"), type URI and target path relative to
/// the source part. Both office package formats share the one relationship record.
using DocxRelationship = XlsxRelationship;

} // namespace common
