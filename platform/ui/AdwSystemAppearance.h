#pragma once

#include "platform/ui/SystemAppearance.h"

namespace platform {

/// The desktop's appearance as libadwaita's style manager reports it: dark when the manager's
/// "dark" property is set (the desktop portal's colour-scheme preference, or the app's own
/// forced scheme). Needs a display: make it after the GTK application has started. Without a
/// display it answers Light and never changes.
class AdwSystemAppearance : public SystemAppearance {
public:
    AdwSystemAppearance();
    ~AdwSystemAppearance() override;
    AdwSystemAppearance(const AdwSystemAppearance&) = delete;
    AdwSystemAppearance& operator=(const AdwSystemAppearance&) = delete;

    InterfaceStyle interfaceStyle() const override;

private:
    static void darkChanged(void* manager, void* property, void* self);

    void* mManager = nullptr;
    unsigned long mHandler = 0;
    InterfaceStyle mLast = InterfaceStyle::Light;
};

}  // namespace platform
