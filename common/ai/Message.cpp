#include "common/ai/Message.h"

namespace common {

const String Message::ROLE_SYSTEM(u"system");
const String Message::ROLE_USER(u"user");
const String Message::ROLE_ASSISTANT(u"assistant");

} // namespace common
