// The remote database adapter as the app uses it (FirebaseDBWrapper -> DatabaseManager -> the
// cloud wrapper's plug-in loaded by class name) against the project's account and record
// service over the PostgreSQL of the test fixture: the codes the screens choose their messages
// by, taken from real answers; a deletion with a wrong password that leaves record and account;
// the changes of name, address and password; the reset mail; and a log that keeps the typed
// address, name and password out. And the annotation synchronisation over the same adapter
// while the service cannot be reached. One service for the program; each case has accounts of
// its own. And a sign-out leaves no refresh token of its account live: after a name change, and
// while the service is stopped (the revocation goes once it answers).

#include "../support/CloudServiceProcess.h"
#include "../support/TempDataHome.h"

#include "DB/DBManager.h"
#include "DB/FirebaseDBWrapper.h"
#include "accounts/UserAccount.h"
#include "annotations/AnnotationSync.h"
#include "common/lang/Log.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/PluginInterfaces.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <arpa/inet.h>
#include <chrono>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>
#include <random>
#include <thread>

namespace {

using app::DBErrors;
using app::FirebaseDBWrapper;
using common::String;

// Upper limit for one wait. A wait ends as soon as its condition holds, so the length costs time
// only in a failing run.
constexpr auto Patience = std::chrono::seconds(60);

/// A port of 127.0.0.1 on which nothing listens (it was free a moment ago).
int unusedPort() {
    // Binds with port 0, which makes the system choose a free port, reads the choice back and
    // closes the socket, so that a connection to that port is refused.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The port is stored in network byte order and must be turned round before it goes into a URL.
    return ntohs(address.sin_port);
}

/// The service and the plug-in, started once for the program.
class ServiceEnvironment : public ::testing::Environment {
public:
    // Stays null when the service cannot run on this machine; the fixture then skips its cases
    // before touching it.
    static inline testsupport::CloudServiceProcess* service = nullptr;
    // Guards logText: the sink appends under it, and a test that reads the text must hold it as
    // well.
    static inline std::mutex logMutex;
    static inline std::string logText;

    void SetUp() override {
        // Returns without a failure, so the program still runs and reports its cases as skipped.
        if (testsupport::CloudServiceProcess::unavailable()) return;
        common::Log::setLevel(common::LogLevel::Info);
        // Installed before the service and the plug-in start, so their first lines are collected
        // too; the check on the log needs the whole run.
        common::Log::setSink([](common::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex);
            logText += line + "\n";
        });
        service = new testsupport::CloudServiceProcess;
        ASSERT_TRUE(service->start(CLOUDBRIDGE_SERVICE, "accounts_adapter_tests")) << service->log();
        // Written into the bundle folder that pointAt() names, so it has to be there before the
        // wrapper is started.
        service->writeOptions(service->folder / "bundle" / "assets");
        platform::ClassRegistry::shared().setPluginFolder(CLOUDBRIDGE_PLUGIN_DIR);
        pointAt(service->url);
    }
    /// Starts the cloud wrapper (again) with `url` as the host of all its services.
    static void pointAt(const std::string& url) {
        // The plug-in class is looked up by name, so the plug-in folder must be set first. A
        // failed check here ends only this function; the calling test goes on.
        auto init = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
        auto* start = dynamic_cast<platform::IInitPlugin*>(init.get());
        ASSERT_TRUE(start);
        const String host = String::fromUtf8(url);
        // Accounts and records are served by one process, so both hosts get the same URL. The
        // offline case calls this in the middle of a test to move the wrapper to a dead port and
        // back.
        ASSERT_TRUE(start->initializeLibrary({{u"CloudAuthHost", host}, {u"CloudDatabaseHost", host}},
                                             platform::Bundle{(service->folder / "bundle").string()}));
    }
    void TearDown() override {
        // The sink goes first, so that lines logged while the service is being deleted are no
        // longer collected.
        common::Log::setSink({});
        delete service;
        service = nullptr;
    }
};

// Registered while the program's static objects are set up, so it is in place before the tests
// start without a main() here. The framework takes ownership and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

