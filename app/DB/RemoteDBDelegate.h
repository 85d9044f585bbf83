#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace app {

/// The remote user database and account operations the app uses; the accounts screens and the
/// annotation synchronisation call them through the application context's getDatabaseManager().
///
/// The record operations keep this contract: without a signed-in user nothing is read or
/// written and no completion is ever called; a completion is called at most once, perhaps on
/// another thread (callers move their work to the main queue themselves). The plain interface
/// behaves as if the cloud framework were absent: nobody is signed in and nothing completes.
class RemoteDBDelegate {
public:
    /// A record as written: field name to text.
    using Fields = std::map<common::String, common::String>;
    /// The records of a read: each should be a dictionary of the record's fields plus "id";
    /// the service gives no guarantee, so readers check the kind of every element and value.
    using Records = std::vector<platform::Value>;
    /// The error's readable description; none on success.
    using Error = std::optional<common::String>;
    using ReadCompletion = std::function<void(Records records, Error error)>;
    using WriteCompletion = std::function<void(Error error)>;

    virtual ~RemoteDBDelegate() = default;

    /// True while any user is signed in.
    virtual bool isSignedIn() { return false; }
    /// The signed-in user's id; "" when nobody is signed in.
    virtual common::String getCurrentUserId() { return common::String(u""); }
    /// One read of the records directly under the path whose field `key` is strictly after
    /// `startRange` and strictly before `endRange`, in ascending order of that field.
    virtual void readItemsInRange(const common::String& path, const common::String& key,
                                  const common::String& startRange, const common::String& endRange,
                                  ReadCompletion completion) {
        (void)path, (void)key, (void)startRange, (void)endRange, (void)completion;
    }
    /// Writes the fields into the record path/id. Whether fields the record had and `fields`
    /// lacks survive differs between services (merged or replaced): writers that need one
    /// result send every field.
    virtual void addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                            WriteCompletion completion) {
        (void)path, (void)id, (void)fields, (void)completion;
    }
};

}  // namespace app
