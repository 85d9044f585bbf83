/*
 * Builds entries and picks the one with the highest level in a single pass over the list.
 */
#include "common/android/AndroidMinSDKs.h"

namespace common {

void AndroidMinSDKs::add(std::int32_t api, const String& functionality) {
    auto entry = std::make_shared<AndroidMinSDK>();
    entry->setApi(api);
    entry->setFunctionality(functionality);
    add(std::move(entry));
}

std::shared_ptr<AndroidMinSDK> AndroidMinSDKs::getMaxSDK() const {
    std::shared_ptr<AndroidMinSDK> best;
    for (const auto& entry : mItems) {
        // Strictly greater keeps the earlier entry: of levels 21, 26, 26 the second is returned.
        if (!best || entry->getApi() > best->getApi()) best = entry;
    }
    return best;
}

} // namespace common
