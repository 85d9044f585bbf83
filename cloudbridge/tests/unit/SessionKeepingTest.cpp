// The signed-in session kept between runs in a real keyring: a keyring daemon (gnome-keyring's
// Secret Service) on a session bus of the program's own, unlocked with a test password. A new
// session object, as a restart makes it, finds the reader signed in; a renewed token replaces the
// kept one; a sign-out or an end by the service forgets it; the keyring's files never hold the
// token in clear. A locked keyring, no Secret Service and one that never answers keep nothing,
// and no call waits past its deadline; a start says why it read no session kept, and a sign-out
// holds whatever the keyring's state. A token still to be revoked outlives every way a run ends (a
// quit while the sign-out waits in the keyring, a kill during its first try, a start that cannot
// reach the service), and the next start sends it.
#include "KeyringPrompter.h"

#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/CurlTransport.h"
#include "cloudbridge/client/HttpTransport.h"
#include "cloudbridge/client/RevocationQueue.h"
#include "cloudbridge/plugin/SecretSessionStore.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/PluginInterfaces.h"
#include "platform/testing/OwnKeyring.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <condition_variable>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
void PrintTo(KeyringProblem problem, std::ostream* out) {
    switch (problem) {
        case KeyringProblem::None: *out << "None"; return;
        case KeyringProblem::Locked: *out << "Locked"; return;
        case KeyringProblem::NoKeyring: *out << "NoKeyring"; return;
        case KeyringProblem::Unmarked: *out << "Unmarked"; return;
    }
    *out << static_cast<int>(problem);
}
}  // namespace platform

namespace {

using cloudbridge::CloudSession;
using cloudbridge::CloudUser;
using cloudbridge::SecretSessionStore;
using platform::testsupport::OwnKeyring;

const std::string kAccounts = "http://127.0.0.1:9/identitytoolkit.googleapis.com";
const std::string kProject = "keyring-project";
/// What the child of the quit and kill cases does: "sign-out" or "start" (see SessionKeepingChild).
constexpr const char* kChildMode = "KAV_KEYRING_CHILD";

/// The program's session bus is the keyring's, from before any connection to a bus; the keyring's
/// prompts go to a prompter of the program's own on it (answered as each test says); the marks
/// of the sessions kept go to a data folder of its own.
class KeyringEnvironment : public ::testing::Environment {
public:
    static inline std::unique_ptr<OwnKeyring> keyring;
    static inline std::unique_ptr<cloudbridgetest::KeyringPrompter> prompter;
    void SetUp() override {
        // The child of a case uses its parent's keyring.
        if (OwnKeyring::unavailable() || std::getenv(kChildMode)) return;
        prompter = std::make_unique<cloudbridgetest::KeyringPrompter>();
        if (prompter->unavailable()) return;
        keyring = std::make_unique<OwnKeyring>(OwnKeyring::Kind::Unlocked,
                                               [](const std::string& bus) { return prompter->start(bus); });
        if (!keyring->ready()) return;
        setenv("DBUS_SESSION_BUS_ADDRESS", keyring->busAddress.c_str(), 1);
        std::filesystem::create_directories(keyring->folder / "reader-data");
        setenv("XDG_DATA_HOME", (keyring->folder / "reader-data").c_str(), 1);
    }
    void TearDown() override {
        keyring.reset();
        prompter.reset();
    }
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

/// The kept session's secret (not a revocation's: those are items of another schema).
std::optional<std::string> kept() {
    return KeyringEnvironment::keyring->secret(
        {{"xdg:schema", "org.kav.CloudSession"}, {"accounts", kAccounts}, {"project", kProject}});
}

/// Whether `holds` came true within a minute.
bool waitUntil(const std::function<bool()>& holds) {
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60); std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (holds()) return true;
    }
    return holds();
}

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
        if (auto missing = KeyringEnvironment::prompter->unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(KeyringEnvironment::keyring && KeyringEnvironment::keyring->ready()) << "the keyring did not start";
        // A case before may have ended the daemon.
        ASSERT_TRUE(KeyringEnvironment::keyring->ensureKeyring()) << "the keyring did not start again";
        // Each case from an empty keyring: what a case left to be revoked is no other case's.
        OwnKeyring& keyring = *KeyringEnvironment::keyring;
        platform::testsupport::runProgram({"env", "DBUS_SESSION_BUS_ADDRESS=" + keyring.busAddress, "secret-tool", "clear",
                                           "accounts", kAccounts, "project", kProject},
                                          std::chrono::seconds(10));
        std::filesystem::remove_all(keyring.folder / "reader-data" / "cloudbridge");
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
// locked. The reader signs out meanwhile: the locked item cannot be deleted, nor unlocked (the
// reader dismisses the keyring's prompt), so the sign-out says so and marks it; once the keyring
// is unlocked, the next start is signed out all the same and removes the item. A later sign-in is kept again.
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

    KeyringEnvironment::prompter->dismiss();  // the reader does not unlock the keyring
    onWorker(running, [&] { running.setUser(std::nullopt); });
    EXPECT_EQ(running.lastForget(), KeyringProblem::Locked) << "the sign-out says the session stays in the keyring";
    EXPECT_FALSE(KeyringEnvironment::prompter->expecting()) << "the keyring asked";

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

// A sign-out with the keyring locked: the keyring's own prompt asks for its password, and the
// reader types it after longer than any call to the keyring may take. The session is removed all
// the same (its delete has a deadline of its own, after the answer), the sign-out says nothing
// stays, and the next start is signed out.
TEST_F(SessionKeepingTest, ASignOutWhoseUnlockIsAnsweredAfterTheCallsDeadlineRemovesTheSession) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    CloudSession running;
    running.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    onWorker(running, [&] { running.setUser(reader("refresh-token-unlocked-late-0123456789")); });
    ASSERT_EQ(running.sessionKept(), true);
    ASSERT_TRUE(keyring.lock());

    KeyringEnvironment::prompter->answerWithPassword(OwnKeyring::Password, SecretSessionStore::Deadline + std::chrono::seconds(1));
    onWorker(running, [&] { running.setUser(std::nullopt); });
    EXPECT_FALSE(KeyringEnvironment::prompter->expecting()) << "the keyring asked the reader";
    EXPECT_EQ(running.lastForget(), cloudbridge::KeyringProblem::None) << "nothing stays in the keyring";
    EXPECT_FALSE(kept()) << "the session is gone from the keyring";
    CloudSession next;
    next.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    EXPECT_FALSE(next.user()) << "the next start is signed out";
    EXPECT_EQ(next.keptSessionUnread(), cloudbridge::KeyringProblem::None);
}

