/*
 * Keeps a reading plan's days, pictures and named features, turns the reader's setup answers into
 * those features, and works out the calendar and the next reminder from them. savePlanSetupAnswers
 * stores the choices under the PLAN_FEATURE names, and the date and reminder methods read them
 * back from there rather than from the questions. The calendar is laid on demand, and a snapshot
 * of what it was laid from tells whether the held one still fits. When dates are assigned, the
 * reminder takes its day from that calendar, so both follow the same inputs.
 */
#include "rizezivor/plans/Plan.h"

#include "common/config/CommonStringId.h"
#include "common/dates/TimeOfDay.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/PlanSetupQuestions.h"

#include <limits>

#include <unicode/smpdtfmt.h>

namespace rizezivor {

using common::Date;
using common::Image;
using common::String;
using common::StringUtils;

const String Plan::DATETIME_FORMAT(u"yyyy-MM-dd HH:mm:ss");
const String Plan::DATE_FORMAT(u"yyyy-MM-dd");
// These names are the keys into mFeatures: setup writes under them and the calendar and reminder
// code reads by the same constants, so both sides must keep to one spelling.
const String Plan::PLAN_FEATURE_ASSIGN_DATES(u"assign-dates");
const String Plan::PLAN_FEATURE_START_DATE(u"start-date");
const String Plan::PLAN_FEATURE_DAYS_OF_WEEK(u"days-of-week");
const String Plan::PLAN_FEATURE_BOOK_COLLECTION(u"book-collection");
const String Plan::PLAN_FEATURE_REMINDER_1(u"reminder-1");
const String Plan::PLAN_FEATURE_REMINDER_2(u"reminder-2");
const String Plan::PLAN_FEATURE_REMINDER_TIME_1(u"reminder-time-1");
const String Plan::PLAN_FEATURE_REMINDER_TIME_2(u"reminder-time-2");

namespace {

// Serves both as the default in initFeatures and as the fallback for a blank value; each digit is
// the position of a weekday, counted from 1.
const String kAllWeekdays(u"1234567");

/// The calendar day of the moment at hour and minute, seconds 0, in the device's time zone,
/// moved by whole calendar days.
Date planMomentAt(Date day, const common::TimeOfDay& time, int addDays) {
    // The time of day is set first and the days are added as calendar days, so the clock time
    // holds across a change to or from summer time. A moment on 2024-03-05 at 14:20 with time
    // 07:30 and one added day gives 2024-03-06 07:30:00.
    auto calendar = common::DateUtils::dateToCalendar(day);
    UErrorCode status = U_ZERO_ERROR;
    calendar->set(UCAL_HOUR_OF_DAY, time.getHour());
    calendar->set(UCAL_MINUTE, time.getMinute());
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    if (addDays != 0) calendar->add(UCAL_DATE, addDays, status);
    const UDate millis = calendar->getTime(status);
    return Date(std::chrono::milliseconds(static_cast<std::int64_t>(millis)));
}

// Seconds are dropped: 14:20:59 becomes 14:20. getNextReminderDateTime makes up for this by
// counting from the following minute.
common::TimeOfDay planTimeOfDay(Date moment) {
    auto calendar = common::DateUtils::dateToCalendar(moment);
    UErrorCode status = U_ZERO_ERROR;
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const int minute = calendar->get(UCAL_MINUTE, status);
    return common::TimeOfDay(hour, minute);
}

/// The answer with the id of the question, when both exist.
std::shared_ptr<PlanSetupAnswer> planSetupAnswer(const PlanSetupQuestion* question, const String& answer) {
    // A missing question gives null just as a missing answer does, so callers need a single check.
    return question ? question->getAnswers().getAnswer(answer) : nullptr;
}

} // namespace

Plan::Plan() : mImages(u"plan") {
    mImages.add();
    initFeatures();
}

Plan::Plan(const String& id) : Plan() { mId = id; }

// Does not go through the default constructor: copyFrom appends pictures, so the default empty
// picture would stay in front of the copied ones.
Plan::Plan(const Plan& other) : mImages(u"plan") { copyFrom(other); }

// Defined here because the header only declares PlanSetupQuestions and PlanCalendar, and
// destroying the unique_ptr members needs the complete types.
Plan::~Plan() = default;

void Plan::copyFrom(const Plan& other) {
    // Copying a plan onto itself would empty its own days below and append to the picture list
    // while walking it.
    if (this == &other) return;
    mId = other.mId;
    mState = other.mState;
    mStateDate = other.mStateDate;
    mTitle.copyFrom(&other.mTitle);
    mDescription.copyFrom(&other.mDescription);
    mCategory = other.mCategory;
    mFeatures.copyFrom(&other.mFeatures);
    // Taken through the getter, so a loaded plan hands on the number of days it really holds
    // instead of the count it was given earlier.
    mDayCount = other.getDayCount();
    mLoaded = other.mLoaded;
    mDays.clear();
    // Each day is copied into a new object, so the two plans do not share PlanDay objects.
    for (const auto& day : other.mDays) mDays.add(std::make_shared<PlanDay>(*day));
    mPlanFilename = other.mPlanFilename;
    mObfPlanFilename = other.mObfPlanFilename;
    for (const auto& image : other.mImages) mImages.add(std::make_shared<Image>(*image));
}

bool Plan::hasId() const { return StringUtils::isNotBlank(mId); }

void Plan::setTitle(const String& title) { mTitle.addOrModify(common::Translations::DEFAULT(), title); }

void Plan::setDescription(const String& description) {
    mDescription.addOrModify(common::Translations::DEFAULT(), description);
}

bool Plan::hasCategory() const { return StringUtils::isNotBlank(mCategory); }

void Plan::setStateDate(const String& text) {
    if (auto date = dateFromString(text)) mStateDate = date;
}

void Plan::setPlanFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mObfPlanFilename : mPlanFilename) = filename;
}