// Calls the adapter and runs the main queue by hand until the reply has come, which makes each
// asynchronous call look like a plain one. The service outlives the cases, so they keep apart
// through fresh addresses and a sign-out before and after.
class RemoteAccountServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = testsupport::CloudServiceProcess::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(ServiceEnvironment::service);
        // The replies are delivered through this queue, so it must be in place before the adapter
        // is used.
        platform::setMainQueue(&queue);
        remote.signOutUser();
    }
    void TearDown() override {
        // Signs out while the queue is still set, then clears the global pointer, because the
        // queue dies with the fixture.
        remote.signOutUser();
        platform::setMainQueue(nullptr);
    }

    /// A fresh address for this case.
    static String address(const std::string& who) {
        static std::mt19937_64 random{std::random_device{}()};
        return String::fromUtf8(who + "." + std::to_string(random() % 1000000000) + "@example.org");
    }

    /// Runs the main queue until `done` holds.
    template <typename Done>
    bool await(Done done) {
        // Uses the steady clock, so a change of the system time neither shortens nor stretches the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The short slices matter for conditions that no queued task announces, such as a
            // token count read from the database: they are looked at again after each slice.
            queue.waitAndRun(std::chrono::milliseconds(200));
        }
        return true;
    }

    // Collects one reply. The flag is separate because an empty error means success and so cannot
    // tell "no answer yet" from "done".
    struct Answer {
        bool came = false;
        String userId;
        FirebaseDBWrapper::Error error;
        std::int64_t code = -1;
    };
    // Sign-in and sign-up take the same arguments and reply alike, so both go through one helper
    // by member pointer.
    Answer signIn(const String& email, const String& password) { return userAnswer(&FirebaseDBWrapper::signInUser, email, password); }
    Answer create(const String& email, const String& password) { return userAnswer(&FirebaseDBWrapper::createUser, email, password); }
    template <typename Method>
    Answer userAnswer(Method method, const String& email, const String& password) {
        Answer answer;
        (remote.*method)(email, password, [&](String id, FirebaseDBWrapper::Error error, std::int64_t code) {
            // Checks on each reply that the adapter brought it back to the main thread and did not
            // call from a worker.
            EXPECT_TRUE(queue.isMainThread());
            answer = {true, id, error, code};
        });
        EXPECT_TRUE(await([&] { return answer.came; }));
        return answer;
    }
    template <typename Call>
    Answer codeAnswer(Call call) {
        Answer answer;
        // For calls that report no user: the id stays empty. The caller passes a lambda that
        // receives this callback and hands it to the method under test.
        call([&](FirebaseDBWrapper::Error error, std::int64_t code) { answer = {true, u"", error, code}; });
        EXPECT_TRUE(await([&] { return answer.came; }));
        return answer;
    }

    /// The refresh tokens of the account that would still renew a session.
    static int liveRefreshTokens(const String& uid) {
        // Asks the database directly over a connection of its own, so the count does not depend on
        // the adapter and still works while the service is stopped.
        PGconn* connection = PQconnectdb(ServiceEnvironment::service->conninfo().c_str());
        // Stays -1 when the query fails, so a lost connection cannot pass for "no tokens left".
        int count = -1;
        const std::string key = uid.toUtf8();
        const char* values[] = {key.c_str()};
        // A token counts as live when it has not expired and its generation equals the account's,
        // so raising the account's generation ends its older tokens without deleting rows. The id
        // goes in as a parameter and needs no quoting.
        PGresult* result = PQexecParams(connection,
                                        "SELECT count(*) FROM refresh_tokens t JOIN accounts a ON a.uid = t.uid "
                                        "WHERE t.uid = $1 AND t.expires > now() AND t.generation = a.generation",
                                        1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(result) == PGRES_TUPLES_OK) count = std::atoi(PQgetvalue(result, 0, 0));
        // Results and connections of libpq must be released by hand, after a failed query too.
        PQclear(result);
        PQfinish(connection);
        return count;
    }
    /// Waits until the plug-in's calls asked before this one are done (its calls go out in order).
    void drainPlugin() { codeAnswer([&](auto done) { remote.sendPasswordResetEmail(u"nobody@example.org", done); }); }

    // Declared before the adapter and therefore destroyed after it.
    platform::ManualMainQueue queue;
    FirebaseDBWrapper remote;
};

