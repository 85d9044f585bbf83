// Feeds arbitrary bytes, read as UTF-8, to the digest's readers of its period text (from a
// downloaded definition) and of its stored period start. Nothing may fail; a period is at least
// one minute; a start that is read formats back to the same text.
#include "analytics/S3DigestEventManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto period = app::S3DigestEventManager::parsePeriod(text); period && *period < 1) std::abort();
    if (auto start = app::S3DigestEventManager::parseDate(text)) {
        const common::String written = start->getFormattedDate(app::S3DigestEventManager::DATE_FORMAT_STRING);
        auto back = app::S3DigestEventManager::parseDate(written);
        if (!back || !(*back == *start)) std::abort();
    }
    return 0;
}