bool Plan::hasPlanFilename() const noexcept { return StringUtils::isNotBlank(mPlanFilename); }

void Plan::initFeatures() {
    mFeatures.setBooleanValue(PLAN_FEATURE_ASSIGN_DATES, true);
    mFeatures.setValue(PLAN_FEATURE_DAYS_OF_WEEK, kAllWeekdays);
    mFeatures.setValue(PLAN_FEATURE_START_DATE, String(u""));
    // The first reminder is on by default but gets no time here, so a new plan has no next
    // reminder until a time is stored.
    mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_1, true);
    mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_2, false);
}

// ---- Days ----

std::shared_ptr<PlanDay> Plan::addDay(std::int32_t n) {
    auto day = std::make_shared<PlanDay>(n);
    mDays.add(day);
    return day;
}

std::shared_ptr<PlanDay> Plan::addDay() {
    if (mDays.isEmpty()) return addDay(1);
    // A file may give the largest day number; the next day keeps it rather than overflow.
    const std::int32_t last = mDays.get(mDays.size() - 1)->getDay();
    return addDay(last == std::numeric_limits<std::int32_t>::max() ? last : last + 1);
}

std::shared_ptr<PlanDay> Plan::getDay(std::int32_t n) const {
    // Finds the day by its position in the list and does not look at the day's own number, so the
    // two agree only while the days are numbered 1, 2, 3 in order.
    if (n < 1 || n > mDays.size()) return nullptr;
    return mDays.get(n - 1);
}

std::shared_ptr<PlanDay> Plan::getNextUncompletedPlanDay() const {
    // Goes by list order and not by date, so a missed earlier day comes before a later one.
    for (const auto& day : mDays) {
        if (!day->isCompleted()) return day;
    }
    return nullptr;
}

bool Plan::isLastUncompletedItem(const PlanItem* item) const {
    for (int d = mDays.size() - 1; d >= 0; --d) {
        const auto& day = mDays.get(d);
        // The items of a day that counts as completed are not looked at; one open item in another
        // day is enough to answer false.
        if (day->isCompleted()) continue;
        for (const auto& other : day->getItems()) {
            // Compared by address, so a copy of the item would count as another item. The item's
            // own mark plays no part: the answer is the same before and after it is completed, as
            // long as its day is still open.
            if (other.get() != item && !other->isCompleted()) return false;
        }
    }
    return true;
}

void Plan::clearCompletedItems() {
    for (const auto& day : mDays) day->clearCompletedItems();
}

// ---- Images ----

bool Plan::hasImage() const {
    for (const auto& image : mImages) {
        if (image->hasFilename()) return true;
    }
    return false;
}

