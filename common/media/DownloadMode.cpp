#include "common/media/DownloadMode.h"

namespace common {

std::optional<DownloadMode> DownloadMode::fromString(const String& text) {
    if (text == u"true") return AUTOMATIC;
    if (text == u"false") return ALWAYS_PROMPT;
    return TextEnum<DownloadMode>::fromString(text);
}

} // namespace common