TEST_F(RemoteAccountServiceTest, CodesOfTheRefusalsComeFromTheServicesAnswers) {
    const String email = address("codes");
    ASSERT_EQ(create(email, u"first-secret").code, DBErrors::None);
    // Creating an account also signs it in; without this the check below that nobody is signed in
    // would fail at the first case.
    remote.signOutUser();
    const struct {
        const char* what;
        bool creating;
        String email;
        String password;
        std::int64_t code;
    } cases[] = {
        {"wrong password", false, email, u"not-the-secret", DBErrors::WrongPassword},
        {"no account, answered as a wrong password", false, address("nobody"), u"first-secret", DBErrors::WrongPassword},
        {"malformed address", false, u"not-an-address", u"first-secret", DBErrors::InvalidEmail},
        {"address in use", true, email, u"other-secret", DBErrors::EmailAlreadyInUse},
        {"weak password", true, address("weak"), u"12345", DBErrors::WeakPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = c.creating ? create(c.email, c.password) : signIn(c.email, c.password);
        EXPECT_TRUE(answer.error);
        EXPECT_EQ(answer.userId, u"");
        EXPECT_EQ(answer.code, c.code);
        EXPECT_FALSE(remote.isSignedIn());
    }
    // The counter-check: after all the refusals the right password still opens the account, so the
    // codes above come from the input and not from a blocked service.
    const Answer right = signIn(email, u"first-secret");
    EXPECT_FALSE(right.error);
    EXPECT_EQ(right.code, DBErrors::None);
    EXPECT_EQ(remote.getCurrentUserId(), right.userId);
}

TEST_F(RemoteAccountServiceTest, CurrentUserCarriesNameAndAddressAnonymousUserNeither) {
    bool anonymous = false;
    // This callback has no code argument, so the userAnswer() helper does not fit and the wait is
    // written out.
    remote.signInAnonymously([&](String id, FirebaseDBWrapper::Error error) { anonymous = !error && !id.isEmpty(); });
    ASSERT_TRUE(await([&] { return anonymous; }));
    EXPECT_TRUE(remote.isSignedIn());
    // An anonymous user counts as signed in but not as a signed-in account, because it has no
    // address.
    EXPECT_EQ(app::UserAccount::getUserInfo(remote).email, u"");
    EXPECT_FALSE(app::UserAccount::hasSignedInAccount(remote));
    remote.signOutUser();

    const String email = address("named");
    ASSERT_EQ(create(email, u"named-secret").code, DBErrors::None);
    // The quotes and the non-ASCII letter must survive the way to the service and back through the
    // current-user JSON, where quotes are escaped.
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateDisplayName(u"Zoë \"Q\" Reader", done); }).code, DBErrors::None);
    const auto info = app::UserAccount::getUserInfo(remote);
    EXPECT_EQ(info.name, u"Zoë \"Q\" Reader");
    EXPECT_EQ(info.email, email);
    EXPECT_TRUE(remote.signOutUser());
    EXPECT_EQ(remote.getCurrentUser(), u"");
}

// One account registering in two apps under the shared users path: the second app's record
// merges into the first one's instead of wiping it. A uid writes only its own record.
TEST_F(RemoteAccountServiceTest, RegistrationsInTwoAppsKeepBothAppsFieldsAndOnlyTheOwnKeyIsWritten) {
    const Answer created = create(address("registered"), u"register-secret");
    ASSERT_EQ(created.code, DBErrors::None);
    auto add = [&](const String& parent, const String& key, const FirebaseDBWrapper::Fields& fields) {
        // Two layers: the outer optional says that the reply has come, the inner one holds the
        // error text. Success is therefore an outer value with an empty inner one.
        std::optional<FirebaseDBWrapper::Error> written;
        const String used = remote.addUser(parent, key, fields, [&](FirebaseDBWrapper::Error error) { written = error; });
        EXPECT_TRUE(await([&] { return written.has_value(); }));
        EXPECT_EQ(used, key);
        if (written && *written) std::cerr << "refused: " << written->value_or(u"").toUtf8() << "\n";
        return written && !*written;
    };
    EXPECT_TRUE(add(u"/users/", created.userId,
                    {{u"dateAdded", u"2026-03-01 10:00:00"}, {u"name", u"Ada"}, {u"country", u"FR"}}));
    // Name and date replace the stored ones, town is new, and country is not mentioned and must
    // survive.
    EXPECT_TRUE(add(u"/users/", created.userId, {{u"dateAdded", u"2026-03-02 11:00:00"}, {u"name", u"Ada L"}, {u"town", u"Lyon"}}));

    // Read back before any check, so that a failed check leaves no connection open.
    std::vector<std::string> stored;
    // The query names the parent 'users': the service stores the path without the slashes it was
    // asked with.
    PGconn* connection = PQconnectdb(ServiceEnvironment::service->conninfo().c_str());
    const std::string key = created.userId.toUtf8();
    const char* values[] = {key.c_str()};
    PGresult* result = PQexecParams(connection,
                                    "SELECT fields->>'name', fields->>'country', fields->>'town', fields->>'dateAdded' "
                                    "FROM records WHERE parent = 'users' AND key = $1",
                                    1, nullptr, values, nullptr, nullptr, 0);
    // With anything but exactly one row the list stays empty and the comparison below fails. A
    // missing field reads as "" from libpq and fails it as well.
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
        for (int column = 0; column < 4; ++column) stored.push_back(PQgetvalue(result, 0, column));
    }
    PQclear(result);
    PQfinish(connection);
    EXPECT_EQ(stored, (std::vector<std::string>{"Ada L", "FR", "Lyon", "2026-03-02 11:00:00"}))
        << "the second app's fields replace the same ones and the first app's others stay";

    EXPECT_TRUE(add(u"/apps/org-example-reader/users/", created.userId, {{u"name", u"Ada"}})) << "the app's own path";
    // The two refusals show that the rule holds on the app's own path and on the shared one: the
    // key must be the signed-in user's id.
    EXPECT_FALSE(add(u"/apps/org-example-reader/users/", u"someone-else", {{u"name", u"Ada"}}));
    EXPECT_FALSE(add(u"/users/", u"someone-else", {{u"name", u"Ada"}}));
}

