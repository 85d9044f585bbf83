#pragma once

#include "common/text/String.h"

namespace common {

/// A colour theme that a publication offers ("Normal", "Sepia", "Dark", ...).
class ColorTheme {
public:
    explicit ColorTheme(const String& name) : mName(name) {}

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }
    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }

    /// The theme taken when a publication enables none; "Normal" until set. A process-wide value:
    /// set it, if at all, before pages are written from other threads.
    static String getDefaultColorTheme();
    static void setDefaultColorTheme(const String& name);

private:
    String mName;
    bool mEnabled = true;
    bool mDefault = false;
};

} // namespace common
