/*
 * Draws a random UUID through libuuid and returns it as text.
 */
#include "platform/core/RandomUuid.h"

#include <uuid/uuid.h>

namespace platform {

common::String randomUuidString() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    // 36 characters and the terminating zero.
    char text[37];
    uuid_unparse_upper(uuid, text);
    return common::String::fromAscii(text);
}

}  // namespace platform
