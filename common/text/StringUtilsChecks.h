#pragma once

#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <string>

namespace common {

/// The argument checks shared by the sources of StringUtils.
class StringUtilsChecks {
public:
    /// For the functions documented "null not allowed": a NullPointerException that names the
    /// function when the text is null.
    static void requireText(const String& text, const char* function) {
        if (text.isNull()) throw NullPointerException(std::string("StringUtils::") + function + ": text is null");
    }
};

} // namespace common