// A session that stays in the keyring (locked, the prompt dismissed) is marked so that no later
// start uses it; where the mark cannot be written (its folder cannot be made: a file stands in its
// place), the sign-out says so, not that the session will not be used.
TEST_F(SessionKeepingTest, ASignOutWhoseMarkCannotBeWrittenSaysSo) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    const std::filesystem::path blocked = keyring.folder / "mark-folder-is-a-file";
    std::ofstream(blocked) << "not a folder\n";
    auto store = [&] {
        return std::make_shared<SecretSessionStore>(kAccounts, kProject, SecretSessionStore::Deadline, blocked / "session-mark");
    };
    CloudSession running;
    running.keepIn(store());
    onWorker(running, [&] { running.setUser(reader("refresh-token-unmarked-0123456789")); });
    ASSERT_TRUE(kept());
    ASSERT_TRUE(keyring.lock());
    KeyringEnvironment::prompter->dismiss();
    onWorker(running, [&] { running.setUser(std::nullopt); });
    EXPECT_EQ(running.lastForget(), cloudbridge::KeyringProblem::Unmarked) << "neither removed nor marked";
    ASSERT_TRUE(keyring.unlock());
    // Removed by hand, as the reader would be asked to: the next case starts from an empty keyring.
    CloudSession cleanup;
    cleanup.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    onWorker(cleanup, [&] {
        cleanup.setUser(reader("refresh-token-cleanup-0123456789"));
        cleanup.setUser(std::nullopt);
    });
    EXPECT_FALSE(kept());
}

