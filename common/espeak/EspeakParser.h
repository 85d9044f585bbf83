#pragma once

#include "common/espeak/EspeakVoice.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// Reads the voice that the lines of one voice file describe.
class EspeakParser {
public:
    EspeakParser() = default;

    /// The voice named by the file's last "name" line, its code the file's name without folder
    /// and extension; null when no line gives a name that is not blank. The path only gives
    /// the code; nothing is read from it.
    std::shared_ptr<EspeakVoice> readVoiceFromLines(const String& path, const StringList& lines) const;
};

} // namespace common
