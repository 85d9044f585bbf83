/*
 * Checks how a device's native screen height and idiom become a screen type, a phone or
 * not-a-phone answer and a text name. Two tests load sizes and idioms into a fake device and ask
 * the helpers about it, so no real display takes part. The last goes from type to text and back,
 * which keeps the two conversions in step.
 */
#include "ApplicationCommon/Extensions/UIDeviceExtensions.h"

#include "platform/ui/DeviceScreen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using app::ScreenType;
using platform::FakeDeviceScreen;
using platform::UserInterfaceIdiom;

TEST(UIDeviceExtensionsTest, TheScreenTypeFollowsTheMainScreensNativeHeight) {
    struct Case {
        double height;
        ScreenType type;
        bool iPhoneX;
    };
    // Heights match exactly: 1920 and 2208 share one type, while 1920.5 falls through to unknown.
    const Case cases[] = {
        {960, ScreenType::iPhone4_4S, false},
        {1136, ScreenType::iPhones_5_5s_5c_SE, false},
        {1334, ScreenType::iPhones_6_6s_7_8, false},
        {1920, ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus, false},
        {2208, ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus, false},
        {2436, ScreenType::iPhoneX, true},
        {2532, ScreenType::unknown, false},
        {2732, ScreenType::unknown, false},
        {1920.5, ScreenType::unknown, false},
        {0, ScreenType::unknown, false},
    };
    FakeDeviceScreen device;
    for (const Case& c : cases) {
        // The width stays at 1000, so the height alone can change the answer.
        device.bounds = {1000, c.height};
        EXPECT_EQ(app::screenType(device), c.type) << c.height;
        EXPECT_EQ(app::iPhoneX(device), c.iPhoneX) << c.height;
    }
}

TEST(UIDeviceExtensionsTest, OnlyAPhoneIsAPhoneWhateverItsScreen) {
    FakeDeviceScreen device;
    // The idiom keeps its default for the first check; afterwards only the idiom changes, so an
    // iPhone X height cannot make a tablet count as a phone.
    device.bounds = {1125, 2436};
    EXPECT_TRUE(app::iPhone(device));
    for (auto idiom : {UserInterfaceIdiom::Pad, UserInterfaceIdiom::Mac, UserInterfaceIdiom::Unspecified}) {
        device.idiom = idiom;
        EXPECT_FALSE(app::iPhone(device)) << static_cast<int>(idiom);
    }
    EXPECT_FALSE(app::iPhone()) << "the desktop is no phone";
}

TEST(UIDeviceExtensionsTest, RawValuesNameEachTypeExactly) {
    std::set<std::u16string> seen;
    for (auto type : {ScreenType::iPhone4_4S, ScreenType::iPhones_5_5s_5c_SE, ScreenType::iPhones_6_6s_7_8,
                      ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus, ScreenType::iPhoneX, ScreenType::unknown}) {
        const common::String& raw = app::rawValue(type);
        EXPECT_EQ(app::screenTypeFromRawValue(raw), type) << raw.toUtf8();
        EXPECT_TRUE(seen.insert(raw.str()).second) << "each raw value once";
    }
    EXPECT_EQ(app::rawValue(ScreenType::iPhoneX), u"iPhone X");
    // Near misses: wrong case, empty, a trailing space and a bare prefix.
    for (const char16_t* text : {u"iphone x", u"", u"iPhone X ", u"iPhone"}) {
        EXPECT_FALSE(app::screenTypeFromRawValue(text)) << common::String(text).toUtf8();
    }
}

}  // namespace
