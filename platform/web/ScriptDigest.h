#pragma once

#include "common/text/String.h"

#include <string>

namespace platform {

/// How a failing script appears in the log: its length and a hash, never its text, because
/// scripts carry the reader's notes and chats. The same script always gives the same line,
/// so repeated failures can be matched. Form: "length 123, hash 0123456789abcdef".
std::string scriptDigest(const common::String& script);

}  // namespace platform
