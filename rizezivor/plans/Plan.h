#pragma once

#include "common/config/Translations.h"
#include "common/dates/DateUtils.h"
#include "common/features/Features.h"
#include "common/media/Images.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanState.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

class PlanCalendar;
class PlanItem;
class PlanSetupQuestions;

/// A reading plan of the publication: its id, titles and descriptions by language, a picture per
/// language, the plan file that holds its days, its features (setup choices and reminders), the
/// reader's state with the moment it was set, its setup questions and the calendar that lays its
/// days onto dates. A new plan holds one picture without file name or language (the slot of the
/// picture for every language) and the default features.
///
/// Once loaded, the days are numbered 1, 2, 3, ... in list order: stored progress finds day n as
/// the n-th day of the list.
class Plan {
public:
    static const common::String DATETIME_FORMAT;
    static const common::String DATE_FORMAT;
    static const common::String PLAN_FEATURE_ASSIGN_DATES;
    static const common::String PLAN_FEATURE_START_DATE;
    static const common::String PLAN_FEATURE_DAYS_OF_WEEK;
    static const common::String PLAN_FEATURE_BOOK_COLLECTION;
    static const common::String PLAN_FEATURE_REMINDER_1;
    static const common::String PLAN_FEATURE_REMINDER_2;
    static const common::String PLAN_FEATURE_REMINDER_TIME_1;
    static const common::String PLAN_FEATURE_REMINDER_TIME_2;

    Plan();
    explicit Plan(const common::String& id);
    /// Empty containers (no default picture, no default features), then copyFrom the other.
    Plan(const Plan& other);
    Plan& operator=(const Plan&) = delete;
    ~Plan();

    /// The other's id, state and date, texts, category, features, day count, loaded flag, copies
    /// of its days, both file names, and copies of its pictures appended to these. Setup questions
    /// and calendar are not copied.
    void copyFrom(const Plan& other);

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    bool hasId() const;

