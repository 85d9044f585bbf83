#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>
#include <optional>

namespace app {

class Setting;

/// The time-of-day screen of one "time" setting: an hour and a minute set to the stored time,
/// and OK, which stores the picked time as 24-hour "HH:mm" text. Leaving without OK stores
/// nothing. Main thread only.
class SettingTimeDetailViewController : public CommonViewController {
public:
    struct TimeOfDay {
        int hour = 0;
        int minute = 0;
        friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
    };
    /// Where a stored text that gives no time of day opens.
    static constexpr TimeOfDay FallbackTime{8, 0};

    explicit SettingTimeDetailViewController(std::shared_ptr<Setting> setting = nullptr);

    /// Reads stored text leniently: an hour and a minute of one or two ASCII digits before and
    /// after the first colon, anything after a second colon ignored ("7:5" is 07:05, "07:30:00"
    /// is 07:30); nothing for any other text or a time outside 00:00 to 23:59.
    static std::optional<TimeOfDay> parseTime(const common::String& text);
    /// "HH:mm" on the 24-hour clock in ASCII digits, whatever the locale; the hour and minute
    /// are brought into range first.
    static common::String formatTime(const TimeOfDay& time);

    const std::shared_ptr<Setting>& setting() const { return mSetting; }
    /// The time shown: the stored one, or FallbackTime when it cannot be read.
    TimeOfDay shownTime() const { return mShown; }
    void setShownTime(const TimeOfDay& time) { mShown = time; }
    /// Stores the shown time in the setting.
    void doneButtonPressed();

private:
    std::shared_ptr<Setting> mSetting;
    TimeOfDay mShown = FallbackTime;
};

}  // namespace app