// A refresh token still to be revoked is kept in the keyring for the next start, encrypted there
// and beside the session (a later sign-in replaces nothing of it), until it is dropped; so is the
// token of a session that a sign-out could not remove (the keyring locked): the first start that
// removes it hands its token on to be revoked.
TEST_F(SessionKeepingTest, TokensStillToBeRevokedAreKeptInTheKeyringForTheNextStart) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    auto store = [] { return std::make_shared<SecretSessionStore>(kAccounts, kProject); };
    const auto tokens = [](const SecretSessionStore::Loaded& loaded) {
        std::vector<std::string> found;
        for (const CloudUser& user : loaded.revocations) found.push_back(user.uid + " " + user.refreshToken);
        return found;
    };
    const CloudUser ended = reader("refresh-token-to-revoke-0123456789");
    ASSERT_EQ(store()->keepRevocation(ended), cloudbridge::KeyringProblem::None);
    EXPECT_FALSE(inKeyringFiles("refresh-token-to-revoke-0123456789")) << "encrypted in the keyring";
    CloudSession signedIn;
    signedIn.keepIn(store());
    onWorker(signedIn, [&] { signedIn.setUser(reader("refresh-token-signed-in-0123456789")); });
    EXPECT_EQ(tokens(store()->load()), std::vector<std::string>{"uid-keyring-1 refresh-token-to-revoke-0123456789"});
    EXPECT_NE(store()->load().user, std::nullopt) << "the session kept beside it";
    store()->dropRevocation(ended);
    EXPECT_EQ(tokens(store()->load()), std::vector<std::string>{});

    ASSERT_TRUE(keyring.lock());
    KeyringEnvironment::prompter->dismiss();
    onWorker(signedIn, [&] { signedIn.setUser(std::nullopt); });
    ASSERT_EQ(signedIn.lastForget(), cloudbridge::KeyringProblem::Locked);
    ASSERT_TRUE(keyring.unlock());
    const SecretSessionStore::Loaded handedOn = store()->load();
    EXPECT_EQ(tokens(handedOn), std::vector<std::string>{"uid-keyring-1 refresh-token-signed-in-0123456789"})
        << "the session left in the keyring, removed now, goes to be revoked";
    EXPECT_FALSE(kept());
    EXPECT_EQ(tokens(store()->load()), std::vector<std::string>{"uid-keyring-1 refresh-token-signed-in-0123456789"})
        << "kept as a revocation of its own until it is dropped: a run that cannot reach the service loses nothing";
    ASSERT_EQ(handedOn.revocations.size(), 1u);
    store()->dropRevocation(handedOn.revocations.front());
    EXPECT_EQ(tokens(store()->load()), std::vector<std::string>{});
}

/// A service that cannot be reached until `reachable`, then renews any token (to "refresh-renewed")
/// and revokes any; it keeps what it was asked. Held, a request waits for release() before its answer.
class RevokingService : public cloudbridge::HttpTransport {
public:
    cloudbridge::HttpResponse send(const cloudbridge::HttpRequest& request) override {
        std::unique_lock lock(mutex);
        asked.push_back(request.url + " " + request.body);
        if (holding) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return !holding; });
        }
        if (!reachable) return {0, "", "Couldn't connect to server"};
        if (request.url.find("/token?") != std::string::npos) {
            return {200, R"({"id_token":"id-renewed","refresh_token":"refresh-renewed","expires_in":"3600","user_id":"uid-keyring-1"})", ""};
        }
        return {200, "{}", ""};
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex);
        return asked;
    }
    void hold() {
        std::lock_guard lock(mutex);
        holding = true;
    }
    /// Whether a request came and waits.
    bool waitHeld() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return held; });
    }
    void release() {
        std::lock_guard lock(mutex);
        holding = false;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> asked;
    std::atomic<bool> reachable{false};
    bool holding = false;
    bool held = false;
};

/// The session's calls go to the service.
void callingAt(CloudSession& session, std::shared_ptr<RevokingService> service) {
    cloudbridge::CloudOptions options;
    options.apiKey = "key";
    options.identityBase = "http://127.0.0.1:9/identity";
    options.tokenBase = "http://127.0.0.1:9/secure";
    session.configure(options, std::move(service));
}

