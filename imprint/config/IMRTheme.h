#pragma once

#include "platform/ui/Color.h"

#include <optional>

namespace imprint {

/// The colours of the editor's screens, panels and navigation bar; each may be absent.
class IMRTheme {
public:
    using Colour = std::optional<platform::Color>;

    /// Every colour absent.
    IMRTheme() = default;
    IMRTheme(platform::Color backgroundColor, platform::Color contrastColor, platform::Color accentColor,
             platform::Color tintColor, platform::Color highlightColor, platform::Color buttonBackgroundColor,
             platform::Color viewBackgroundColor, platform::Color textColor, platform::Color navTitleColor);

    static IMRTheme defaultTheme();
    static IMRTheme wackyTheme();

    const Colour& backgroundColor() const { return mBackground; }
    const Colour& contrastColor() const { return mContrast; }
    const Colour& accentColor() const { return mAccent; }
    const Colour& tintColor() const { return mTint; }
    const Colour& highlightColor() const { return mHighlight; }
    const Colour& buttonBackgroundColor() const { return mButtonBackground; }
    const Colour& viewBackgroundColor() const { return mViewBackground; }
    const Colour& textColor() const { return mText; }
    const Colour& navTitleColor() const { return mNavTitle; }
    /// The tint of the navigation bar's buttons: navTitleColor, or white when it is absent.
    platform::Color navigationTint() const;

    friend bool operator==(const IMRTheme&, const IMRTheme&) = default;

private:
    Colour mBackground, mContrast, mAccent, mTint, mHighlight, mButtonBackground, mViewBackground, mText, mNavTitle;
};

}  // namespace imprint
