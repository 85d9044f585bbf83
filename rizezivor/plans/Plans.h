#pragma once

#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "common/utils/StringFormatter.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupType.h"
#include "rizezivor/plans/PlanState.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class Locale;
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

/// The reading plans of the publication, in the order of the app definition, with the
/// plan-list features (among them the default reminder times), whether the plans' stored state
/// is still to be read, weekday and month names, and the builders of a plan's setup questions.
class Plans : public common::ObjectList<Plan> {
public:
    using common::ObjectList<Plan>::add;

    static const common::String PLANS_DEFAULT_REMINDER_TIME_1;
    static const common::String PLANS_DEFAULT_REMINDER_TIME_2;
    /// Interface-string ids of the weekdays from Sunday and of the months from January.
    static const std::array<common::String, 7> DAY_IDS;
    static const std::array<common::String, 7> DAY_SHORT_IDS;
    static const std::array<common::String, 12> MONTH_IDS;
    static const std::array<common::String, 12> MONTH_SHORT_IDS;

    /// No plans, the stored state still to be read, and the default reminder times
    /// "07:30" and "20:00".
    Plans();
    Plans(const Plans& other);
    Plans& operator=(const Plans& other);
    ~Plans() override;

    /// Appends a new plan with the id; the same id may be added twice.
    std::shared_ptr<Plan> add(const common::String& id);
    /// The first plan whose id equals the id exactly; null for a blank id or no match.
    std::shared_ptr<Plan> getPlan(const common::String& id) const;
    /// The first started plan; null when none has started.
    std::shared_ptr<Plan> getFirstStarted() const;

    /// True when at least one plan is in the state.
    bool hasPlansWithState(PlanState state) const;
    /// A new list holding the same plan objects whose state is in the set, in list order;
    /// the features of this list are not carried over.
    Plans getPlansWithState(const std::set<PlanState>& states) const;

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    bool isNeedToReadFromDatabase() const noexcept { return mNeedToReadFromDatabase; }
    void setNeedToReadFromDatabase(bool value) noexcept { mNeedToReadFromDatabase = value; }

    /// Rebuilds the plan's setup questions for the flow, filled from the plan's features.
    void initPlanSetupQuestions(Plan& plan, const icu::Locale& locale, PlanSetupType type);
    /// Appends the date questions (assign dates, start date, date field, weekdays).
    void addDateQuestions(Plan& plan, const icu::Locale& locale);
    /// Appends the reminder questions (how often, then the times).
    void addReminderQuestions(Plan& plan);

    /// The names of Sunday to Saturday: each day's interface string where the current language
    /// has one, else the locale's name.
    std::vector<common::String> getWeekdayNames(const icu::Locale& locale) const;
    /// The name of the calendar's weekday or month: the interface string where the current
    /// language has one, else the name in the locale (US English without one). The short forms
    /// taken from the locale lose their trailing ':', '.', ',' and ';'.
    common::String getWeekdayName(const icu::Locale* locale, const icu::Calendar& calendar) const;
    common::String getWeekdayShortName(const icu::Locale* locale, const icu::Calendar& calendar) const;
    common::String getMonthName(const icu::Locale* locale, const icu::Calendar& calendar) const;
    common::String getMonthShortName(const icu::Locale* locale, const icu::Calendar& calendar) const;
    /// The calendar's weekday: 1 for Sunday to 7 for Saturday.
    static int getDayOfWeek(const icu::Calendar& calendar);

    common::String getString(const common::String& id) const;
    common::String getStringFormat(const common::String& id,
                                   const std::vector<common::StringFormatter::Argument>& arguments) const;
    bool hasStringForCurrentLanguage(const common::String& id) const;

private:
    common::String calendarName(const icu::Locale* locale, const icu::Calendar& calendar, const common::String& id,
                                const char16_t* pattern, bool shortForm) const;
    icu::SimpleDateFormat& nameFormat(const icu::Locale& locale, const char16_t* pattern) const;

    common::Features mFeatures;
    bool mNeedToReadFromDatabase = true;
    /// Name formatters by locale and pattern: a day page asks for hundreds of names.
    mutable std::map<std::string, std::shared_ptr<icu::SimpleDateFormat>> mNameFormats;
};

} // namespace rizezivor
