/*
 * Looks up and filters plans and supplies weekday and month names. A name comes first from the
 * interface strings of the current language and only then from ICU, whose formatters are built on
 * first use and kept in a cache. The id arrays, the ICU weekday and month numbers and the returned
 * weekday list all depend on the same order, Sunday first and January first. The interface strings
 * come from one shared StringManager, so a change there shows in the next name asked for.
 */
#include "rizezivor/plans/Plans.h"

#include "common/config/CommonStringId.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace rizezivor {

using common::CommonStringId;
using common::String;
using common::StringUtils;

// Keys into this list's own features. The reminder questions fall back on their values when a plan
// has no time of its own.
const String Plans::PLANS_DEFAULT_REMINDER_TIME_1(u"default-reminder-time-1");
const String Plans::PLANS_DEFAULT_REMINDER_TIME_2(u"default-reminder-time-2");

// The position matters: the index is the ICU weekday less 1, so Sunday must stay at 0 and Saturday
// at 6.
const std::array<String, 7> Plans::DAY_IDS{
    CommonStringId::DAY_SUNDAY,   CommonStringId::DAY_MONDAY, CommonStringId::DAY_TUESDAY,
    CommonStringId::DAY_WEDNESDAY, CommonStringId::DAY_THURSDAY, CommonStringId::DAY_FRIDAY,
    CommonStringId::DAY_SATURDAY};
const std::array<String, 7> Plans::DAY_SHORT_IDS{
    CommonStringId::DAY_SUNDAY_SHORT,    CommonStringId::DAY_MONDAY_SHORT, CommonStringId::DAY_TUESDAY_SHORT,
    CommonStringId::DAY_WEDNESDAY_SHORT, CommonStringId::DAY_THURSDAY_SHORT, CommonStringId::DAY_FRIDAY_SHORT,
    CommonStringId::DAY_SATURDAY_SHORT};
// Indexed directly by the ICU month, which counts from 0 for January.
const std::array<String, 12> Plans::MONTH_IDS{
    CommonStringId::MONTH_JANUARY,   CommonStringId::MONTH_FEBRUARY, CommonStringId::MONTH_MARCH,
    CommonStringId::MONTH_APRIL,     CommonStringId::MONTH_MAY,      CommonStringId::MONTH_JUNE,
    CommonStringId::MONTH_JULY,      CommonStringId::MONTH_AUGUST,   CommonStringId::MONTH_SEPTEMBER,
    CommonStringId::MONTH_OCTOBER,   CommonStringId::MONTH_NOVEMBER, CommonStringId::MONTH_DECEMBER};
const std::array<String, 12> Plans::MONTH_SHORT_IDS{
    CommonStringId::MONTH_JANUARY_SHORT, CommonStringId::MONTH_FEBRUARY_SHORT, CommonStringId::MONTH_MARCH_SHORT,
    CommonStringId::MONTH_APRIL_SHORT,   CommonStringId::MONTH_MAY_SHORT,      CommonStringId::MONTH_JUNE_SHORT,
    CommonStringId::MONTH_JULY_SHORT,    CommonStringId::MONTH_AUGUST_SHORT,   CommonStringId::MONTH_SEPTEMBER_SHORT,
    CommonStringId::MONTH_OCTOBER_SHORT, CommonStringId::MONTH_NOVEMBER_SHORT, CommonStringId::MONTH_DECEMBER_SHORT};

Plans::Plans() {
    mFeatures.setValue(PLANS_DEFAULT_REMINDER_TIME_1, String(u"07:30"));
    mFeatures.setValue(PLANS_DEFAULT_REMINDER_TIME_2, String(u"20:00"));
}

// The formatter cache is left out. It holds shared pointers, so copying it would make both lists
// use the same mutable ICU formatters; the copy fills its own when needed.
Plans::Plans(const Plans& other)
    : common::ObjectList<Plan>(other), mFeatures(other.mFeatures), mNeedToReadFromDatabase(other.mNeedToReadFromDatabase) {}

Plans& Plans::operator=(const Plans& other) {
    if (this == &other) return *this;
    common::ObjectList<Plan>::operator=(other);
    mFeatures = other.mFeatures;
    mNeedToReadFromDatabase = other.mNeedToReadFromDatabase;
    // Formatters depend only on locale and pattern, so dropping them loses no data; they are built
    // again on demand.
    mNameFormats.clear();
    return *this;
}

Plans::~Plans() = default;

std::shared_ptr<Plan> Plans::add(const String& id) {
    auto plan = std::make_shared<Plan>(id);
    add(plan);
    return plan;
}

std::shared_ptr<Plan> Plans::getPlan(const String& id) const {
    // A blank id never matches, even if a plan was added with one.
    if (StringUtils::isBlank(id)) return nullptr;
    for (const auto& plan : *this) {
        if (plan->hasId() && plan->getId() == id) return plan;
    }
    return nullptr;
}

std::shared_ptr<Plan> Plans::getFirstStarted() const {
    for (const auto& plan : *this) {
        if (plan->isStarted()) return plan;
    }
    return nullptr;
}

bool Plans::hasPlansWithState(PlanState state) const {
    for (const auto& plan : *this) {
        if (plan->getState() == state) return true;
    }
    return false;
}

Plans Plans::getPlansWithState(const std::set<PlanState>& states) const {
    // Starts from the default constructor, so the result has the standard reminder times and its
    // read flag is true, whatever this list holds.
    Plans found;
    for (const auto& plan : *this) {
        if (states.contains(plan->getState())) found.add(plan);
    }
    return found;
}

// ---- Names ----

