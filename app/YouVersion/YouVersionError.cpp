#include "YouVersionError.h"

#include "ApplicationCommon/HttpStatusText.h"

#include <string>

namespace app {

using common::String;

YouVersionError::YouVersionError(long code, String description)
    : std::runtime_error(description.toUtf8()), mCode(code), mDescription(std::move(description)) {}

YouVersionError YouVersionError::fromStatus(long status, const std::optional<String>& message, const String& refusal) {
    String digits = String::fromAscii(std::to_string(status));
    if (status >= 400 && status <= 499) {
        if (message && !message->isNull()) return YouVersionError(status, *message);
        // The sentence a reader is shown: what happened, and the status in words.
        const String sentence = refusal.isNull() || refusal.indexOf(u"%status") < 0
                                    ? String(u"The Bible platform refused the request (%status).")
                                    : refusal;
        return YouVersionError(status, sentence.replace(u"%status", HttpStatusText::of(status).view()));
    }
    if (status >= 500 && status <= 599) return YouVersionError(status, String(u"Server error with status code ") + digits);
    return YouVersionError(status, String(u"Unexpected response with status code ") + digits);
}

}  // namespace app
