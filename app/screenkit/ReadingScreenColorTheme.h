#pragma once

#include "screenkit/ReadingScreenColorThemeHost.h"

#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/SystemAppearance.h"

#include <chrono>
#include <memory>
#include <optional>

namespace app {

class DefaultsWrapper;
class ReadingScreenViews;
class Vedodurod;

/// The reading screen's colour theme. The theme in use is the configuration's current one;
/// this class chooses it (following the system's light or dark appearance when the
/// publication offers "Dark"), recolours the screen's views in a fixed order and posts
/// "RizezivorColorThemeChanged" for everything else. The reader's pick made while the system
/// is dark is stored under "DarkModeColorThemeOverrideKey" until the system leaves dark.
/// Main thread only.
class ReadingScreenColorTheme {
public:
    static inline const common::String kColorThemeChangedNotification{u"RizezivorColorThemeChanged"};
    /// How long an appearance change waits before the theme follows it.
    static constexpr std::chrono::milliseconds kAppearanceChangeDelay{200};

    ReadingScreenColorTheme(Vedodurod& context, ReadingScreenViews& views, ReadingScreenColorThemeHost& host,
                            DefaultsWrapper& defaults,
                            platform::SystemAppearance& appearance = platform::SystemAppearance::current());
    ~ReadingScreenColorTheme();
    ReadingScreenColorTheme(const ReadingScreenColorTheme&) = delete;
    ReadingScreenColorTheme& operator=(const ReadingScreenColorTheme&) = delete;

    /// The stored override; none when the reader made no pick in dark appearance.
    std::optional<common::String> darkModeColorThemeOverride() const;
    void setDarkModeColorThemeOverride(const std::optional<common::String>& theme);
    const std::optional<platform::InterfaceStyle>& lastInterfaceStyle() const { return mLastInterfaceStyle; }

    /// The reader picked a theme in the text-size and theme panel.
    void overrideLightDarkModeAutoColorTheme(const common::String& theme);
    void loadColorTheme(const common::String& theme);
    /// With the flag (start-up) the light appearance keeps the configured theme; it also
    /// records the appearance, so that the first change after start-up is followed.
    void updateColorThemeRespectingDarkMode(bool useConfigDefault = false);
    common::String getDefaultTheme() const;
    /// The appearance changed from `previous`: the theme follows after a short delay.
    void traitCollectionDidChange(std::optional<platform::InterfaceStyle> previous);
    void setButtonColors();

    /// Calls traitCollectionDidChange on every change of the system appearance until this
    /// object goes away.
    void startObservingAppearance();

private:
    bool systemIsDark() const { return mAppearance.isDark(); }
    void appearanceChangeSettled();

    Vedodurod& mContext;
    ReadingScreenViews& mViews;
    ReadingScreenColorThemeHost& mHost;
    DefaultsWrapper& mDefaults;
    platform::SystemAppearance& mAppearance;
    std::optional<platform::InterfaceStyle> mLastInterfaceStyle;
    std::optional<platform::SystemAppearance::Token> mObserver;
    /// Delayed steps hold this weakly, so a step due after the screen has gone does nothing.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace app
