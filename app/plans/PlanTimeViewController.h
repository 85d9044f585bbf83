#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "common/dates/TimeOfDay.h"

#include <cstdint>
#include <memory>

namespace platform {
struct BarButtonItem;
class Button;
}  // namespace platform
namespace rizezivor {
class Plan;
class PlanSetupQuestion;
}  // namespace rizezivor

namespace app {

/// The screen that answers a plan's reminder-time question with an hour and a minute: with one
/// daily reminder it answers "Plans_Setup_Question_Reminder_Time"; with two ("Yes_2" chosen),
/// index 1 answers "..._Time_1" and index 2 "..._Time_2". It shows the answer's time (07:30
/// when there is none), and OK writes "HH:mm" (24-hour, ASCII digits) and goes back. Back
/// writes nothing. Main thread only.
class PlanTimeViewController : public CommonViewController {
public:
    /// The time as "HH:mm", hour and minute held within 0-23 and 0-59.
    static common::String formatTime(std::int32_t hour, std::int32_t minute);

    PlanTimeViewController();

    common::String planId{u""};
    /// 2 asks the second of two daily reminder times; any other value the first or only one.
    std::int32_t timeIndex = 1;
    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<rizezivor::PlanSetupQuestion> timeQuestion;

    void viewDidLoad() override;
    void initPlanInfo();
    void initPlanSetupQuestion();
    /// The time the hour and minute show first.
    common::TimeOfDay initialTime() const;
    /// Writes the picked time into the question's answer and goes back.
    void okButtonPressed(std::int32_t hour, std::int32_t minute);
    void* nativeContentWidget() override;

private:
    std::shared_ptr<platform::BarButtonItem> mOkItem;
    std::shared_ptr<platform::Button> mBackButton;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
