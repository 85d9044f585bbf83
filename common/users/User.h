#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "common/users/UserDetails.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace common {

class JsonMemberMap;
class JsonValue;
class UserDate;

/// One registered user: an id the app gives it, when and by which administrator it was
/// added, and the values entered in the registration form. Its map form (toMap, fromMap) is
/// the user's record online and in the users JSON; the id is never part of it.
class User {
public:
    static const String USER_FIRSTNAME;
    static const String USER_LASTNAME;
    static const String USER_TEL_NUMBER;
    static const String USER_CHURCH;
    static const String USER_DATE_ADDED;
    static const String USER_ADDED_BY_ADMIN_ID;
    /// The date text of the map form and the files (see UserDate).
    static const String DATE_FORMAT;
    /// Keys read besides the two above, never written.
    static const String USER_DATE_ADDED_ALIAS;
    static const String USER_ADDED_BY_ADMIN_ID_ALIAS;

    using Map = std::map<String, String>;

    User();
    /// A user over the given details (none when null).
    explicit User(std::shared_ptr<UserDetails> details) : mDetails(std::move(details)) {}
    explicit User(const Map& map);
    explicit User(const JsonMemberMap& map);

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const;

    const std::optional<Date>& getDateAdded() const noexcept { return mDateAdded; }
    void setDateAdded(Date date) { mDateAdded = date; }
    /// Reads a date text; a blank text or one that is not exactly the date form changes nothing.
    void setDateAdded(const String& text);
    void setDateAdded(const String& text, const UserDate& dates);
    bool hasDateAdded() const noexcept { return mDateAdded.has_value(); }
    /// The date added as date text; the user must have one (hasDateAdded).
    String getDateAsString() const;

    UserDetails* getDetails() noexcept { return mDetails.get(); }
    const UserDetails* getDetails() const noexcept { return mDetails.get(); }
    void setDetails(std::shared_ptr<UserDetails> details) { mDetails = std::move(details); }
    bool hasDetails() const noexcept { return mDetails && !mDetails->isEmpty(); }
    /// The value of the detail of that code; "" when the user has no such detail.
    String getDetailValue(const String& fieldCode) const;
    void addOrModifyDetail(const String& fieldCode, const String& value);

    const String& getAddedByAdminId() const noexcept { return mAddedByAdminId; }
    void setAddedByAdminId(const String& id) { mAddedByAdminId = id; }

    /// "dateAdded" (when dated), "addedByAdminId" (when not blank), then one entry per
    /// detail; a later detail of a code overwrites the earlier entry.
    Map toMap() const;
    /// Appends the map's entries: the date and administrator keys (either spelling) set
    /// those, every other key becomes a detail. Details already there stay.
    void fromMap(const Map& map);
    /// The same from a JSON object's members; a value that is not text counts as "".
    void fromMap(const JsonMemberMap& map);
    void fromMap(const JsonMemberMap& map, const UserDate& dates);
    /// Reads one entry of the map form as fromMap does.
    void readEntry(String key, String value, const UserDate& dates);

private:
    String mId;
    std::optional<Date> mDateAdded;
    String mAddedByAdminId{u""};
    std::shared_ptr<UserDetails> mDetails = std::make_shared<UserDetails>();
};

} // namespace common
