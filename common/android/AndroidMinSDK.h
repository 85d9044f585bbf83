#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// A minimum Android API level and the functionality that needs it.
class AndroidMinSDK {
public:
    AndroidMinSDK() = default;

    std::int32_t getApi() const { return mApi; }
    void setApi(std::int32_t api) { mApi = api; }
    const String& getFunctionality() const { return mFunctionality; }
    void setFunctionality(const String& functionality) { mFunctionality = functionality; }

private:
    std::int32_t mApi = 0;
    String mFunctionality;
};

} // namespace common
