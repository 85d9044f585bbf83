#pragma once

#include "common/android/AndroidMinSDK.h"
#include "common/lang/ObjectList.h"

#include <cstdint>
#include <memory>

namespace common {

/// The minimum API levels that an app's features need, each with its reason, in the order added.
class AndroidMinSDKs : public ObjectList<AndroidMinSDK> {
public:
    using ObjectList<AndroidMinSDK>::add;

    void add(std::int32_t api, const String& functionality);
    /// The entry with the highest level, the earliest among equals; null for an empty list.
    std::shared_ptr<AndroidMinSDK> getMaxSDK() const;
};

} // namespace common