TEST_F(RemoteAccountServiceTest, DeletionWithAWrongPasswordLeavesRecordAndAccount) {
    const String email = address("deleted");
    const Answer created = create(email, u"delete-secret");
    ASSERT_EQ(created.code, DBErrors::None);
    const String path = u"/authenticated-users/" + created.userId + u"/apps/org-example-reader/annotations";
    std::optional<FirebaseDBWrapper::Error> written;
    remote.addNewItem(path, u"a1", {{u"syncDate", u"2024-05-01 10:00:00"}, {u"text", u"kept"}},
                      [&](FirebaseDBWrapper::Error error) { written = error; });
    ASSERT_TRUE(await([&] { return written.has_value(); }));
    ASSERT_FALSE(*written) << written->value_or(u"").toUtf8();
    auto records = [&] {
        std::optional<FirebaseDBWrapper::Records> found;
        // The range is wide enough for the stored date of 2024. Dates written year first sort as
        // text in the order of time, so string bounds are enough.
        remote.readItemsInRange(path, u"syncDate", u"2000-01-01 00:00:00", u"2100-01-01 00:00:00",
                                [&](FirebaseDBWrapper::Records list, FirebaseDBWrapper::Error) { found = std::move(list); });
        EXPECT_TRUE(await([&] { return found.has_value(); }));
        return found ? found->size() : 0u;
    };
    ASSERT_EQ(records(), 1u);

    const Answer refused = codeAnswer([&](auto done) { remote.deleteUser(u"wrong-secret", u"/authenticated-users", done); });
    EXPECT_EQ(refused.code, DBErrors::WrongPassword);
    // The refused deletion must leave the session usable too, since the next read and the second
    // attempt rely on it.
    EXPECT_TRUE(remote.isSignedIn());
    EXPECT_EQ(records(), 1u) << "the record stays";

    EXPECT_EQ(codeAnswer([&](auto done) { remote.deleteUser(u"delete-secret", u"/authenticated-users", done); }).code,
              DBErrors::None);
    EXPECT_FALSE(remote.isSignedIn());
    // A deleted account answers like one that never existed, with the code for a wrong password.
    EXPECT_EQ(signIn(email, u"delete-secret").code, DBErrors::WrongPassword);
}

TEST_F(RemoteAccountServiceTest, PasswordAndAddressChangesNeedTheCurrentPassword) {
    const String email = address("changer");
    ASSERT_EQ(create(email, u"old-secret").code, DBErrors::None);
    // The new value comes first and the current password second, here and in the address change
    // below.
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updatePassword(u"new-secret", u"not-it", done); }).code,
              DBErrors::WrongPassword);
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updatePassword(u"new-secret", u"old-secret", done); }).code,
              DBErrors::None);
    const String moved = address("moved");
    // Uses the password that was valid until the step before, which shows that the change took
    // effect at once.
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateEmailAddress(moved, u"old-secret", done); }).code,
              DBErrors::WrongPassword);
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateEmailAddress(moved, u"new-secret", done); }).code, DBErrors::None);
    remote.signOutUser();
    EXPECT_EQ(signIn(moved, u"new-secret").code, DBErrors::WrongPassword) << "taken once the mailed link is used";
    // The code comes from the mail to the new address, so the change is completed by someone who
    // can read that mailbox.
    const std::string code = ServiceEnvironment::service->mailedCode(moved.toUtf8());
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(ServiceEnvironment::service->sendLinkForm("mode=verifyAndChangeEmail&oobCode=" + code), 200);
    // After the link is used the accounts swap roles: the old address is refused and the new one
    // opens with the same password.
    EXPECT_EQ(signIn(email, u"new-secret").code, DBErrors::WrongPassword);
    EXPECT_EQ(signIn(moved, u"new-secret").code, DBErrors::None);
}

