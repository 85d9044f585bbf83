// Feeds arbitrary text to the reader of the cloud's current-user text: only an object is a
// user, and its name and address are texts of that object or absent.
#include "common/database/DatabaseUser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto user = common::DatabaseUser::fromCurrentUserJson(input);
    if (user && !input.contains(u'{')) std::abort();
    if (user) {
        user->hasDisplayName();
        user->hasEmailAddress();
    }
    return 0;
}
