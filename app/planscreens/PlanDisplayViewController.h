#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/HtmlContentView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Button;
}
namespace rizezivor {
class Plan;
class PlanDisplayWriter;
class PlanSetupType;
}  // namespace rizezivor

namespace app {

class RizezivorPageDelegate;

/// The screen of one reading plan: its details, its days with their readings and, once started,
/// its settings, on two or three tabs over an optional picture. Every page comes whole from the
/// plan page writer; the screen answers its link codes: it starts the plan through the setup
/// questions, continues at the next unread day, changes dates or reminders, stops the plan after
/// asking, shows another day, opens a reading in the reading screen, and marks a reading as read
/// when its check box is ticked. Values reach the page
/// only as arguments of its functions. Main thread only.
class PlanDisplayViewController : public CommonViewController {
public:
    enum class TabType { Info, Detail, Settings };
    /// A link code of a plan page.
    struct PlanCode {
        enum class Kind { Day, Reading, Check, Start, Continue, Reminders, Dates, Stop } kind;
        std::int32_t index = 0;
    };
    /// "D-" (a day), "R-" (a reading's row) or "C-" (its check box) and a whole decimal number
    /// within 32 bits, or one of the "PLAN-" words, after percent-decoding; none for anything else.
    static std::optional<PlanCode> parsePlanCode(const common::String& code);

    PlanDisplayViewController();
    ~PlanDisplayViewController() override;

    common::String planId{u""};
    /// The plan day shown first; below 1: the next uncompleted day.
    std::int32_t planDayIndex = -1;
    std::weak_ptr<RizezivorPageDelegate> rizezivorController;
    /// The calendar day shown on the days tab, from 1.
    std::int32_t calendarDayIndex = 1;
    std::shared_ptr<rizezivor::Plan> plan;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void* nativeContentWidget() override;

    void initPlanInfo();
    void setTabs();
    void setTitle();
    /// Writes the selected tab's page and loads it.
    void displayPlan();
    /// Opens the reading at the item index of the calendar day shown.
    void goToPlanItem(std::int32_t itemIndex);
    /// Ticks the check box of the reading at the item index of the calendar day shown: the
    /// reading counts as read (the plan completes with its last one) and the page shows it. A
    /// ticked box stays ticked; a write that fails is said on the screen.
    void checkPlanItem(std::int32_t itemIndex);
    void confirmStopPlan();
    void stopPlan();
    /// A link the reader tapped in the page.
    void linkActivated(const common::String& address);

    /// The tabs in segment order, and the selected one (none before the first setTabs with a plan).
    const std::vector<TabType>& tabs() const { return mTabs; }
    std::optional<std::size_t> selectedSegment() const { return mSelected; }
    /// The reader chose a segment: its page is shown.
    void selectSegment(std::size_t segment);
    /// Ctrl+PageDown / Ctrl+PageUp: the next or previous tab, wrapping.
    void stepTab(int step);
    /// The plan's picture as a file inside the assets folder; none when it has none or it would
    /// lead outside.
    common::String topImagePath() const;
    /// Called after the tabs or the picture changed.
    std::function<void()> onTabsChanged;
    /// Why the last change of the plan could not be stored; empty after success.
    const common::String& failureMessage() const { return mFailureMessage; }
    std::function<void()> onFailureChanged;
    const HtmlContentView& content() const { return mContent; }
    /// The widgets of the GTK part.
    struct Native;

private:
    void showDay(std::int32_t day);
    void openSetup(const rizezivor::PlanSetupType& type);
    void continuePlan();
    void setFailure(const common::String& message);
    std::shared_ptr<rizezivor::PlanDisplayWriter> getDisplayWriter() const;

    HtmlContentView mContent;
    std::vector<TabType> mTabs;
    std::optional<std::size_t> mSelected;
    common::String mFailureMessage{u""};
    std::shared_ptr<platform::Button> mBackButton;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
