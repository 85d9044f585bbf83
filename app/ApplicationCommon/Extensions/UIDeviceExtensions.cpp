#include "ApplicationCommon/Extensions/UIDeviceExtensions.h"

#include <array>
#include <utility>

namespace app {

namespace {

const std::array<std::pair<ScreenType, common::String>, 6>& screenTypeTable() {
    static const std::array<std::pair<ScreenType, common::String>, 6> table{{
        {ScreenType::iPhone4_4S, u"iPhone 4 or iPhone 4S"},
        {ScreenType::iPhones_5_5s_5c_SE, u"iPhone 5, iPhone 5s, iPhone 5c or iPhone SE"},
        {ScreenType::iPhones_6_6s_7_8, u"iPhone 6, iPhone 6S, iPhone 7 or iPhone 8"},
        {ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus, u"iPhone 6 Plus, iPhone 6S Plus, iPhone 7 Plus or iPhone 8 Plus"},
        {ScreenType::iPhoneX, u"iPhone X"},
        {ScreenType::unknown, u"unknown"},
    }};
    return table;
}

}  // namespace

const common::String& rawValue(ScreenType type) {
    for (const auto& [entry, text] : screenTypeTable()) {
        if (entry == type) return text;
    }
    return screenTypeTable().back().second;
}

std::optional<ScreenType> screenTypeFromRawValue(const common::String& text) {
    for (const auto& [entry, raw] : screenTypeTable()) {
        if (raw == text) return entry;
    }
    return std::nullopt;
}

ScreenType screenTypeForNativeHeight(double height) {
    // Exact pixel heights, compared in this order.
    static const std::array<std::pair<double, ScreenType>, 6> heights{{
        {960, ScreenType::iPhone4_4S},
        {1136, ScreenType::iPhones_5_5s_5c_SE},
        {1334, ScreenType::iPhones_6_6s_7_8},
        {1920, ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus},
        {2208, ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus},
        {2436, ScreenType::iPhoneX},
    }};
    for (const auto& [pixels, type] : heights) {
        if (height == pixels) return type;
    }
    return ScreenType::unknown;
}

bool iPhone(const platform::DeviceScreen& device) {
    return device.userInterfaceIdiom() == platform::UserInterfaceIdiom::Phone;
}

bool iPhoneX(const platform::DeviceScreen& device) { return device.mainScreenNativeBounds().height == 2436; }

ScreenType screenType(const platform::DeviceScreen& device) {
    return screenTypeForNativeHeight(device.mainScreenNativeBounds().height);
}

}  // namespace app
