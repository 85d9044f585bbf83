#pragma once

#include "DB/RemoteDBDelegate.h"

#include "platform/core/Value.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace app {

/// A remote database in memory that keeps the record operations' contract: nothing happens
/// without a signed-in user, and a call made signed out completes with an error, as the cloud
/// wrapper's does; a ranged read gives the records whose field
/// lies strictly between the bounds, in ascending order of it, each with "id" (its own field
/// "id" when it has one, else its key); completions come later, on the main queue, once each.
/// Writes merge into the stored record or replace it, as chosen, so that writers can be shown
/// to end the same under both services. Tests can hold completions back, fail a read or a
/// given write, and store records of any value kind. Main thread only.
class StandInRemoteDB : public RemoteDBDelegate {
public:
    enum class WriteMode { Merge, Replace };

    explicit StandInRemoteDB(WriteMode mode = WriteMode::Merge) : mMode(mode) {}

    /// Signs in an e-mail account (its address made from the id unless given).
    void signIn(const common::String& userId, const common::String& email = common::String(u"")) {
        mUser = userId;
        mEmail = email.isEmpty() ? userId + u"@example.org" : email;
        mEnded = {};
    }
    /// Signs in without an account, as the registration form does.
    using RemoteDBDelegate::signInAnonymously;
    void signInAnonymously(const common::String& userId) {
        mUser = userId;
        mEmail = common::String(u"");
    }
    void signOut() { mUser = common::String(u""); }
    /// The service ends the session, for the reason given.
    void endSession(SessionEnd why) {
        signOut();
        mEnded = std::move(why);
    }
    void setSessionKept(std::optional<bool> kept) { mKept = kept; }
    std::optional<bool> isSessionKept() override { return isSignedIn() ? mKept : std::nullopt; }
    SessionEnd lastSessionEnd() override { return mEnded; }

    bool isSignedIn() override { return !mUser.isEmpty(); }
    common::String getCurrentUserId() override { return mUser; }
    /// "uid" and "email" (ids and addresses of the tests need no escaping), no name.
    common::String getCurrentUser() override {
        if (mUser.isEmpty()) return common::String(u"");
        return u"{\"uid\":\"" + mUser + u"\",\"email\":\"" + mEmail + u"\",\"name\":\"\"}";
    }
    void readItemsInRange(const common::String& path, const common::String& key, const common::String& startRange,
                          const common::String& endRange, ReadCompletion completion) override;
    void addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                    WriteCompletion completion) override;

    /// Stores a record as it is (values of any kind), as another client might have.
    void putRecord(const common::String& path, const common::String& id, platform::ValueDictionary record);
    /// The stored record, or none.
    std::optional<platform::ValueDictionary> record(const common::String& path, const common::String& id) const;
    /// The number of records under the path.
    std::size_t recordCount(const common::String& path) const;

    /// The next read fails with this error.
    void failNextRead(const common::String& error) { mReadError = error; }
    /// The write with this number (from 1, counted over the object's life) fails.
    void failWrite(int number, const common::String& error) { mFailingWrite = {number, error}; }
    /// Completions wait until deliverHeld() instead of being posted.
    void holdCompletions(bool hold) { mHold = hold; }
    /// Posts the completions held back; answers how many.
    std::size_t deliverHeld();
    /// Drops the completions held back, as a service that never answers.
    void dropHeld() { mHeld.clear(); }
    int writeCount() const noexcept { return mWrites; }
    int readCount() const noexcept { return mReads; }

private:
    void complete(std::function<void()> completion);

    WriteMode mMode;
    common::String mUser{u""};
    common::String mEmail{u""};
    SessionEnd mEnded;
    std::optional<bool> mKept;
    std::map<common::String, std::map<common::String, platform::ValueDictionary>> mPaths;
    std::optional<common::String> mReadError;
    std::optional<std::pair<int, common::String>> mFailingWrite;
    bool mHold = false;
    std::deque<std::function<void()>> mHeld;
    int mWrites = 0;
    int mReads = 0;
};

}  // namespace app
