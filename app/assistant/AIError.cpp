#include "assistant/AIError.h"

namespace app {

common::String AIError::message() const {
    if (!description.isNull()) return description;
    return domain + u" " + common::String::number(code);
}

} // namespace app
