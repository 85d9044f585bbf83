#pragma once

#include "common/io/FileUtilsCommon.h"

namespace ios {

/// The platform file utilities: those of the common library plus path joiners.
class FileUtilsIOS : public common::FileUtilsCommon {
public:
    FileUtilsIOS() = default;

    /// a + b when a ends with "/", else a + "/" + b. The first part must not be null.
    static common::String fileSep(const common::String& a, const common::String& b);
    /// a + b + "/" + c when a ends with "/", else a + "/" + b + "/" + c; only the first
    /// part is tested for a trailing "/". The first part must not be null.
    static common::String fileSep(const common::String& a, const common::String& b, const common::String& c);
};

} // namespace ios
