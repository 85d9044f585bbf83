#pragma once

namespace platform {

/// The kind of device the app runs on, with the phone platform's raw values.
enum class UserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1, TV = 2, CarPlay = 3, Mac = 5 };

/// The device and its main screen: the interface idiom and the screen's native bounds, the
/// physical screen in pixels in its upright orientation (its height does not change when the
/// device turns). Main thread only.
class DeviceScreen {
public:
    struct NativeBounds {
        double width = 0;
        double height = 0;
    };

    virtual ~DeviceScreen() = default;

    /// The process's device; the desktop's (GdkDeviceScreen) until another is installed.
    static DeviceScreen& current();
    /// Installs the device (the caller keeps it alive); nullptr puts the desktop's back.
    static void setCurrent(DeviceScreen* device);

    virtual UserInterfaceIdiom userInterfaceIdiom() const = 0;
    virtual NativeBounds mainScreenNativeBounds() const = 0;
};

/// The desktop: the Mac idiom's counterpart (a computer, neither phone nor tablet), and the
/// primary monitor's size in device pixels, its longer side as the height; none (0 by 0)
/// without a display.
class GdkDeviceScreen : public DeviceScreen {
public:
    UserInterfaceIdiom userInterfaceIdiom() const override { return UserInterfaceIdiom::Mac; }
    NativeBounds mainScreenNativeBounds() const override;
};

/// A device whose idiom and screen the test sets.
class FakeDeviceScreen : public DeviceScreen {
public:
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    NativeBounds bounds;
    UserInterfaceIdiom userInterfaceIdiom() const override { return idiom; }
    NativeBounds mainScreenNativeBounds() const override { return bounds; }
};

}  // namespace platform
