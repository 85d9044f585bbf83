#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class NotificationCenterDelegate;
}

namespace app {

class SettingsHost;
class Setting;
class Settings;

/// The settings screen: one section per category of the publication's settings, in the
/// order of the store, and in the notifications section a warning row while a notification
/// setting is on and the desktop does not let the app notify. The sections are computed from
/// the store each time they are asked for, so a row shown always names the setting it draws
/// (the warning row shifts no tap onto another setting). Shown as the desktop's preferences
/// window; closing it lets the reading screen apply what changed. Main thread only.
class SettingsViewController : public CommonViewController {
public:
    enum class RowKind { Checkbox, List, Time, Other, Warning };
    struct Row {
        RowKind kind = RowKind::Other;
        common::String title;
        /// A checkbox's summary, a list's shown entry, a time's text, the warning's text.
        common::String summary;
        bool on = false;
        common::String key;
        /// The setting's place in the store; -1 for the warning row.
        int category = -1;
        int index = -1;
    };
    struct Section {
        common::String title;
        std::vector<Row> rows;
    };
    /// What a tap on a row leads to.
    enum class Tap { Nothing, Switched, OpenList, OpenTime, OpenNotificationSettings };

    SettingsViewController();
    ~SettingsViewController() override;

    /// The reading screen, whose settings-complete step runs when the screen closes.
    std::weak_ptr<SettingsHost> rizezivorView;
    /// The settings shown; the application context's when none is set.
    Settings* store = nullptr;
    /// Told after every change of what the sections show.
    std::function<void()> onChange;

    void viewDidLoad() override;

    std::vector<Section> sections() const;
    /// The text shown for a title or category name: an interface string id given back for want
    /// of an interface string ("Settings_Glossary_Words") shows as its words after the first
    /// ("Glossary Words"); any other text as it is.
    static common::String shownTitle(const common::String& text);
    /// The section of the notifications category: the category named as the interface names
    /// notifications; -1 when there is none (then no warning row is shown anywhere).
    int notificationSection() const;
    bool notificationWarningPresent() const { return mWarning && notificationSection() >= 0; }

    /// A tap on the row at the position of sections(); a position of no row does nothing.
    Tap select(int section, int row);
    /// The setting of a store position; null when there is none.
    std::shared_ptr<Setting> settingAt(int category, int index) const;

    /// Asks the desktop whether the app may notify; the answer arrives on the main queue and
    /// shows or hides the warning row.
    void checkNotificationStatus();
    /// How many of the desktop's answers have reached the screen.
    int statusAnswers() const { return mStatusAnswers; }
    /// The screen closes: the reading screen applies the settings once.
    void close();
    bool closed() const { return mClosed; }

    /// Shows the screen as a preferences window over the window of `parent` (a widget); once
    /// the window closes, close() runs. Nothing without a window to show it over.
    void presentWindow(void* parent);
    /// The window has closed: it is let go and the screen closes.
    void windowClosed();

private:
    const Settings& settings() const;
    void setWarning(bool present);
    bool notificationSettingOn() const;
    Row rowFor(const Setting& setting, int category, int index) const;

    bool mWarning = false;
    int mStatusAnswers = 0;
    bool mClosed = false;
    /// Answers that arrive after the screen has gone find this expired.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
    void* mWindow = nullptr;
};

}  // namespace app
