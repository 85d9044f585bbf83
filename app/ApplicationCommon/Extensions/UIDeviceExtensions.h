#pragma once

#include "common/text/String.h"
#include "platform/ui/DeviceScreen.h"

#include <optional>

namespace app {

/// The family of phone screens the main screen belongs to, by its native height in pixels.
/// Compared and hashed by case, which is by raw value: each case has its own.
enum class ScreenType {
    iPhone4_4S,
    iPhones_5_5s_5c_SE,
    iPhones_6_6s_7_8,
    iPhones_6Plus_6sPlus_7Plus_8Plus,
    iPhoneX,
    unknown,
};

/// The raw value of the screen type ("iPhone X", "unknown", ...).
const common::String& rawValue(ScreenType type);
/// The screen type whose raw value is exactly the text; none for any other text.
std::optional<ScreenType> screenTypeFromRawValue(const common::String& text);
/// The screen type of a native screen height: 960, 1136, 1334, 1920 or 2208, 2436; else unknown.
ScreenType screenTypeForNativeHeight(double height);

/// Whether the device is a phone (never on a tablet or a computer).
bool iPhone(const platform::DeviceScreen& device = platform::DeviceScreen::current());
/// Whether the main screen is 2436 pixels high.
bool iPhoneX(const platform::DeviceScreen& device = platform::DeviceScreen::current());
/// The screen type of the main screen; the same in portrait and in landscape.
ScreenType screenType(const platform::DeviceScreen& device = platform::DeviceScreen::current());

}  // namespace app
