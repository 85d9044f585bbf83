/*
 * Plays the account service from plain maps and flags, splitting a request into two moments. The
 * call itself notes the operation's name in the asked list and queues a closure; the outcome is
 * decided and the completion run later, when the test calls answer(). Because a queued closure
 * reads accounts, the signed-in user and the injected failures as they stand at that later moment,
 * a test may change them between the request and its answer. Plain sign-out is the exception: it
 * takes effect inside the call.
 */
#pragma once

// An account service in memory for the account screens' logic: accounts by e-mail address, one
// signed-in user, answers held until the test lets them go (or drops them, as a service that
// never answers), and a refusal code injected per operation.

#include "DB/RemoteDBDelegate.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace accounttest {

using common::String;

class FakeAccountService : public app::RemoteDBDelegate {
public:
    // The e-mail address is the map key and not a member, so an account found here does not know
    // its own address.
    struct Account {
        String password;
        String name;
        String uid;
    };

    std::map<String, Account> accounts;
    // Empty means that no e-mail user is signed in. While the anonymous flag is set it wins over
    // this address in the getters below.
    String currentEmail{u""};
    bool anonymous = false;
    /// The next answer of this operation fails with the code (then the entry goes).
    std::map<std::string, std::int64_t> failNext;
    /// Sign-out answers false while set.
    bool refuseSignOut = false;
    /// What a sign-out tells of the session kept in the keyring, once answered.
    KeyringProblem forgetProblem = KeyringProblem::None;
    /// Whether the session is kept for the next start, and why not.
    std::optional<bool> kept;
    KeyringProblem notKeptBecause = KeyringProblem::NoKeyring;
    /// Sign-outs that wait to reach the service.
    std::size_t revocations = 0;
    /// Of those, the ones whose try could not reach the service.
    std::size_t unreached = 0;
    /// Operation names in the order they were asked.
    std::vector<std::string> asked;
    /// The new addresses an address-change link was mailed to.
    std::vector<String> linksSent;

    // The uid counts from the map's size before the insert, so the first account gets "uid-1" and
    // the second "uid-2". An address that is already present has its password, name and uid
    // replaced.
    void addAccount(const String& email, const String& password, const String& name) {
        accounts[email] = {password, name, u"uid-" + String::fromUtf8(std::to_string(accounts.size() + 1))};
    }
    // Changes the state directly, with no entry in the asked list and no held answer, so a test
    // can start out signed in. The address is not checked against the accounts.
    void signInAs(const String& email) {
        currentEmail = email;
        anonymous = false;
    }

