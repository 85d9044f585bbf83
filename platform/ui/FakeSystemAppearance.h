#pragma once

#include "platform/ui/SystemAppearance.h"

namespace platform {

/// An appearance the test sets; a change of value notifies the observers at once.
class FakeSystemAppearance : public SystemAppearance {
public:
    explicit FakeSystemAppearance(InterfaceStyle style = InterfaceStyle::Light) : mStyle(style) {}

    InterfaceStyle interfaceStyle() const override { return mStyle; }

    void setInterfaceStyle(InterfaceStyle style) {
        if (style == mStyle) return;
        const InterfaceStyle previous = mStyle;
        mStyle = style;
        notifyChanged(previous);
    }

private:
    InterfaceStyle mStyle;
};

}  // namespace platform