// A revocation kept at an earlier run is sent at the next start, tried again until the service
// answers; kept without an ID token, it is renewed first, and the token that renewal gives is the
// one revoked. Once done it is kept no more.
TEST_F(SessionKeepingTest, ARevocationKeptAtAnEarlierRunIsSentAtTheNextStartOnceTheServiceAnswers) {
    auto store = [] { return std::make_shared<SecretSessionStore>(kAccounts, kProject); };
    ASSERT_EQ(store()->keepRevocation(reader("refresh-token-from-before-0123456789")), cloudbridge::KeyringProblem::None);
    auto service = std::make_shared<RevokingService>();
    CloudSession next;
    callingAt(next, service);
    next.keepIn(store());
    ASSERT_TRUE(waitUntil([&] { return !service->requests().empty(); })) << "tried at the start";
    EXPECT_EQ(next.revocations().pending(), 1u) << "the service could not be reached: it waits";
    service->reachable = true;
    ASSERT_TRUE(waitUntil([&] { return next.revocations().pending() == 0; })) << "sent again once the service answers";
    const auto asked = service->requests();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_NE(asked[asked.size() - 2].find("refresh-token-from-before-0123456789"), std::string::npos) << "renewed first";
    EXPECT_NE(asked.back().find("v2/accounts:revokeToken"), std::string::npos) << asked.back();
    EXPECT_NE(asked.back().find("\"token\":\"refresh-renewed\""), std::string::npos) << asked.back();
    drain(next);
    EXPECT_TRUE(store()->load().revocations.empty()) << "kept no more";
}


// A sign-out while the keyring is locked waits for the reader to answer its unlock prompt: its
// token is pending then, never unreached (the service was not tried); a try the service does not
// answer makes it so, and the answer ends both.
TEST_F(SessionKeepingTest, ASignOutWaitingForTheKeyringsPromptIsPendingButNotUnreached) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    auto service = std::make_shared<RevokingService>();
    CloudSession session;
    callingAt(session, service);
    session.keepIn(std::make_shared<SecretSessionStore>(kAccounts, kProject));
    onWorker(session, [&] { session.setUser(reader("refresh-token-locked-out-0123456789")); });
    ASSERT_EQ(session.sessionKept(), true);
    ASSERT_TRUE(keyring.lock());
    KeyringEnvironment::prompter->answerWithPassword(OwnKeyring::Password, std::chrono::seconds(5));
    // As the plug-in signs out: the token handed on, the session ended, its revocation tried.
    session.revocations().hand(*session.user());
    session.setUser(std::nullopt);
    session.worker().post([&] { session.revocations().tryNow(); });
    ASSERT_TRUE(waitUntil([] { return !KeyringEnvironment::prompter->expecting(); })) << "the keyring asks the reader";
    EXPECT_EQ(session.revocations().pending(), 1u);
    EXPECT_EQ(session.revocations().unreached(), 0u) << "it waits for the reader, not for the service";
    ASSERT_TRUE(waitUntil([&] { return session.revocations().unreached() == 1; })) << "its try had no answer";
    EXPECT_EQ(session.revocations().pending(), 1u);
    service->reachable = true;
    session.worker().post([&] { session.revocations().tryNow(); });
    ASSERT_TRUE(waitUntil([&] { return session.revocations().pending() == 0; })) << "sent once the service answers";
    EXPECT_EQ(session.revocations().unreached(), 0u);
    drain(session);
    EXPECT_TRUE(keyring.unlock());
}

// A sign-out cut off leaves its token to the next start, in the keyring: one that left the session in
// a locked keyring (the start removes it and hands its token on), one ended before the keyring forgot
// the session (its token kept first). That start is signed out and cannot reach the service: the
// token waits, counted while its try is under way, and outlives the run; the start after sends it,
// and then it is kept no more.
TEST_F(SessionKeepingTest, ATokenACutOffSignOutLeftOutlivesAStartThatCannotReachTheService) {
    using cloudbridge::KeyringProblem;
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    auto store = [] { return std::make_shared<SecretSessionStore>(kAccounts, kProject); };
    const CloudUser left = reader("refresh-token-cut-off-0123456789");
    const struct {
        const char* name;
        std::function<bool()> cutOff;
    } cases[] = {
        {"left in a locked keyring",
         [&] {
             CloudSession running;
             running.keepIn(store());
             onWorker(running, [&] { running.setUser(left); });
             if (!keyring.lock()) return false;
             KeyringEnvironment::prompter->dismiss();
             onWorker(running, [&] { running.setUser(std::nullopt); });
             return running.lastForget() == KeyringProblem::Locked && keyring.unlock();
         }},
        {"ended before the keyring forgot it",
         [&] { return store()->save(left) == KeyringProblem::None && store()->keepRevocation(left) == KeyringProblem::None; }},
    };
    // Each case on its own: a failed assertion ends its case alone.
    for (const auto& c : cases) [&] {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.cutOff()) << "the sign-out was cut off so";
        {
            auto unreachable = std::make_shared<RevokingService>();
            unreachable->hold();
            CloudSession start;
            callingAt(start, unreachable);
            start.keepIn(store());
            EXPECT_FALSE(start.user()) << "the reader signed out";
            ASSERT_TRUE(unreachable->waitHeld()) << "tried at the start";
            EXPECT_EQ(start.revocations().pending(), 1u) << "counted while its try is under way";
            unreachable->release();
            drain(start);
            EXPECT_EQ(start.revocations().pending(), 1u) << "the service could not be reached: it waits";
            EXPECT_FALSE(kept()) << "the session is gone from the keyring";
        }
        auto service = std::make_shared<RevokingService>();
        service->reachable = true;
        CloudSession next;
        callingAt(next, service);
        next.keepIn(store());
        EXPECT_FALSE(next.user());
        ASSERT_TRUE(waitUntil([&] { return next.revocations().pending() == 0; }));
        const auto asked = service->requests();
        ASSERT_EQ(asked.size(), 2u) << "the token is sent by the start after";
        EXPECT_NE(asked.front().find("\"refresh_token\":\"refresh-token-cut-off-0123456789\""), std::string::npos)
            << "renewed first: " << asked.front();
        EXPECT_NE(asked.back().find("v2/accounts:revokeToken"), std::string::npos) << asked.back();
        drain(next);
        EXPECT_TRUE(store()->load().revocations.empty()) << "kept no more";
    }();
}

