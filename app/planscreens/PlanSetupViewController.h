#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "common/features/Features.h"
#include "screenkit/HtmlContentView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Button;
class NotificationCenterDelegate;
}  // namespace platform
namespace rizezivor {
class Plan;
class PlanDisplayWriter;
class PlanSetupQuestion;
class PlanSetupQuestions;
}  // namespace rizezivor

namespace app {

/// The screen that asks a plan's setup questions, one page each, and ends on a completion page.
/// The plan page rebuilt the questions just before; the screen, the date and the time screens
/// all work on the plan's own question objects. Radio and checkbox taps mark answers at once;
/// after the last shown question the answers become the plan's features, and the completion
/// page's continue button starts the plan (or stores the changed setup of a started one), then
/// asks for permission to remind. A setup left before that changes nothing: the plan's features
/// are put back as they were when the screen opened. Main thread only.
class PlanSetupViewController : public CommonViewController {
public:
    /// A link code of a setup page.
    struct SetupCode {
        enum class Kind { Checkbox, Radio, Date, Time, Next, Continue } kind;
        std::int32_t index = 0;
    };
    /// "C-" or "R-" and a whole decimal number within 32 bits (percent-decoded first, prefix in
    /// capitals), or "PLAN-date", "PLAN-time", "PLAN-next", "PLAN-continue" in any letter case;
    /// none for anything else.
    static std::optional<SetupCode> parseSetupCode(const common::String& code);

    PlanSetupViewController();
    ~PlanSetupViewController() override;

    common::String planId{u""};
    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<rizezivor::PlanDisplayWriter> displayWriter;
    /// The plan's question list (owned by the plan); none without a plan.
    rizezivor::PlanSetupQuestions* setupQuestions = nullptr;
    /// Which reminder time the time screen asks: 2 for the second of two daily reminders, else 1.
    std::int32_t timeQuestionIndex = 1;
    /// The centre asked for the permission status; none: the process's centre.
    platform::NotificationCenterDelegate* systemNotificationCenter = nullptr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void* nativeContentWidget() override;

    void initPlanInfo();
    void initQuestions();
    void setTitle();
    /// Writes the current question's page, or the completion page after the last one.
    void loadHtml();
    std::shared_ptr<rizezivor::PlanSetupQuestion> getCurrentQuestion() const;
    /// Moves to the next shown question and returns it; none after the last.
    std::shared_ptr<rizezivor::PlanSetupQuestion> moveToNextQuestion();
    /// A link the reader tapped in the page.
    void linkActivated(const common::String& address);
    /// Starts the plan or stores its setup, then the permission step.
    void startPlanAfterSetup();
    void notificationRegister();
    void notificationSetupSuccessful(bool granted);

    /// True once the setup was stored (the continue button); leaving then keeps it.
    bool stored() const { return mStored; }
    /// Why the last store did not work; empty after success.
    const common::String& failureMessage() const { return mFailureMessage; }
    std::function<void()> onFailureChanged;
    const HtmlContentView& content() const { return mContent; }

private:
    void nextPressed();
    void toggleCheckbox(std::int32_t index);
    void selectRadio(std::int32_t index);
    void openDateOrTime(bool date);
    void offerForwardToSettings();
    /// Opens the desktop's notification settings half a second later and goes back to the plan
    /// page at once.
    void gotoSettingsAndReturn();
    void returnToPlan();
    void setFailure(const common::String& message);

    HtmlContentView mContent;
    /// The plan's features when the screen opened: put back when the setup is left unstored.
    std::optional<common::Features> mFeaturesBefore;
    bool mStored = false;
    common::String mFailureMessage{u""};
    std::shared_ptr<platform::Button> mBackButton;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
