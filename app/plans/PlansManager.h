#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanState.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {
class Plan;
class PlanDay;
class PlanInfo;
class PlanItem;
class Plans;
class Reference;
}  // namespace rizezivor

namespace app {

class Book;
class DBManagerDelegate;

/// Moves reading-plan state between the library's plans and the local database: the stored
/// state read once per plan list, plans started and stopped, a reading completed (the plan
/// becomes started with its first completed item and completed when no uncompleted day is
/// left), the earliest next plan reminder, the reading a tapped reminder opens, and the flag
/// that offers the reader the way back to the plan. One shared instance; main thread only.
///
/// Database failures are passed up: a write that fails gives false, also the state write that
/// completes a plan, and a read that fails leaves the plan list to be read again.
class PlansManager {
public:
    /// The earliest next reminder and its plan; both none when no plan has one.
    struct NextReminder {
        std::optional<common::Date> date;
        std::shared_ptr<rizezivor::Plan> plan;
    };

    static PlansManager& sharedInstance();
    virtual ~PlansManager() = default;

    /// A database to use instead of the app's (tests); none restores the app's.
    virtual void setTestDbManager(DBManagerDelegate* manager) { mTestDbManager = manager; }
    /// The replacement database when one is set, else the app's.
    virtual DBManagerDelegate* localDbManager() const;

    /// Turns the plan's back button on or off.
    virtual void setShowBackButton(bool show) { mShowBackButton = show; }
    /// Whether the back button is on, in a plan or not.
    bool backButtonOn() const { return mShowBackButton; }
    /// True when the reader is in a plan and the plan's back button is on.
    virtual bool showBackButtonForPlan() const;

    /// The library's plan list; none without a library.
    virtual rizezivor::Plans* getPlans() const;
    /// The library is no longer in a plan: the current position loses its item.
    virtual void clearCurrentPlanItem() { setCurrentPlanItem(nullptr); }
    /// Makes the item the current plan position's item; plan and day stay.
    virtual void setCurrentPlanItem(const std::shared_ptr<rizezivor::PlanItem>& item);

    /// Starts the plan with no reading completed and stores its state and setup; false when
    /// either write failed (the plan is started in memory all the same).
    virtual bool startPlan(rizezivor::Plan& plan);
    /// Stops the plan with no reading completed and stores its state (the database then drops
    /// its progress and setup); false when the write failed.
    virtual bool stopPlan(rizezivor::Plan& plan);
    /// Stores the plan's features as its setup; false when the write failed.
    virtual bool writePlanSetupToPlanDatabase(rizezivor::Plan& plan);
    /// Reads the stored state, setup and progress into the plans, once per plan list: true when
    /// done now or before. When a read fails the list stays to be read, and the next call
    /// reads all three again.
    virtual bool readPlansFromLocalDatabase();

    /// Records the position's item as completed.
    virtual bool writePlanItemCompletedToPlanDatabase(const rizezivor::PlanInfo& position);
    /// Nothing (true) without plan, day or item. An item that counts as completed already
    /// stores nothing (true). Otherwise the plan becomes started when it was not, the item is
    /// marked, and the progress is stored, or, for the plan's last reading, its completion; a
    /// plan started so stores its setup too, with the day it started on.
    /// Both but the first case rebuild the notification lists. False when a write failed.
    virtual bool writePlanItemCompletedToPlanDatabase(const std::shared_ptr<rizezivor::Plan>& plan,
                                                      const std::shared_ptr<rizezivor::PlanDay>& day,
                                                      const std::shared_ptr<rizezivor::PlanItem>& item);
    /// True when the chapter of the book is the current plan reading, which is not completed;
    /// book ids compare without letter case.
    virtual bool inPlanChapter(const Book* book, std::int32_t chapterNumber) const;

    /// The earliest next reminder over the plans, the first plan in list order on a tie. Reads
    /// nothing from the database: callers read it first.
    virtual NextReminder getNextReminderDateTime() const;
    virtual NextReminder getNextReminderDateTime(common::Date now) const;
    /// The reading a tapped plan reminder opens: the first item of the plan's next uncompleted
    /// day, which becomes the current plan position. The identifier starts with the plan id and
    /// a blank. None for no such plan, day or item, an item without reference, or a failed
    /// database read; the back button comes on only with a reference.
    virtual std::shared_ptr<rizezivor::Reference> getPlanNotificationReference(const common::String& identifier);

protected:
    PlansManager() = default;

    /// Dates the plan's state now and stores it; false when the write failed. A plan started
    /// without a start date gets the day of its start as one, and a plan left loses it.
    virtual bool writePlanStateToPlanDatabase(rizezivor::Plan& plan);

private:
    /// Marks no item of the plan completed, sets the state and stores it.
    bool resetPlanToState(rizezivor::Plan& plan, rizezivor::PlanState state);
    /// The calendar day a started plan starts on, kept as the day it is now ("start-date") where
    /// the reader chose none, so that a change of zone keeps its first day; none for a plan left.
    static void keepStartDay(rizezivor::Plan& plan, common::Date now);

    bool mShowBackButton = false;
    DBManagerDelegate* mTestDbManager = nullptr;
};

}  // namespace app