TEST_F(RemoteAccountServiceTest, ResetMailIsSentAndTheLogKeepsNoTypedSecret) {
    const String email = address("forgetful");
    const String name = u"Forgetful Reader";
    const String password = u"hunter2-secret";
    ASSERT_EQ(create(email, password).code, DBErrors::None);
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateDisplayName(name, done); }).code, DBErrors::None);
    remote.signOutUser();
    // The wrong password contains the right one, so the search of the log below would find this
    // attempt as well if it had been written out.
    EXPECT_EQ(signIn(email, u"wrong-" + password).code, DBErrors::WrongPassword);
    EXPECT_EQ(codeAnswer([&](auto done) { remote.sendPasswordResetEmail(email, done); }).code, DBErrors::None);
    // The mail goes out after the answer.
    bool mailed = false;
    // The sending is not announced through the main queue, so this loop polls the service's mails
    // instead of using await().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!mailed && std::chrono::steady_clock::now() < deadline) {
        for (const auto& mail : ServiceEnvironment::service->mails())
            mailed = mailed || mail.find(email.toUtf8()) != std::string::npos;
        if (!mailed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(mailed);

    std::lock_guard lock(ServiceEnvironment::logMutex);
    const std::string& log = ServiceEnvironment::logText;
    // Shows that the adapter's lines were really collected; with an empty log the searches below
    // would pass without proving anything.
    EXPECT_NE(log.find("[DatabaseManager] ClassName=cloudbridgeDatabase"), std::string::npos);
    for (const String& secret : {email, name, password}) {
        EXPECT_EQ(log.find(secret.toUtf8()), std::string::npos) << secret.toUtf8();
    }
}

// Signed in when the service stops (nothing listens on its port any more): a bookmark made then
// stays in the reader's database, the synchronisation it starts ends with the read's error and
// stores no mark, and once the service answers again the next one uploads the bookmark.
TEST_F(RemoteAccountServiceTest, ABookmarkMadeWhileTheServiceIsStoppedIsKeptAndUploadedOnceItAnswers) {
    const Answer created = create(address("offline"), u"offline-secret");
    ASSERT_EQ(created.code, DBErrors::None);
    TempDataHome home;
    // The defaults are set for the whole program and live on this stack, so they are taken back at
    // the end of the case.
    platform::MemoryUserDefaults defaults;
    platform::setStandardUserDefaults(&defaults);
    app::DBManager database;
    database.initialiseDatabase();
    // The empty deleter keeps the shared pointer from destroying the adapter, which belongs to the
    // fixture.
    auto adapter = std::shared_ptr<app::RemoteDBDelegate>(&remote, [](app::RemoteDBDelegate*) {});
    auto sync = std::make_shared<app::AnnotationSync>(
        adapter, [&]() -> app::DBManagerDelegate& { return database; }, u"org.example.reader");
    // One synchronisation from request to end. A time-out gives no outcome, which equals neither
    // of the expected ones, so a hanging run fails the comparison.
    auto run = [&] {
        sync->request();
        return await([&] { return !sync->isRunning(); }) ? sync->lastOutcome() : std::nullopt;
    };

    // The service keeps running; only the wrapper is sent to a port without a listener. The
    // account and its session therefore survive for the second half.
    ServiceEnvironment::pointAt("http://127.0.0.1:" + std::to_string(unusedPort()));
    auto bookmark = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::BOOKMARK);
    // The id becomes the record's key on the server, which is what the last query looks for.
    bookmark->setId(u"offline-bookmark");
    bookmark->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|JHN.3.16")));
    bookmark->setDateModified(common::DateUtils::getCurrentDateToNearestSecond());
    rizezivor::Annotations made;
    made.add(bookmark);
    ASSERT_TRUE(database.saveAnnotationsToDatabase(made));
    EXPECT_EQ(run(), app::AnnotationSync::Outcome::Failed);
    rizezivor::Annotations kept;
    database.readAllAnnotationsFromDatabase(kept, true);
    ASSERT_EQ(kept.size(), 1) << "the bookmark stays on the device";
    EXPECT_EQ(defaults.getText(String(std::u16string(app::AnnotationSync::PREF_SYNC_LOCAL_TIME))), std::nullopt) << "no mark is stored";
    // A failed connection must not end the session, or the second run would have no user to upload
    // for.
    EXPECT_TRUE(remote.isSignedIn());

    ServiceEnvironment::pointAt(ServiceEnvironment::service->url);
    EXPECT_EQ(run(), app::AnnotationSync::Outcome::Completed);
    PGconn* connection = PQconnectdb(ServiceEnvironment::service->conninfo().c_str());
    const std::string parent = "authenticated-users/" + created.userId.toUtf8() + "/apps/org-example-reader/annotations";
    const char* values[] = {parent.c_str()};
    PGresult* result = PQexecParams(connection, "SELECT key FROM records WHERE parent = $1", 1, nullptr, values, nullptr,
                                    nullptr, 0);
    // The key is copied and compared before the result is cleared, because clearing frees the text
    // it points to.
    const bool uploaded = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
                          std::string(PQgetvalue(result, 0, 0)) == "offline-bookmark";
    PQclear(result);
    PQfinish(connection);
    EXPECT_TRUE(uploaded);
    platform::setStandardUserDefaults(nullptr);
}

