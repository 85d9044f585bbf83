#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// Static helpers of the XLSX reader: column letters and package part names.
class XlsxUtils {
public:
    XlsxUtils() = default;

    /// The 1-based column number of column letters ("A" 1, "Z" 26, "AA" 27). The letters are
    /// upper-cased first; characters other than A to Z are skipped. 0 for null, for text without
    /// letters and for a column beyond the 32-bit range.
    static int32_t columnLettersToIndex(const String& letters);
    /// The entry name of a package path: backslashes become "/", empty pieces and "." go, ".."
    /// removes the piece before it; the pieces left are joined with "/". Null when a ".." would
    /// climb above the package root, so that no name read from a workbook can point outside it.
    static String normaliseZipPath(const String& path);
};

} // namespace common
