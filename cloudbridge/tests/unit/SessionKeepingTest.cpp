// The signed-in session kept between runs in a real keyring: a keyring daemon (gnome-keyring's
// Secret Service) on a session bus of the program's own, unlocked with a test password. A new
// session object, as a restart makes it, finds the reader signed in; a renewed token replaces the
// kept one; a sign-out or an end by the service forgets it; the keyring's files never hold the
// token in clear. A locked keyring, no Secret Service and one that never answers keep nothing,
// and no call waits past its deadline; a start says why it read no session kept, and a sign-out
// holds whatever the keyring's state.
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/plugin/SecretSessionStore.h"
#include "platform/testing/OwnKeyring.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>

namespace platform {
void PrintTo(KeyringProblem problem, std::ostream* out) {
    *out << (problem == KeyringProblem::None ? "None" : problem == KeyringProblem::Locked ? "Locked" : "NoKeyring");
}
}  // namespace platform

namespace {

using cloudbridge::CloudSession;
using cloudbridge::CloudUser;
using cloudbridge::SecretSessionStore;
using platform::testsupport::OwnKeyring;

const std::string kAccounts = "http://127.0.0.1:9/identitytoolkit.googleapis.com";
const std::string kProject = "keyring-project";

/// The program's session bus is the keyring's, from before any connection to a bus; the marks
/// of the sessions kept go to a data folder of its own.
class KeyringEnvironment : public ::testing::Environment {
public:
    static inline std::unique_ptr<OwnKeyring> keyring;
    void SetUp() override {
        if (OwnKeyring::unavailable()) return;
        keyring = std::make_unique<OwnKeyring>();
        if (!keyring->ready()) return;
        setenv("DBUS_SESSION_BUS_ADDRESS", keyring->busAddress.c_str(), 1);
        std::filesystem::create_directories(keyring->folder / "reader-data");
        setenv("XDG_DATA_HOME", (keyring->folder / "reader-data").c_str(), 1);
    }
    void TearDown() override { keyring.reset(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new KeyringEnvironment);

CloudUser reader(const std::string& refreshToken) {
    CloudUser user;
    user.uid = "uid-keyring-1";
    user.email = "keeper@example.org";
    user.displayName = "Kay \"Keeper\"";
    user.idToken = "id-token-never-kept";
    user.refreshToken = refreshToken;
    return user;
}

/// Runs the work on the session's worker, as the client's calls change the session, and waits
/// until it and the keyring's write it made are done.
void onWorker(CloudSession& session, std::function<void()> work) {
    std::promise<void> done;
    session.worker().post([&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

/// Waits until the work posted before it on the worker is done.
void drain(CloudSession& session) { onWorker(session, [] {}); }

std::optional<std::string> kept() { return KeyringEnvironment::keyring->secret({{"accounts", kAccounts}, {"project", kProject}}); }

/// Whether any file of the keyring daemon holds the text as it is.
bool inKeyringFiles(const std::string& text) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KeyringEnvironment::keyring->folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) return true;
    }
    return false;
}

class SessionKeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(KeyringEnvironment::keyring && KeyringEnvironment::keyring->ready()) << "the keyring did not start";
    }
};

TEST_F(SessionKeepingTest, ASessionKeptInTheKeyringComesBackInANewSessionWithItsLatestToken) {
    CloudSession first;
    first.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    EXPECT_FALSE(first.user()) << "nothing kept yet";
    onWorker(first, [&] { first.setUser(reader("refresh-token-one-0123456789")); });
    EXPECT_EQ(first.sessionKept(), true);
    const auto secret = kept();
    ASSERT_TRUE(secret);
    EXPECT_NE(secret->find("refresh-token-one-0123456789"), std::string::npos);
    EXPECT_EQ(secret->find("id-token-never-kept"), std::string::npos) << "only what renews the session";
    EXPECT_FALSE(inKeyringFiles("refresh-token-one-0123456789")) << "the keyring's files hold it encrypted";

    // A restart: a new session object takes the kept one back, its token to be renewed.
    CloudSession second;
    second.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    const auto back = second.user();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uid, "uid-keyring-1");
    EXPECT_EQ(back->email, "keeper@example.org");
    EXPECT_EQ(back->displayName, "Kay \"Keeper\"");
    EXPECT_EQ(back->refreshToken, "refresh-token-one-0123456789");
    EXPECT_TRUE(back->idToken.empty());
    EXPECT_LE(back->expires, std::chrono::steady_clock::now()) << "renewed at its first call";
    EXPECT_EQ(second.sessionKept(), true);