    /// The number of days given for a plan whose file is not loaded; once loaded, the number
    /// of days read.
    std::int32_t getDayCount() const noexcept { return mLoaded ? mDays.size() : mDayCount; }
    void setDayCount(std::int32_t dayCount) noexcept { mDayCount = dayCount; }

    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    /// Sets the title of the default language.
    void setTitle(const common::String& title);
    common::Translations& getDescription() noexcept { return mDescription; }
    const common::Translations& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& description);
    /// True when any language has a title that is not blank.
    bool hasTitle() const { return mTitle.hasText(); }
    /// True when any language has a description that is not blank.
    bool hasDescription() const { return mDescription.hasText(); }
    const common::String& getCategory() const noexcept { return mCategory; }
    void setCategory(const common::String& category) { mCategory = category; }
    bool hasCategory() const;

    /// The reader's state of the plan; AVAILABLE for a new plan.
    PlanState getState() const noexcept { return mState; }
    void setState(PlanState state) noexcept { mState = state; }
    bool isStarted() const noexcept { return mState == PlanState::STARTED; }
    /// The moment of the last change of state; none until one is set.
    const std::optional<common::Date>& getStateDate() const noexcept { return mStateDate; }
    void setStateDate(const std::optional<common::Date>& date) noexcept { mStateDate = date; }
    /// Sets the state date read by dateFromString; a text that does not read changes nothing.
    void setStateDate(const common::String& text);

    const common::String& getPlanFilename() const noexcept { return mPlanFilename; }
    /// The obfuscated file name when the flag is set, else the plain one.
    const common::String& getPlanFilename(bool obfuscated) const noexcept {
        return obfuscated ? mObfPlanFilename : mPlanFilename;
    }
    void setPlanFilename(const common::String& filename) { mPlanFilename = filename; }
    void setPlanFilename(const common::String& filename, bool obfuscated);
    bool hasPlanFilename() const noexcept;

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    /// Sets the five default features in place, or appends them: "assign-dates" true,
    /// "days-of-week" "1234567", "start-date" empty, "reminder-1" true, "reminder-2" false.
    void initFeatures();

    /// True once the plan file has been read into the plan.
    bool isLoaded() const noexcept { return mLoaded; }
    void setLoaded(bool loaded) noexcept { mLoaded = loaded; }

    /// The days in file order; empty until the plan file is read.
    common::ObjectList<PlanDay>& getDays() noexcept { return mDays; }
    const common::ObjectList<PlanDay>& getDays() const noexcept { return mDays; }
    /// Appends an empty day numbered n.
    std::shared_ptr<PlanDay> addDay(std::int32_t n);
    /// Appends an empty day numbered one more than the last day's number (1 for the first).
    std::shared_ptr<PlanDay> addDay();
    /// The n-th day of the list, counting from 1; null outside the days held.
    std::shared_ptr<PlanDay> getDay(std::int32_t n) const;
    /// The first day that is not completed; null when every day is.
    std::shared_ptr<PlanDay> getNextUncompletedPlanDay() const;
    /// True when no item of the plan other than this one (the same object) is uncompleted.
    bool isLastUncompletedItem(const PlanItem* item) const;
    /// Clears the completed mark of every item of every day.
    void clearCompletedItems();

    common::Images& getImages() noexcept { return mImages; }
    const common::Images& getImages() const noexcept { return mImages; }
    /// True when any picture has a file name.
    bool hasImage() const;
    /// The first picture when any picture has a file name; null otherwise.
    std::shared_ptr<common::Image> getImage() const;
    /// The first picture whose language (not blank) equals the code exactly; null when none.
    std::shared_ptr<common::Image> getImage(const common::String& language) const;
    /// The picture of the language when it has a file name, else getImage().
    std::shared_ptr<common::Image> getImageOrDefault(const common::String& language) const;
    /// The picture for the language (none: the picture without language), made when missing;
    /// the first picture, while it still has neither file name nor language, is taken first.
    std::shared_ptr<common::Image> getOrAddImage(const common::String& language);

    /// New formatters (US English, device's time zone) for DATETIME_FORMAT and DATE_FORMAT.
    static std::unique_ptr<icu::SimpleDateFormat> getDateTimeFormat();
    static std::unique_ptr<icu::SimpleDateFormat> getDateFormat();
    /// The moment a text holds: with a ":" read as DATETIME_FORMAT, else (or when that fails) as
    /// DATE_FORMAT, from the start of the text; none for a blank text or one that reads as neither.
    static std::optional<common::Date> dateFromString(const common::String& text);
    /// The date as "yyyy-MM-dd".
    common::String getDateAsYYYYMMDD(common::Date date) const;

    /// "days-of-week", or "1234567" when it is blank.
    common::String getDaysOfWeekForPlan() const;
    /// "start-date" when not blank; else the state date of a started plan; else today.
    common::String getStartDateAsString() const;
    common::String getStartDateAsString(common::Date now) const;

    /// The setup questions, made empty on first request.
    PlanSetupQuestions& getPlanSetupQuestions();
    /// Turns the answers of the setup questions into features and drops the held calendar.
    void savePlanSetupAnswers();
    void savePlanSetupAnswers(common::Date now);

    /// The moment of the plan's next reminder; none for a plan that is not started, without a
    /// first reminder time, or (with dates) without an uncompleted day.
    std::optional<common::Date> getNextReminderDateTime();
    std::optional<common::Date> getNextReminderDateTime(common::Date now);

    /// The calendar of the plan. A held calendar is laid again when what it was laid from (the
    /// started state with "assign-dates", the start date, the weekdays, the days) has changed.
    PlanCalendar& getPlanCalendar();
    /// Lays a new calendar from the plan and holds it in place of any earlier one.
    void updatePlanCalendar();

private:
    /// What a calendar is laid from; a held calendar stands while this stays the same.
    struct CalendarInputs {
        bool datesApply = false;
        common::String startDate;
        common::String daysOfWeek;
        int dayCount = 0;
        bool operator==(const CalendarInputs&) const = default;
    };
    CalendarInputs calendarInputs() const;
    void saveDateAnswers(common::Date now);
    void saveReminderAnswers();
    std::optional<common::Date> reminderBaseDate(common::Date now);

    common::String mId;
    std::int32_t mDayCount = 0;
    common::Translations mTitle;
    common::Translations mDescription;
    common::String mCategory;
    common::String mPlanFilename{u""};
    common::String mObfPlanFilename{u""};
    common::Features mFeatures;
    common::Images mImages;
    common::ObjectList<PlanDay> mDays;
    bool mLoaded = false;
    PlanState mState = PlanState::AVAILABLE;
    std::optional<common::Date> mStateDate;
    std::unique_ptr<PlanSetupQuestions> mSetupQuestions;
    std::unique_ptr<PlanCalendar> mPlanCalendar;
    CalendarInputs mCalendarInputs;
};

} // namespace rizezivor
