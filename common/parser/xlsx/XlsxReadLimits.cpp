/*
 * Keeps one running count for every handler that shares the object.
 */
#include "common/parser/xlsx/XlsxReadLimits.h"

#include "common/text/Exceptions.h"

#include <string>

namespace common {

void XlsxReadLimits::countItem(std::string_view kind) {
    // The count rises before the test: with a maximum of 3, the third item passes and the fourth
    // throws.
    if (++mItemCount <= mMaxItemCount) return;
    throw Exception("The workbook holds more than " + std::to_string(mMaxItemCount) +
                    " cells, shared strings, sheets and relationships; reading stopped at a " + std::string(kind));
}

} // namespace common