    /// Lets every held answer run (in order); answers how many.
    std::size_t answer() {
        std::size_t count = 0;
        while (!mHeld.empty()) {
            // The closure is taken off the queue before it runs, since its completion may make a
            // new request or drop the rest, and both change the queue. An answer queued that way
            // runs in this same loop and is counted too.
            auto next = std::move(mHeld.front());
            mHeld.pop_front();
            next();
            ++count;
        }
        return count;
    }
    std::size_t held() const { return mHeld.size(); }
    void dropAnswers() { mHeld.clear(); }
    int count(const std::string& operation) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Requests that were refused or dropped
        // count as well, as names are noted when asked.
        for (const auto& name : asked) n += name == operation;
        return n;
    }

    bool isSignedIn() override { return anonymous || !currentEmail.isEmpty(); }
    String getCurrentUser() override {
        if (anonymous) return u"{\"uid\":\"anon\",\"email\":\"\",\"name\":\"\"}";
        auto found = accounts.find(currentEmail);
        if (found == accounts.end()) return u"";
        return u"{\"uid\":\"" + found->second.uid + u"\",\"email\":\"" + currentEmail + u"\",\"name\":\"" +
               found->second.name + u"\"}";
    }
    String getCurrentUserId() override {
        if (anonymous) return u"anon";
        auto found = accounts.find(currentEmail);
        return found == accounts.end() ? String(u"") : found->second.uid;
    }
    void signInAnonymously(UserIdCompletion completion) override {
        asked.push_back("signInAnonymously");
        hold([this, completion] {
            // This completion has no code parameter, so an injected code only decides that the
            // request fails; its number is not passed on.
            if (failing("signInAnonymously")) return completion(u"", String(u"refused"));
            anonymous = true;
            completion(u"anon", std::nullopt);
        });
    }
    /// Records merge into what the path held, as the service does.
    String addUser(const String& parentPath, const String& userId, const Fields& userFields,
                   WriteCompletion completion) override {
        asked.push_back("addUser");
        // Without a signed-in user nothing is queued: the completion never runs and the empty key
        // is the only sign of it.
        if (!isSignedIn()) return u"";
        // The key is settled here because the caller gets it at once, before the record is written
        // by the held answer.
        const String key = userId.isEmpty() ? String(u"pushed-key") : userId;
        hold([this, parentPath, key, userFields, completion] {
            if (failing("addUser")) return completion(String(u"refused"));
            // Path and key are joined as they are, so the path has to bring its own separator:
            // "users/" with "uid-1" is stored under "users/uid-1". Fields not named in this write
            // keep their earlier values.
            for (const auto& [name, value] : userFields) records[parentPath + key][name] = value;
            completion(std::nullopt);
        });
        return key;
    }
    bool signOutUser() override {
        asked.push_back("signOutUser");
        if (refuseSignOut) return false;
        currentEmail = u"";
        anonymous = false;
        return true;
    }
    // The user is signed out before this returns; only the word about the keyring waits for
    // answer(). It is noted as "signOutUser", and a refused sign-out never calls the completion.
    bool signOutUserWithCompletion(ForgetCompletion forgotten) override {
        if (!signOutUser()) return false;
        hold([this, forgotten] {
            if (forgotten) forgotten(forgetProblem);
        });
        return true;
    }
    std::optional<bool> isSessionKept() override { return isSignedIn() ? kept : std::nullopt; }
    KeyringProblem sessionNotKeptBecause() override { return notKeptBecause; }
    std::size_t revocationsPending() override { return revocations; }
    std::size_t revocationsUnreached() override { return unreached; }
    void signInUser(const String& email, const String& password, UserIdCodeCompletion completion) override {
        asked.push_back("signInUser");
        hold([this, email, password, completion] {
            // An injected failure comes before the account lookup, so it applies even to an
            // unknown address. Neither it nor a wrong password changes who is signed in.
            if (auto code = failing("signInUser")) return completion(u"", String(u"refused"), *code);
            auto found = accounts.find(email);
            if (found == accounts.end()) return completion(u"", String(u"no account"), app::DBErrors::UserNotFound);
            if (found->second.password != password) {
                return completion(u"", String(u"wrong password"), app::DBErrors::WrongPassword);
            }
            // The state changes before the completion runs, so a caller that asks for the current
            // user from inside it sees the new one.
            signInAs(email);
            completion(found->second.uid, std::nullopt, 0);
        });
    }
    void createUser(const String& email, const String& password, UserIdCodeCompletion completion) override {
        asked.push_back("createUser");
        hold([this, email, password, completion] {
            if (auto code = failing("createUser")) return completion(u"", String(u"refused"), *code);
            if (accounts.count(email)) return completion(u"", String(u"in use"), app::DBErrors::EmailAlreadyInUse);
            // The new account starts with an empty name; a display name takes a separate
            // updateDisplayName.
            addAccount(email, password, u"");
            signInAs(email);
            completion(accounts[email].uid, std::nullopt, 0);
        });
    }
    void updateDisplayName(const String& displayName, CodeCompletion completion) override {
        asked.push_back("updateDisplayName");
        hold([this, displayName, completion] {
            if (auto code = failing("updateDisplayName")) return completion(String(u"refused"), *code);
            accounts[currentEmail].name = displayName;
            completion(std::nullopt, 0);
        });
    }
    // Success leaves both the account's key and the signed-in address as they were, so the old
    // address still signs in afterwards.
    void updateEmailAddress(const String& emailAddress, const String& password, CodeCompletion completion) override {
        asked.push_back("updateEmailAddress");
        hold([this, emailAddress, password, completion] {
            if (auto code = failing("updateEmailAddress")) return completion(String(u"refused"), *code);
            if (accounts[currentEmail].password != password) return completion(String(u"wrong"), app::DBErrors::WrongPassword);
            // As the service does: a link goes to the new address, which is taken once it is opened.
            linksSent.push_back(emailAddress);
            completion(std::nullopt, 0);
        });
    }
    void deleteUser(const String& password, const String& path, CodeCompletion completion) override {
        asked.push_back("deleteUser");
        // Noted when asked, so a test can check the path even if the deletion is then refused or
        // never answered.
        deletedPath = path;
        hold([this, password, completion] {
            // Here the password is checked before the injected failure, so a wrong password leaves
            // that failure in place for the next try.
            if (accounts[currentEmail].password != password) return completion(String(u"wrong"), app::DBErrors::WrongPassword);
            if (auto code = failing("deleteUser")) return completion(String(u"refused"), *code);
            // The erase needs the address, so it has to come before the address is cleared.
            accounts.erase(currentEmail);
            currentEmail = u"";
            completion(std::nullopt, 0);
        });
    }
    void sendPasswordResetEmail(const String& emailAddress, CodeCompletion completion) override {
        asked.push_back("sendPasswordResetEmail");
        resetAddresses.push_back(emailAddress);
        hold([this, emailAddress, completion] {
            if (auto code = failing("sendPasswordResetEmail")) return completion(String(u"refused"), *code);
            if (!accounts.count(emailAddress)) return completion(String(u"no account"), app::DBErrors::UserNotFound);
            completion(std::nullopt, 0);
        });
    }
    void updatePassword(const String& password, const String& currentPassword, CodeCompletion completion) override {
        asked.push_back("updatePassword");
        hold([this, password, currentPassword, completion] {
            if (accounts[currentEmail].password != currentPassword) {
                return completion(String(u"wrong"), app::DBErrors::WrongPassword);
            }
            if (auto code = failing("updatePassword")) return completion(String(u"refused"), *code);
            accounts[currentEmail].password = password;
            completion(std::nullopt, 0);
        });
    }

    String deletedPath{u""};
    /// Stored records by path and key.
    std::map<String, Fields> records;
    std::vector<String> resetAddresses;

private:
    void hold(std::function<void()> answer) { mHeld.push_back(std::move(answer)); }
    // Looks up and uses up an injected failure, so with two held sign-ins and one entry only the
    // first fails. Callers test whether a code is present, not its value, so an entry of 0 also
    // makes the operation fail.
    std::optional<std::int64_t> failing(const std::string& operation) {
        auto found = failNext.find(operation);
        if (found == failNext.end()) return std::nullopt;
        // Copied out first, because erasing the entry invalidates the iterator.
        const std::int64_t code = found->second;
        failNext.erase(found);
        return code;
    }

    // Runs first in, first out. The closures capture this object by pointer and the arguments by
    // value, as the caller's references may be gone by the time an answer runs.
    std::deque<std::function<void()>> mHeld;
};

}  // namespace accounttest