    // The service gives a new refresh token with every renewal: the kept one follows.
    CloudUser renewed = *back;
    renewed.refreshToken = "refresh-token-two-0123456789";
    onWorker(second, [&] { second.updateUser(renewed); });
    ASSERT_TRUE(kept());
    EXPECT_NE(kept()->find("refresh-token-two-0123456789"), std::string::npos);
    EXPECT_EQ(kept()->find("refresh-token-one-0123456789"), std::string::npos);

    CloudSession otherProject;
    otherProject.keepIn(std::make_shared<SecretSessionStore>(kAccounts, "another-project"));
    EXPECT_FALSE(otherProject.user()) << "one kept session per accounts service and project";

    // A sign-out on the app's thread: the keyring forgets the session on the worker.
    second.setUser(std::nullopt);
    drain(second);
    EXPECT_FALSE(kept());
    CloudSession third;
    third.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    EXPECT_FALSE(third.user());
}

// A session the service ends is forgotten too; when a change link mailed from here was used
// (a change ends the sessions, TOKEN_EXPIRED), the end names the new address, also after a
// restart, as long as the link lives; another end names none. An anonymous session is not kept.
TEST_F(SessionKeepingTest, ASessionTheServiceEndsIsForgottenAndAChangeLinkNamesTheNewAddress) {
    const struct {
        const char* name;
        std::int64_t code;
        bool linkSent;
        std::chrono::hours linkAge;
        std::string newEmail;
    } cases[] = {
        {"an address change", 17021, true, std::chrono::hours(0), "new.keeper@example.net"},
        {"a password change, no link", 17021, false, std::chrono::hours(0), ""},
        {"the account deleted", 17011, true, std::chrono::hours(0), ""},
        {"a link past its life", 17021, true, std::chrono::hours(2), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSession before;
        before.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
        onWorker(before, [&] {
            CloudUser user = reader("refresh-token-ended-0123456789");
            before.setUser(user);
            if (c.linkSent) before.changeLinkSent(user.uid, "new.keeper@example.net");
        });
        ASSERT_TRUE(kept());
        EXPECT_EQ(kept()->find("new.keeper") != std::string::npos, c.linkSent);
        CloudSession restarted;
        restarted.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
        ASSERT_TRUE(restarted.user());
        CloudUser ended = *restarted.user();
        ended.pendingSince -= c.linkAge;
        onWorker(restarted, [&] {
            restarted.updateUser(ended);
            restarted.endSession(ended, c.code);
        });
        EXPECT_FALSE(restarted.user());
        ASSERT_TRUE(restarted.lastEnd());
        EXPECT_EQ(restarted.lastEnd()->code, c.code);
        EXPECT_EQ(restarted.lastEnd()->newEmail, c.newEmail);
        EXPECT_FALSE(kept()) << "an ended session is not kept";
    }
    // The registration form's anonymous session is no account to sign in to again: not kept.
    CloudSession anonymous;
    anonymous.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    CloudUser registering = reader("refresh-token-anonymous-0123456789");
    registering.email.clear();
    onWorker(anonymous, [&] { anonymous.setUser(registering); });
    EXPECT_FALSE(kept());
    EXPECT_EQ(anonymous.sessionKept(), std::nullopt);
}

// A session kept, and the keyring then locked: a start reads nothing and says that the keyring is
// locked. The reader signs out meanwhile: the locked item cannot be deleted, nor unlocked (no
// prompt can be shown here), so the sign-out says so and marks it; once the keyring is unlocked,
// the next start is signed out all the same and removes the item. A later sign-in is kept again.
TEST_F(SessionKeepingTest, ASignOutWithTheKeyringLockedHoldsAndAStartSaysWhyItReadNoSession) {
    using cloudbridge::KeyringProblem;
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    auto store = [] { return std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(2000)); };
    CloudSession running;
    running.keepIn(store());
    onWorker(running, [&] { running.setUser(reader("refresh-token-left-0123456789")); });
    ASSERT_EQ(running.sessionKept(), true);
    ASSERT_TRUE(keyring.lock());

    CloudSession lockedStart;
    lockedStart.keepIn(store());
    EXPECT_FALSE(lockedStart.user()) << "a locked item is not read, and not unlocked";
    EXPECT_EQ(lockedStart.keptSessionUnread(), KeyringProblem::Locked) << "the start says why";
    onWorker(lockedStart, [&] { lockedStart.setUser(reader("refresh-token-while-locked")); });
    EXPECT_EQ(lockedStart.sessionKept(), false);
    EXPECT_EQ(lockedStart.notKeptBecause(), KeyringProblem::Locked) << "locked, not \"no keyring\"";

    onWorker(running, [&] { running.setUser(std::nullopt); });
    EXPECT_EQ(running.lastForget(), KeyringProblem::Locked) << "the sign-out says the session stays in the keyring";

    ASSERT_TRUE(keyring.unlock());
    ASSERT_TRUE(kept()) << "still in the keyring";
    CloudSession afterUnlock;
    afterUnlock.keepIn(store());
    EXPECT_FALSE(afterUnlock.user()) << "the session the reader signed out of is not used";
    EXPECT_EQ(afterUnlock.keptSessionUnread(), KeyringProblem::None) << "nothing to say: the reader signed out";
    EXPECT_FALSE(kept()) << "removed by the first start that could";

    CloudSession signedInAgain;
    signedInAgain.keepIn(store());
    onWorker(signedInAgain, [&] { signedInAgain.setUser(reader("refresh-token-after-0123456789")); });
    EXPECT_EQ(signedInAgain.sessionKept(), true);
    CloudSession next;
    next.keepIn(store());
    ASSERT_TRUE(next.user()) << "a session kept after the sign-out comes back";
    EXPECT_EQ(next.user()->refreshToken, "refresh-token-after-0123456789");
    onWorker(next, [&] { next.setUser(std::nullopt); });
    EXPECT_EQ(next.lastForget(), KeyringProblem::None);
    EXPECT_FALSE(kept());
}