std::shared_ptr<Image> Plan::getImage() const { return hasImage() ? mImages.get(0) : nullptr; }

std::shared_ptr<Image> Plan::getImage(const String& language) const {
    for (const auto& image : mImages) {
        if (image->hasLanguage() && image->getLanguage() == language) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Plan::getImageOrDefault(const String& language) const {
    auto image = getImage(language);
    // A picture entry can exist for a language before it has a file name; such an entry must not
    // hide the general picture.
    return image && image->hasFilename() ? image : getImage();
}

// In a new plan, asking for "fr" finds no match and gives the empty first picture that language.
// Asking for "de" next appends a second picture, and asking without a language then appends a
// third, since the first is no longer free.
std::shared_ptr<Image> Plan::getOrAddImage(const String& language) {
    const bool noLanguage = StringUtils::isBlank(language);
    for (const auto& image : mImages) {
        if (noLanguage ? !image->hasLanguage() : image->getLanguage() == language) return image;
    }
    if (!mImages.isEmpty()) {
        const auto& first = mImages.get(0);
        if (!first->hasFilename() && !first->hasLanguage()) {
            // The language is not blank at this point: without one, the loop above would already
            // have returned this picture.
            first->setLanguage(language);
            return first;
        }
    }
    auto image = mImages.add();
    if (!noLanguage) image->setLanguage(language);
    return image;
}

// ---- Dates ----

namespace {

/// Strict: "05/03/2024" is no date, rather than the year 5.
std::unique_ptr<icu::SimpleDateFormat> strictPlanFormat(const String& pattern) {
    auto format = ReaderDateFormat::create(pattern.view());
    format->setLenient(false);
    return format;
}

} // namespace

std::unique_ptr<icu::SimpleDateFormat> Plan::getDateTimeFormat() { return strictPlanFormat(DATETIME_FORMAT); }

std::unique_ptr<icu::SimpleDateFormat> Plan::getDateFormat() { return strictPlanFormat(DATE_FORMAT); }

std::optional<Date> Plan::dateFromString(const String& text) {
    if (StringUtils::isBlank(text)) return std::nullopt;
    std::optional<Date> result;
    // A text with a colon that does not fit the full format gets a second try as a plain date.
    // "2024-03-05 14:20" lacks the seconds, so it is read as the day 2024-03-05 and its time is
    // lost.
    if (text.contains(u':')) result = ReaderDateFormat::parse(*getDateTimeFormat(), text);
    if (!result) result = ReaderDateFormat::parse(*getDateFormat(), text);
    return result;
}

String Plan::getDateAsYYYYMMDD(Date date) const { return ReaderDateFormat::format(*getDateFormat(), date); }

// ---- Features and setup ----

String Plan::getDaysOfWeekForPlan() const {
    const String days = mFeatures.getValue(PLAN_FEATURE_DAYS_OF_WEEK);
    return StringUtils::isBlank(days) ? kAllWeekdays : days;
}

String Plan::getStartDateAsString() const { return getStartDateAsString(common::DateUtils::getCurrentDate()); }

String Plan::getStartDateAsString(Date now) const {
    const String start = mFeatures.getValue(PLAN_FEATURE_START_DATE);
    // A stored start date is returned as it stands, without a check that it reads as a date;
    // updatePlanCalendar does the parsing.
    if (StringUtils::isNotBlank(start)) return start;
    // A started plan without a state date (the app always sets one) starts today.
    if (isStarted() && mStateDate) return getDateAsYYYYMMDD(*mStateDate);
    return getDateAsYYYYMMDD(now);
}

PlanSetupQuestions& Plan::getPlanSetupQuestions() {
    if (!mSetupQuestions) mSetupQuestions = std::make_unique<PlanSetupQuestions>();
    return *mSetupQuestions;
}

void Plan::savePlanSetupAnswers() { savePlanSetupAnswers(common::DateUtils::getCurrentDate()); }

void Plan::savePlanSetupAnswers(Date now) {
    saveDateAnswers(now);
    saveReminderAnswers();
    // Dropping the calendar makes the next getPlanCalendar lay a new one from the features just
    // saved. A reference obtained earlier from getPlanCalendar is no longer valid after this.
    mPlanCalendar = nullptr;
}

void Plan::saveDateAnswers(Date now) {
    PlanSetupQuestions& questions = getPlanSetupQuestions();
    if (auto no = planSetupAnswer(questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES).get(),
                                  RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES_NO)) {
        // Stored as the opposite of the "no" answer, so leaving "no" unselected turns dates on. If
        // the question or answer does not exist, the feature keeps its value.
        mFeatures.setBooleanValue(PLAN_FEATURE_ASSIGN_DATES, !no->isSelected());
    }

    auto specify = questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_SPECIFY);
    // The question is asked whether it is shown only after assign-dates has been stored, as it is
    // handed this plan. When it is shown, its date takes precedence over the today and tomorrow
    // answers.
    if (specify && specify->isQuestionShown(*this)) {
        // A missing answer is stored as empty text, which getStartDateAsString treats as no start
        // date.
        mFeatures.setValue(PLAN_FEATURE_START_DATE, StringUtils::nullToEmpty(specify->getAnswers().getAnswerText()));
    } else if (auto start = questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE)) {
        auto today = planSetupAnswer(start.get(), RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_TODAY);
        if (today && today->isSelected()) mFeatures.setValue(PLAN_FEATURE_START_DATE, getDateAsYYYYMMDD(now));
        auto tomorrow = planSetupAnswer(start.get(), RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_TOMORROW);
        if (tomorrow && tomorrow->isSelected()) {
            // Tomorrow is reached by one calendar day, not by 24 hours, since a day on which the
            // clocks change is shorter or longer. From 2024-03-31 this stores "2024-04-01".
            mFeatures.setValue(PLAN_FEATURE_START_DATE, getDateAsYYYYMMDD(planMomentAt(now, planTimeOfDay(now), 1)));
        }
    }

    if (auto days = questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_DAYS_OF_WEEK)) {
        String text(u"");
        int count = 0;
        // The position counts unselected answers too, so each weekday keeps its place: with the
        // first, third and fifth of seven selected, the text is "1-3-5--".
        for (const auto& answer : days->getAnswers()) {
            ++count;
            // Positions past 9 have no digit of their own; the seven weekdays never reach them.
            text += answer->isSelected() && count <= 9 ? String::number(count) : String(u"-");
        }
        mFeatures.setValue(PLAN_FEATURE_DAYS_OF_WEEK, text);
    }
}

