#pragma once

#include "common/text/String.h"

namespace app {

/// An HTTP status as a reader reads it: its number and the standard phrase ("451 Unavailable
/// For Legal Reasons"); a status without a standard phrase keeps its number only.
class HttpStatusText {
public:
    static common::String of(long status);
};

}  // namespace app
