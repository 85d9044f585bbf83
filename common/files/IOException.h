#pragma once

#include "common/lang/Exceptions.h"

namespace common {

/// A file or stream could not be read or written. File visitors raise it from visitFile so
/// that the visited item hands the failure to visitFileFailed.
class IOException : public Exception {
public:
    using Exception::Exception;
};

} // namespace common