/// The plug-in as the app loads it, its calls to `host`, its options file in `bundle`.
std::shared_ptr<platform::RegisteredObject> startPlugin(const std::string& host, const std::string& bundle) {
    platform::ClassRegistry::shared().setPluginFolder(CLOUDBRIDGE_PLUGIN_DIR);
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
    auto* start = dynamic_cast<platform::IInitPlugin*>(object.get());
    const common::String url = common::String::fromUtf8(host);
    if (!start || !start->initializeLibrary({{u"CloudAuthHost", url}, {u"CloudDatabaseHost", url}, {u"CloudAnalyticsHost", url}},
                                            platform::Bundle{bundle}))
        return nullptr;
    return platform::ClassRegistry::shared().create(u"cloudbridgeDatabase");
}

// The program of the quit and kill cases, its keyring its parent's and its service the parent's
// loopback one: "sign-out" signs up and out as the app does (the keyring locked before the sign-out
// with KAV_KEYRING_CHILD_LOCK), says "signed out" on descriptor 3 and returns, as a quit does, once
// the file KAV_KEYRING_CHILD_QUIT names is there (without one it waits to be killed); with
// KAV_KEYRING_CHILD_HOLD it says "forgotten" once the keyring forgot the session and holds the
// session's worker there, before the revocation's try, until it is killed; "start" only starts, and
// returns once no revocation waits. Skipped in an ordinary run.
TEST(SessionKeepingChild, SignsOutOrStartsAsItsParentSays) {
    const char* mode = std::getenv(kChildMode);
    if (!mode) GTEST_SKIP() << "the program of the quit and kill cases";
    auto cloud = startPlugin(std::getenv("KAV_KEYRING_CHILD_HOST"), std::getenv("KAV_KEYRING_CHILD_BUNDLE"));
    ASSERT_TRUE(cloud) << "the plug-in did not start";
    auto& keeping = dynamic_cast<platform::ISessionKeeping&>(*cloud);
    if (std::string(mode) == "start") {
        EXPECT_TRUE(waitUntil([&] { return keeping.revocationsPending() == 0; })) << "the revocations kept went out";
        return;
    }
    std::promise<bool> signedUp;
    dynamic_cast<platform::ICreateUser&>(*cloud).createUserWithEmail(
        u"keeper@example.org", u"secret-1",
        [&](const common::String&, const platform::OptionalError& error, std::int64_t) { signedUp.set_value(!error); });
    auto done = signedUp.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ASSERT_TRUE(done.get()) << "signed up";
    ASSERT_EQ(keeping.sessionKept(), true);
    if (std::getenv("KAV_KEYRING_CHILD_LOCK")) {
        ASSERT_TRUE(platform::testsupport::runProgram({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.secrets",
                                                       "/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
                                                       "array:objpath:" + std::string(OwnKeyring::Collection)},
                                                      std::chrono::seconds(10)));
    }
    if (std::getenv("KAV_KEYRING_CHILD_HOLD")) {
        ASSERT_TRUE(dynamic_cast<platform::ISignOutUserWithCompletion&>(*cloud).signOutUserWithCompletion([](auto) {
            dprintf(3, "forgotten\n");
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }));
    } else {
        ASSERT_TRUE(dynamic_cast<platform::ISignOutUser&>(*cloud).signOutUser());
    }
    dprintf(3, "signed out\n");
    const char* quit = std::getenv("KAV_KEYRING_CHILD_QUIT");
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2); std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (quit && std::filesystem::exists(quit)) return;
    }
    FAIL() << "neither quit nor killed";
}

