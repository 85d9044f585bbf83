#pragma once

#include "common/text/String.h"

namespace platform {

/// Whether a web view may load the address as a page: an absolute "https" address with a host,
/// or a plain "http" one whose host is this computer (127.0.0.1, ::1 or localhost). Scheme and
/// host are compared without regard to case.
bool isLoadableWebAddress(const common::String& address);

}  // namespace platform
