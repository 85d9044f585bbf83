#pragma once

#include "common/text/String.h"

namespace app {

/// What the settings screens ask of the reading screen that opened them: to apply the settings
/// once the settings window closes, to load a colour theme picked in the text appearance panel,
/// to show its pages in a newly picked font, and whether its contents screen is shown.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    /// The settings window closed ("SettingsComplete").
    virtual void settingsComplete() = 0;
    /// The reader picked a colour theme.
    virtual void overrideLightDarkModeAutoColorTheme(const common::String& theme) = 0;
    /// The reader picked a font ("fontChangeComplete").
    virtual void fontChangeComplete() = 0;
    virtual bool isDisplayingContents() const = 0;
};

}  // namespace app
