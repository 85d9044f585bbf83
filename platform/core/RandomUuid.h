#pragma once

#include "common/text/String.h"

namespace platform {

/// A new random (version 4) UUID in its 36-character text form: 32 upper-case hexadecimal
/// digits in groups of 8, 4, 4, 4 and 12 joined by hyphens. From the system's random source
/// (libuuid), so ids made on different devices do not collide.
common::String randomUuidString();

}  // namespace platform