std::vector<String> Plans::getWeekdayNames(const icu::Locale& locale) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    // If ICU fails, names is null and count stays 0, so the loop below uses the interface strings
    // alone.
    const icu::UnicodeString* names = U_SUCCESS(status) ? symbols.getWeekdays(count) : nullptr;
    std::vector<String> result;
    for (std::size_t k = 0; k < DAY_IDS.size(); ++k) {
        // The source is chosen day by day, so one list can mix interface strings and ICU names.
        if (hasStringForCurrentLanguage(DAY_IDS[k])) {
            result.push_back(getString(DAY_IDS[k]));
            continue;
        }
        // The symbols' weekdays start at index 1 (UCAL_SUNDAY).
        const auto index = static_cast<int32_t>(k) + UCAL_SUNDAY;
        if (names && index < count) {
            result.emplace_back(std::u16string(names[index].getBuffer(), static_cast<std::size_t>(names[index].length())));
        } else {
            // An empty name keeps the list at seven entries. Callers take the weekday from the
            // position, so leaving a day out would shift the later ones.
            result.emplace_back(u"");
        }
    }
    return result;
}

int Plans::getDayOfWeek(const icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    const int day = calendar.get(UCAL_DAY_OF_WEEK, status);
    // On an ICU error or a value out of range the result is 1, which keeps the callers' index, the
    // day less 1, within 0 to 6.
    return U_SUCCESS(status) && day >= 1 && day <= 7 ? day : 1;
}

// The month as an index from 0 to 11; an ICU error or a value out of range gives 0, so the id
// arrays are never read past their end.
static int planMonthOf(const icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    const int month = calendar.get(UCAL_MONTH, status);
    return U_SUCCESS(status) && month >= 0 && month <= 11 ? month : 0;
}

String Plans::getWeekdayName(const icu::Locale* locale, const icu::Calendar& calendar) const {
    // A Wednesday is 4 in ICU, so the id is taken from index 3. The pattern is used only when that
    // id has no string in the current language.
    return calendarName(locale, calendar, DAY_IDS[static_cast<std::size_t>(getDayOfWeek(calendar) - 1)], u"EEEE", false);
}

String Plans::getWeekdayShortName(const icu::Locale* locale, const icu::Calendar& calendar) const {
    // The id array and the pattern must both be the short kind, and the true flag asks for
    // trailing punctuation to be removed.
    return calendarName(locale, calendar, DAY_SHORT_IDS[static_cast<std::size_t>(getDayOfWeek(calendar) - 1)], u"EEE",
                        true);
}

String Plans::getMonthName(const icu::Locale* locale, const icu::Calendar& calendar) const {
    // No 1 is taken off here, as ICU months already start at 0: March is 2 and so is its index.
    return calendarName(locale, calendar, MONTH_IDS[static_cast<std::size_t>(planMonthOf(calendar))], u"MMMM", false);
}

String Plans::getMonthShortName(const icu::Locale* locale, const icu::Calendar& calendar) const {
    return calendarName(locale, calendar, MONTH_SHORT_IDS[static_cast<std::size_t>(planMonthOf(calendar))], u"MMM",
                        true);
}

String Plans::calendarName(const icu::Locale* locale, const icu::Calendar& calendar, const String& id,
                           const char16_t* pattern, bool shortForm) const {
    // An interface string is returned as written: its punctuation stays, even for a short form,
    // and the locale plays no part.
    if (hasStringForCurrentLanguage(id)) return getString(id);
    UErrorCode status = U_ZERO_ERROR;
    const UDate moment = calendar.getTime(status);
    icu::UnicodeString text;
    nameFormat(locale ? *locale : icu::Locale::getUS(), pattern).format(moment, text);
    String name(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
    // Some locales abbreviate with a full stop, so a short name such as "Mon." becomes "Mon". Full
    // names are left as ICU gives them.
    return shortForm ? StringUtils::removeEndPunctuation(name) : name;
}

// Returns the cached formatter for the pair of locale and pattern, creating it on the first
// request. Although const, it changes mNameFormats and does no locking of its own. The reference
// lasts while the cache entry does, and assigning to the list clears the cache.
icu::SimpleDateFormat& Plans::nameFormat(const icu::Locale& locale, const char16_t* pattern) const {
    std::string key = locale.getName();
    key += '|';
    // The key for US English and the short weekday is "en_US|EEE". Narrowing each character loses
    // nothing as long as patterns are plain ASCII, as the ones passed in this class are.
    for (const char16_t* c = pattern; *c; ++c) key += static_cast<char>(*c);
    // Indexing the map inserts an empty pointer for a new key, and holding it by reference lets
    // the assignment below fill the cache entry itself.
    auto& format = mNameFormats[key];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format = std::make_shared<icu::SimpleDateFormat>(icu::UnicodeString(pattern), locale, status);
        if (U_FAILURE(status)) format = std::make_shared<icu::SimpleDateFormat>(icu::UnicodeString(pattern), status);
    }
    return *format;
}

// ---- Interface strings ----

String Plans::getString(const String& id) const { return common::StringManager::INSTANCE.getString(id); }

String Plans::getStringFormat(const String& id, const std::vector<common::StringFormatter::Argument>& arguments) const {
    return common::StringManager::INSTANCE.getStringFormat(id, arguments);
}

// The name methods call this before getString, because it tells a string of the current language
// apart from having none there.
bool Plans::hasStringForCurrentLanguage(const String& id) const {
    return common::StringManager::INSTANCE.hasStringForCurrentLanguage(id);
}

} // namespace rizezivor