// Every way the app's run ends while a sign-out's work is still queued keeps what the session owes:
// a quit while the sign-out's forget waits for the reader's answer to the keyring's unlock prompt
// (the reader answers after the quit; the service cannot take the revocation), a quit while the
// revocation's first try waits for a service that accepted it and never finishes its answer, a
// kill once the keyring forgot the session and before the revocation's first try (the token handed
// on was kept before the forget), and a kill while that try waits for the service. A quit ends
// cleanly once the queued work is done (the forget, then the revocation's try), and within the
// session's ending limit, well before the call's own limit; in each the token is kept in the
// keyring, and the next start sends it.
TEST_F(SessionKeepingTest, AQuitOrAKillWhileASignOutIsUnderWayLeavesItsTokenToTheNextStart) {
    OwnKeyring& keyring = *KeyringEnvironment::keyring;
    const std::string key = "keyring-child-key";
    const std::filesystem::path bundle = keyring.folder / "bundle";
    std::filesystem::create_directories(bundle / "assets");
    std::ofstream(bundle / "assets" / "GoogleService-Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>API_KEY</key><string>" << key
        << "</string><key>PROJECT_ID</key><string>keyring-child</string><key>DATABASE_URL</key>"
           "<string>https://keyring.example.invalid</string></dict></plist>\n";
    const std::string revokePath = "/identitytoolkit.googleapis.com/v2/accounts:revokeToken?key=" + key;
    const std::string renewalPath = "/securetoken.googleapis.com/v1/token?key=" + key;
    const auto answer = [](int status, std::string body) {
        LocalHttpServer::Response response;
        response.status = status;
        response.body = std::move(body);
        return response;
    };
    enum class End { Quit, QuitDuringTheTry, KillBeforeTheTry, KillDuringTheTry };
    const struct {
        const char* name;
        End end;
    } cases[] = {{"a quit while the forget waits in the keyring's prompt", End::Quit},
                 {"a quit while the revocation's first try waits for a service that never answers", End::QuitDuringTheTry},
                 {"a kill after the forget, before the revocation's first try", End::KillBeforeTheTry},
                 {"a kill during the revocation's first try", End::KillDuringTheTry}};
    // Each case on its own: a failed assertion ends its case alone.
    for (const auto& c : cases) [&] {
        SCOPED_TRACE(c.name);
        const bool quit = c.end == End::Quit || c.end == End::QuitDuringTheTry;
        const bool duringTheTry = c.end == End::QuitDuringTheTry || c.end == End::KillDuringTheTry;
        LocalHttpServer service;
        service.set("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=" + key,
                    answer(200, R"({"localId":"uid-keyring-1","email":"keeper@example.org","idToken":"id-token-signed-up",)"
                                R"("refreshToken":"refresh-token-signed-up-0123456789","expiresIn":"3600"})"));
        service.set(renewalPath, answer(200, R"({"id_token":"id-renewed","refresh_token":"refresh-renewed","expires_in":"3600",)"
                                             R"("user_id":"uid-keyring-1"})"));
        LocalHttpServer::Timing stall;
        stall.stall = duringTheTry;
        service.set(revokePath, answer(503, R"({"error":{"code":503,"message":"UNAVAILABLE"}})"), stall);
        const std::filesystem::path quitFile = keyring.folder / "quit";
        std::filesystem::remove(quitFile);
        const auto child = [&](const std::string& mode, std::vector<std::string> environment) {
            auto program = std::make_unique<platform::testsupport::ChildProcess>();
            platform::testsupport::ChildProcess::Options options;
            options.argv = {"/proc/self/exe", "--gtest_filter=SessionKeepingChild.SignsOutOrStartsAsItsParentSays"};
            environment.insert(environment.end(), {std::string(kChildMode) + "=" + mode, "KAV_KEYRING_CHILD_HOST=" + service.url(""),
                                                   "KAV_KEYRING_CHILD_BUNDLE=" + bundle.string(), "GTEST_TOTAL_SHARDS=1",
                                                   "GTEST_SHARD_INDEX=0"});
            options.environment = std::move(environment);
            options.statusDescriptor = 3;
            options.logFile = (keyring.folder / ("child-" + mode + ".log")).string();
            EXPECT_TRUE(program->start(options));
            return program;
        };
        const auto log = [&](const std::string& mode) {
            std::ifstream in(keyring.folder / ("child-" + mode + ".log"));
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const bool locked = c.end == End::Quit;
        if (locked) KeyringEnvironment::prompter->answerWithPassword(OwnKeyring::Password, std::chrono::seconds(3));
        std::vector<std::string> signOutEnvironment;
        if (locked) signOutEnvironment.push_back("KAV_KEYRING_CHILD_LOCK=1");
        if (quit) signOutEnvironment.push_back("KAV_KEYRING_CHILD_QUIT=" + quitFile.string());
        if (c.end == End::KillBeforeTheTry) signOutEnvironment.push_back("KAV_KEYRING_CHILD_HOLD=1");
        auto signingOut = child("sign-out", signOutEnvironment);
        const auto tryReachedTheService = [&] {
            return waitUntil([&] {
                const auto requests = service.requests();
                return std::any_of(requests.begin(), requests.end(), [&](const auto& r) { return r.path == revokePath; });
            });
        };
        const std::string awaited = c.end == End::KillBeforeTheTry ? "forgotten" : "signed out";
        std::string said;
        while (said.find(awaited) == std::string::npos && signingOut->pipeOpen()) said += signingOut->readAvailable(std::chrono::seconds(1));
        ASSERT_NE(said.find(awaited), std::string::npos) << log("sign-out");
        if (quit) {
            if (locked) {
                ASSERT_TRUE(waitUntil([] { return !KeyringEnvironment::prompter->expecting(); })) << "the keyring asks the reader";
            } else {
                ASSERT_TRUE(tryReachedTheService()) << "the first try reaches the service";
            }
            std::ofstream(quitFile) << "quit\n";
            // The try began before the quit with the call's own limit: the quit cuts it well before.
            ASSERT_TRUE(signingOut->waitForExit(cloudbridge::CurlTransport::Limits{}.total / 2))
                << "the quit waits for the service no longer than the session's ending limit: " << log("sign-out");
            EXPECT_EQ(signingOut->exitStatus(), 0) << "the quit ends cleanly: " << log("sign-out");
            if (locked) {
                EXPECT_TRUE(KeyringEnvironment::keyring->unlock());
            }
        } else {
            if (c.end == End::KillDuringTheTry) {
                ASSERT_TRUE(tryReachedTheService()) << "the first try reaches the service";
            } else {
                EXPECT_FALSE(kept()) << "the keyring forgot the session";
            }
            ASSERT_EQ(kill(signingOut->pid(), SIGKILL), 0);
            signingOut->stop(std::chrono::seconds(2));
            EXPECT_EQ(signingOut->exitStatus(), 128 + SIGKILL);
        }
        const auto revokes = [&] {
            std::vector<std::string> bodies;
            for (const auto& request : service.requests())
                if (request.path == revokePath) bodies.push_back(request.body);
            return bodies;
        };
        const std::size_t triedInTheRun = c.end == End::KillBeforeTheTry ? 0 : 1;
        ASSERT_EQ(revokes().size(), triedInTheRun) << "tried in the run as far as it went";
        if (triedInTheRun > 0) {
            EXPECT_NE(revokes().front().find("refresh-token-signed-up-0123456789"), std::string::npos);
        }

        service.set(revokePath, answer(200, "{}"));
        auto start = child("start", {});
        ASSERT_TRUE(start->waitForExit(std::chrono::minutes(2)));
        EXPECT_EQ(start->exitStatus(), 0) << log("start");
        std::vector<std::string> renewals;
        for (const auto& request : service.requests())
            if (request.path == renewalPath) renewals.push_back(request.body);
        ASSERT_EQ(renewals.size(), 1u) << "the next start renews the token kept, to revoke it";
        EXPECT_NE(renewals.front().find("refresh-token-signed-up-0123456789"), std::string::npos) << renewals.front();
        ASSERT_EQ(revokes().size(), triedInTheRun + 1);
        EXPECT_NE(revokes().back().find("\"token\":\"refresh-renewed\""), std::string::npos) << revokes().back();
    }();
}

}  // namespace
