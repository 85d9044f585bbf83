// Feeds arbitrary bytes as the answers the cloud client reads (accounts answers, the database's
// ranged read) and runs every reader on them: nothing may crash, and what reads must write
// back to a text that reads to the same value.
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/RangeOrder.h"
#include "cloudbridge/json/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    cloudbridge::IdentityClient::readAnswer(cloudbridge::HttpResponse{200, text, {}}, nullptr);
    cloudbridge::IdentityClient::readError(cloudbridge::HttpResponse{400, text, {}});
    if (auto value = cloudbridge::JsonDocument::read(text)) {
        cloudbridge::RangeOrder::records(*value, u"verse", u"10", u"20");
        auto again = cloudbridge::JsonDocument::read(cloudbridge::JsonDocument::write(*value));
        if (!again || !(*again == *value)) std::abort();
    }
    return 0;
}