// A sign-up, its name set (as the sign-up form does), an address change asked (the password typed
// again signs in anew) and a sign-out: no refresh token of the account renews a session afterwards,
// neither the sign-up's nor any that the changes gave.
TEST_F(RemoteAccountServiceTest, ASignOutAfterAccountChangesLeavesNoRefreshTokenLive) {
    const Answer created = create(address("renamed"), u"renamed-secret");
    ASSERT_EQ(created.code, DBErrors::None);
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateDisplayName(u"Renamed Reader", done); }).code, DBErrors::None);
    EXPECT_EQ(app::UserAccount::getUserInfo(remote).name, u"Renamed Reader");
    EXPECT_EQ(liveRefreshTokens(created.userId), 1) << "the name change kept the session's token and made no other";
    // Typing the password again creates a new session with a token of its own, so without ending
    // the replaced one the count would be 2.
    EXPECT_EQ(codeAnswer([&](auto done) { remote.updateEmailAddress(address("moved"), u"renamed-secret", done); }).code,
              DBErrors::None);
    EXPECT_EQ(liveRefreshTokens(created.userId), 1) << "the session the password's sign-in replaced ended";
    ASSERT_TRUE(remote.signOutUser());
    // The sign-out returns before its revocation is answered. Calls go out in order, so once the
    // reply to this later one is here the revocation is done and the count is final.
    drainPlugin();
    EXPECT_EQ(liveRefreshTokens(created.userId), 0);
    EXPECT_EQ(remote.revocationsPending(), 0u);
}

// Signed out while the service is stopped: the sign-out's revocation waits, and once the service
// answers again it is sent with nothing more done, so that no refresh token of the account lives.
TEST_F(RemoteAccountServiceTest, ASignOutWhileTheServiceIsStoppedRevokesTheTokenOnceItAnswers) {
    const Answer created = create(address("stopped"), u"stopped-secret");
    ASSERT_EQ(created.code, DBErrors::None);
    testsupport::CloudServiceProcess& service = *ServiceEnvironment::service;
    service.port = std::stoi(service.url.substr(service.url.rfind(':') + 1));
    service.stop();
    // The sign-out succeeds locally without the service; only the revocation is left over.
    ASSERT_TRUE(remote.signOutUser());
    drainPlugin();
    EXPECT_EQ(remote.revocationsPending(), 1u) << "the revocation waits for the service";
    EXPECT_EQ(remote.revocationsUnreached(), 1u) << "its try could not reach it";
    // PostgreSQL keeps running while the service is down, so the count can be read, and the token
    // is still valid there.
    EXPECT_EQ(liveRefreshTokens(created.userId), 1);
    ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, "accounts_adapter_tests")) << service.log();
    // Nothing is called on the adapter after the restart; running the queue while polling must be
    // enough for the waiting revocation to go out.
    EXPECT_TRUE(await([&] { return liveRefreshTokens(created.userId) == 0; })) << "revoked once the service answers";
    // Waited for separately, since the database can show the revocation before the reply has
    // reached the adapter.
    EXPECT_TRUE(await([&] { return remote.revocationsPending() == 0; }));
    EXPECT_EQ(remote.revocationsUnreached(), 0u);
}

}  // namespace
