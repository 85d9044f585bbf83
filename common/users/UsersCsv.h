#pragma once

#include "common/text/String.h"

namespace common {

/// Cells of the users' CSV lines, per RFC 4180: a cell holding a comma, a double quote or a
/// line break is enclosed in double quotes with its quotes doubled. A cell that a spreadsheet
/// would take for a formula (it starts with "=", "+", "-", "@", a tab or a carriage return)
/// gets a leading apostrophe first, so values entered by readers stay text.
class UsersCsv {
public:
    static void appendCell(String& line, const String& value);
    static String cell(const String& value);
    static bool needsFormulaGuard(const String& value);
};

} // namespace common
