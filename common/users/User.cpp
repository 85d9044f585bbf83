/*
 * Keeps a user's date, administrator id and form details, and converts them to and from a flat map
 * of texts. Both fromMap forms and outside readers pass entries through readEntry, which sorts
 * them by key into date, administrator or detail. The id takes no part in this. The details may be
 * absent, so code that writes to them creates them first.
 */
#include "common/users/User.h"

#include "common/json/JsonMemberMap.h"
#include "common/text/StringUtils.h"
#include "common/users/UserDate.h"

namespace common {

const String User::USER_FIRSTNAME{u"firstName"};
const String User::USER_LASTNAME{u"lastName"};
const String User::USER_TEL_NUMBER{u"telNumber"};
const String User::USER_CHURCH{u"church"};
const String User::USER_DATE_ADDED{u"dateAdded"};
const String User::USER_ADDED_BY_ADMIN_ID{u"addedByAdminId"};
const String User::DATE_FORMAT{UserDate::FORMAT};
const String User::USER_DATE_ADDED_ALIAS{u"date-added"};
const String User::USER_ADDED_BY_ADMIN_ID_ALIAS{u"added-by-admin-id"};

User::User() = default;

User::User(const Map& map) { fromMap(map); }

User::User(const JsonMemberMap& map) { fromMap(map); }

bool User::hasId() const { return StringUtils::isNotBlank(mId); }

void User::setDateAdded(const String& text) {
    // Checked here too, because making a UserDate looks up the default time zone, which a blank
    // text does not need.
    if (StringUtils::isBlank(text)) return;
    setDateAdded(text, UserDate());
}

void User::setDateAdded(const String& text, const UserDate& dates) {
    if (StringUtils::isBlank(text)) return;
    // A text that does not parse leaves an earlier date in place.
    if (auto date = dates.parseDateTime(text)) mDateAdded = *date;
}

String User::getDateAsString() const { return mDateAdded ? UserDate::format(*mDateAdded) : String(u""); }

String User::getDetailValue(const String& fieldCode) const {
    return mDetails ? mDetails->getDetailValue(fieldCode) : String(u"");
}

void User::addOrModifyDetail(const String& fieldCode, const String& value) {
    // The details are null after construction or setDetails with a null pointer.
    if (!mDetails) mDetails = std::make_shared<UserDetails>();
    mDetails->addOrModifyDetail(fieldCode, value);
}

User::Map User::toMap() const {
    Map map;
    if (mDateAdded) map[USER_DATE_ADDED] = getDateAsString();
    if (StringUtils::isNotBlank(mAddedByAdminId)) map[USER_ADDED_BY_ADMIN_ID] = mAddedByAdminId;
    if (mDetails) {
        for (const auto& detail : *mDetails) map[detail->getFieldCode()] = StringUtils::nullToEmpty(detail->getValue());
    }
    return map;
}

// When both spellings of a key occur, the one read later wins; for the date, only if its text
// parses.
void User::readEntry(String key, String value, const UserDate& dates) {
    if (key == USER_DATE_ADDED || key == USER_DATE_ADDED_ALIAS) {
        setDateAdded(value, dates);
    } else if (key == USER_ADDED_BY_ADMIN_ID || key == USER_ADDED_BY_ADMIN_ID_ALIAS) {
        mAddedByAdminId = std::move(value);
    } else {
        if (!mDetails) mDetails = std::make_shared<UserDetails>();
        mDetails->add(std::move(key), std::move(value));
    }
}

void User::fromMap(const Map& map) {
    // One instance serves the whole map, so the time zone is looked up once and not per date.
    const UserDate dates;
    for (const auto& [key, value] : map) readEntry(key, StringUtils::nullToEmpty(value), dates);
}

void User::fromMap(const JsonMemberMap& map) { fromMap(map, UserDate()); }

void User::fromMap(const JsonMemberMap& map, const UserDate& dates) {
    for (const auto& [key, value] : map) {
        // A number under the date key thus sets no date, while under an ordinary key it still
        // makes a detail with an empty value.
        readEntry(key, value.isString() ? value.getString() : String(u""), dates);
    }
}

} // namespace common