void Plan::saveReminderAnswers() {
    PlanSetupQuestions& questions = getPlanSetupQuestions();
    auto reminder = questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER);
    auto selected = reminder ? reminder->getSelectedAnswer() : nullptr;
    // Without a selected answer the stored reminder settings stay as they are.
    if (!selected) return;
    // A question that does not exist leaves the stored time alone, while an unanswered one stores
    // empty text, which later counts as no reminder.
    auto copyTime = [&](const String& questionId, const String& feature) {
        if (auto question = questions.getQuestion(questionId)) {
            mFeatures.setValue(feature, StringUtils::nullToEmpty(question->getAnswers().getAnswerText()));
        }
    };
    const String& id = selected->getAnswerStringId();
    if (id == RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE) {
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_1, true);
        // Just the flag is cleared; a second time stored earlier remains but is not used while the
        // flag is off.
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_2, false);
        copyTime(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME, PLAN_FEATURE_REMINDER_TIME_1);
    } else if (id == RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE) {
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_1, true);
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_2, true);
        copyTime(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME_1, PLAN_FEATURE_REMINDER_TIME_1);
        copyTime(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME_2, PLAN_FEATURE_REMINDER_TIME_2);
    } else if (id == common::CommonStringId::BUTTON_NO) {
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_1, false);
        mFeatures.setBooleanValue(PLAN_FEATURE_REMINDER_2, false);
    }
}

// ---- Reminders and calendar ----

std::optional<Date> Plan::getNextReminderDateTime() { return getNextReminderDateTime(common::DateUtils::getCurrentDate()); }