// Nothing is prompted for and nothing waits: a locked keyring, a bus without a Secret Service and
// one that never answers all keep nothing, and the session says so.
TEST_F(SessionKeepingTest, ALockedKeyringNoSecretServiceAndOneThatNeverAnswersKeepNothing) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    CloudSession session;
    session.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(500)));
    onWorker(session, [&] { session.setUser(reader("refresh-token-locked-0123456789")); });
    ASSERT_EQ(session.sessionKept(), true);
    ASSERT_TRUE(keyring.lock());
    CloudSession afterLock;
    afterLock.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(500)));
    EXPECT_FALSE(afterLock.user()) << "a locked item is not read, and not unlocked";
    onWorker(afterLock, [&] { afterLock.setUser(reader("refresh-token-while-locked")); });
    EXPECT_EQ(afterLock.sessionKept(), false);

    keyring.stopKeyring();
    CloudSession none;
    none.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(500)));
    EXPECT_FALSE(none.user());
    EXPECT_EQ(none.keptSessionUnread(), cloudbridge::KeyringProblem::NoKeyring) << "one was kept: the start says why";
    onWorker(none, [&] { none.setUser(reader("refresh-token-no-service")); });
    EXPECT_EQ(none.sessionKept(), false);
    EXPECT_EQ(none.notKeptBecause(), cloudbridge::KeyringProblem::NoKeyring);
    EXPECT_TRUE(none.user()) << "signed in for this run all the same";
    // Signed out without a keyring: the one kept is marked, and no later start here uses it.
    onWorker(none, [&] { none.setUser(std::nullopt); });
    EXPECT_EQ(none.lastForget(), cloudbridge::KeyringProblem::NoKeyring);
    CloudSession afterSignOut;
    afterSignOut.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(500)));
    EXPECT_EQ(afterSignOut.keptSessionUnread(), cloudbridge::KeyringProblem::None) << "signed out: nothing to say";

    // A Secret Service that takes its name and never answers: each call ends at its deadline.
    platform::testsupport::ChildProcess silent;
    platform::testsupport::ChildProcess::Options options;
    const auto script = testenv::sourceDir() / "cloudbridge" / "tests" / "unit" /
                        "silent_secret_service.py";
    options.argv = {"/usr/bin/python3", script.string()};
    options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + keyring.busAddress};
    options.captureOutput = true;
    ASSERT_TRUE(silent.start(options));
    std::string said;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         said.find("ready") == std::string::npos && std::chrono::steady_clock::now() < deadline && silent.running();) {
        said += silent.readAvailable(std::chrono::milliseconds(50));
    }
    ASSERT_NE(said.find("ready"), std::string::npos) << "the silent service did not start";
    CloudSession unanswered;
    unanswered.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject, std::chrono::milliseconds(500)));
    EXPECT_FALSE(unanswered.user());
    onWorker(unanswered, [&] { unanswered.setUser(reader("refresh-token-unanswered")); });
    EXPECT_EQ(unanswered.sessionKept(), false);
}

}  // namespace
