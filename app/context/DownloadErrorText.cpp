#include "context/DownloadErrorText.h"

namespace app {

common::String downloadErrorMessageAfterHeading(const common::String& message) {
    if (message.isNull() || message.isEmpty()) return message;
    const char16_t first = message[0];
    if (first == u' ' || first == u'\t' || first == u'\n' || first == u'\u00a0') return message;
    return u" " + message;
}

}  // namespace app