std::optional<Date> Plan::getNextReminderDateTime(Date now) {
    if (!isStarted()) return std::nullopt;
    // A reminder counts only when its flag is on and its time is not blank, so a time left over
    // from an earlier choice has no effect.
    auto timeOf = [&](const String& on, const String& time) -> std::optional<common::TimeOfDay> {
        const String text = mFeatures.getValue(time);
        if (!mFeatures.hasFeature(on) || StringUtils::isBlank(text)) return std::nullopt;
        return common::TimeOfDay(text);
    };
    const auto first = timeOf(PLAN_FEATURE_REMINDER_1, PLAN_FEATURE_REMINDER_TIME_1);
    const auto second = timeOf(PLAN_FEATURE_REMINDER_2, PLAN_FEATURE_REMINDER_TIME_2);
    if (!first) return std::nullopt;  // the second reminder only accompanies the first

    const auto base = reminderBaseDate(now);
    if (!base) return std::nullopt;
    const bool today = common::DateUtils::isSameDay(*base, now);

    const common::TimeOfDay current = planTimeOfDay(now);
    // Counting starts at the next minute because a reminder falls on second 0 of its minute. At
    // 07:30:40 a reminder for 07:30 has already gone by, so it must move to the next day.
    common::TimeOfDay soon = current;
    soon.addMinutes(1);
    // At 23:59 the next minute belongs to the following day, so whichever time is chosen is moved
    // to that day.
    const bool passedMidnight = current.getHour() == 23 && current.getMinute() == 59;

    common::TimeOfDay chosen = *first;
    // At 06:00 with reminders at 07:30 and 20:00, counting from 06:01 gives 89 and 839 minutes, so
    // the first is chosen and stays today.
    if (second && soon.minutesUntil(*second) < soon.minutesUntil(*first)) chosen = *second;
    // The extra day applies only when the base is today. At 08:00 a single reminder for 07:30
    // moves to tomorrow, while on a later plan day it stays on that day.
    const bool nextDay = today && (passedMidnight || chosen.isBefore(soon));
    return planMomentAt(*base, chosen, nextDay ? 1 : 0);
}

std::optional<Date> Plan::reminderBaseDate(Date now) {
    // Without assigned dates the reminder does not depend on the days, so it goes on even when all
    // of them are completed.
    if (!mFeatures.hasFeature(PLAN_FEATURE_ASSIGN_DATES)) return now;
    auto day = getPlanCalendar().getNextUncompletedPlanDay();
    if (!day) return std::nullopt;
    // A day without a date (dates could not be laid) and missed days remind today.
    if (!day->hasDate()) return now;
    const Date date = *day->getDate();
    // The same-day test covers a date that is today but later than now. If now is 2024-03-05, a
    // day dated 2024-03-03 gives now and one dated 2024-03-08 gives its own date.
    if (date < now || common::DateUtils::isSameDay(date, now)) return now;
    return date;
}

Plan::CalendarInputs Plan::calendarInputs() const {
    CalendarInputs inputs;
    inputs.datesApply = isStarted() && mFeatures.hasFeature(PLAN_FEATURE_ASSIGN_DATES);
    // While dates do not apply, the start date and weekdays stay empty in the snapshot, so
    // changing them does not cause a new layout.
    if (inputs.datesApply) {
        // With neither a start date nor a state date this is today's date, so the snapshot differs
        // on the next day and the calendar is laid again.
        inputs.startDate = getStartDateAsString();
        inputs.daysOfWeek = getDaysOfWeekForPlan();
    }
    // The days enter the snapshot by their number alone.
    inputs.dayCount = mDays.size();
    return inputs;
}

PlanCalendar& Plan::getPlanCalendar() {
    // A calendar laid before the plan was started (or before its features or days changed)
    // would show no dates or the wrong ones: it is laid again from what holds now.
    if (!mPlanCalendar || calendarInputs() != mCalendarInputs) updatePlanCalendar();
    // The reference lasts until the calendar is replaced, which a later call can do, so it should
    // not be kept across changes to the plan.
    return *mPlanCalendar;
}

void Plan::updatePlanCalendar() {
    // The snapshot is taken first and the layout uses its values, so the later comparison is made
    // against exactly what the calendar was laid from.
    mCalendarInputs = calendarInputs();
    // No start date is passed on when dates do not apply or when the stored text does not read as
    // a date.
    const auto start = mCalendarInputs.datesApply ? dateFromString(mCalendarInputs.startDate) : std::nullopt;
    mPlanCalendar = PlanCalendar::layDays(mDays, mCalendarInputs.datesApply, start, mCalendarInputs.daysOfWeek);
}

} // namespace rizezivor
