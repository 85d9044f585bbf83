#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
struct BarButtonItem;
class Button;
}  // namespace platform
namespace rizezivor {
class Plan;
class PlanSetupQuestion;
}  // namespace rizezivor

namespace app {

/// A day of the Gregorian calendar, as the calendar widget shows and takes it.
struct CalendarDay {
    std::int32_t year = 2000;
    /// 1 to 12.
    std::int32_t month = 1;
    std::int32_t day = 1;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

/// The screen that answers a plan's start-date question with a calendar: it finds the plan and
/// its question "Plans_Setup_Question_Start_Date_Specify" by itself, shows the answer's date
/// (today when there is none or it does not read), and OK writes the picked day into the
/// answer as "yyyy-MM-dd" in ASCII digits of the Gregorian calendar, whatever the device's
/// locale, and goes back. Back writes nothing. Main thread only.
class PlanDateViewController : public CommonViewController {
public:
    /// The day of a "yyyy-MM-dd" text in ASCII digits naming a real day; none otherwise.
    static std::optional<CalendarDay> parseDay(const common::String& text);
    /// The day as "yyyy-MM-dd" in ASCII digits.
    static common::String formatDay(const CalendarDay& day);
    /// Today in the device's time zone.
    static CalendarDay today();

    PlanDateViewController();

    common::String planId{u""};
    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<rizezivor::PlanSetupQuestion> dateQuestion;

    void viewDidLoad() override;
    void initPlanInfo();
    void initPlanSetupQuestion();
    /// The day the calendar shows first.
    CalendarDay initialDay() const;
    /// Writes the picked day into the question's answer and goes back.
    void okButtonPressed(const CalendarDay& picked);
    void* nativeContentWidget() override;

private:
    std::shared_ptr<platform::BarButtonItem> mOkItem;
    std::shared_ptr<platform::Button> mBackButton;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
