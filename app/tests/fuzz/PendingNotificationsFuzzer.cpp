// Feeds arbitrary bytes to the reader of the pending-notification store (a file the app reads
// back at every start). Nothing may fail; a store that reads writes back to text that reads to
// the same requests.
#include "platform/ui/ScheduledNotifications.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto requests = platform::ScheduledNotifications::decode(text);
    if (!requests) return 0;
    auto again = platform::ScheduledNotifications::decode(platform::ScheduledNotifications::encode(*requests));
    if (!again || *again != *requests) std::abort();
    for (std::size_t i = 0; i < requests->size(); ++i) {
        const auto& a = (*requests)[i].notification;
        const auto& b = (*again)[i].notification;
        if (a.category != b.category || a.title != b.title || a.body != b.body) std::abort();
    }
    return 0;
}
