#include "assistant/AIError.h"

#include "common/lang/Log.h"

namespace app {

common::String AIError::message() const {
    if (!description.isNull()) return description;
    return domain + u" " + common::String::number(code);
}

const char16_t* const AIError::UnreachableDescription =
    u"The connection to the assistant failed. Check the internet connection and try again.";

AIError AIError::unreachable(const common::String& domain, const std::string& transportText) {
    KAV_LOG_WARNING("the assistant's service was not reached: " + transportText);
    return AIError{domain, -1, common::String(UnreachableDescription)};
}

} // namespace app
