#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <vector>

namespace rizezivor::burrito {

/// The empty text for null, else the text: the bundle records never hold null.
inline common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

/// Appends the code when it is not blank and the list holds no equal text (exact comparison).
inline void addUniqueCode(std::vector<common::String>& codes, const common::String& code) {
    if (common::StringUtils::isBlank(code)) return;
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) return;
    codes.push_back(code);
}

} // namespace rizezivor::burrito
