// The cloud wrapper as the app loads it (the plug-in library, classes made by name, messages
// through the plug-in interfaces) against the service program over the PostgreSQL of the test
// fixture. One service for the whole program; every case signs up accounts of its own.
#include "cloudbridge/client/AuthorizedCall.h"
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/CurlTransport.h"
#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/json/JsonDocument.h"
#include "common/lang/Log.h"
#include "common/tests/writer/engine/PageProbe.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PluginInterfaces.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <random>
#include <thread>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::OptionalError;
using platform::RecordFields;
using platform::ValueDictionary;
using common::String;

constexpr auto Patience = std::chrono::seconds(60);

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

/// The service program and the plug-in, started once for the program.
class CloudService : public ::testing::Environment {
public:
    static inline fs::path folder;
    static inline std::string url;
    static inline std::string conninfo;
    static inline pid_t pid = 0;
    static inline std::mutex logMutex;
    static inline std::vector<std::string> logLines;

    static std::vector<std::string> lines() {
        std::lock_guard lock(logMutex);
        return logLines;
    }

    void SetUp() override {
        common::Log::setLevel(common::LogLevel::Info);
        common::Log::setSink([](common::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
        if (auto missing = testenv::missingVariable("CLOUDBRIDGE_PG_DIR")) FAIL() << *missing;
        conninfo = readFile(fs::path(testenv::neededVariable("CLOUDBRIDGE_PG_DIR")) / "conninfo");
        while (!conninfo.empty() && conninfo.back() == '\n') conninfo.pop_back();
        conninfo += " dbname=service_tests";
        char pattern[] = "/tmp/cloudbridge-test-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        folder = pattern;
        writeFile(folder / "token.key", "0123456789abcdef0123456789abcdef-test-key");
        writeFile(folder / "api.key", "test-api-key");
        fs::create_directories(folder / "spool");
        // A sendmail stand-in: the recipient argument and the message, one file each.
        writeFile(folder / "sendmail", "#!/bin/sh\nn=$(date +%s%N)\nprintf '%s\\n' \"$@\" > \"" + (folder / "spool").string() +
                                           "/$n.args\"\ncat > \"" + (folder / "spool").string() + "/$n.eml\"\n");
        fs::permissions(folder / "sendmail", fs::perms::owner_all);
        fs::create_directories(folder / "bundle" / "assets");
        // What the wrapper keeps of a session beside a keyring stays in the test's own folder.
        fs::create_directories(folder / "data");
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);

        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string log = (folder / "service.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Sent SIGTERM once the test's process ends, however it ends, so that no service outlives it.
        std::vector<std::string> args{"setpriv", "--pdeathsig", "TERM", "--", CLOUDBRIDGE_SERVICE, "--database", conninfo,
                                      "--token-key-file",
                                      (folder / "token.key").string(), "--api-key-file", (folder / "api.key").string(),
                                      "--sendmail", (folder / "sendmail").string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // Waits for the line that names the port.
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        ASSERT_TRUE(fgets(line, sizeof line, stream)) << readFile(log);
        fclose(stream);
        std::string text = line;
        ASSERT_EQ(text.rfind("listening on ", 0), 0u) << text;
        url = text.substr(13, text.find('\n') - 13);

        writeFile(folder / "bundle" / "assets" / "GoogleService-Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>API_KEY</key><string>test-api-key</string><key>PROJECT_ID</key><string>demo-project</string>"
                  "<key>DATABASE_URL</key><string>https://demo-project.example.invalid/</string></dict></plist>\n");
        // As the app does: the folder is named, and the first look-up of a class loads it.
        ASSERT_FALSE(platform::ClassRegistry::shared().hasClass(u"cloudbridgeInit"));
        platform::ClassRegistry::shared().setPluginFolder(CLOUDBRIDGE_PLUGIN_DIR);
        ASSERT_FALSE(platform::ClassRegistry::shared().hasClass(u"cloudbridgeInit")) << "not loaded before it is asked for";
        auto init = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
        auto* start = dynamic_cast<platform::IInitPlugin*>(init.get());
        ASSERT_TRUE(start);
        String host = String::fromUtf8(url);
        ASSERT_TRUE(start->initializeLibrary({{u"CloudAuthHost", host}, {u"CloudDatabaseHost", host},
                                              {u"CloudAnalyticsHost", host}, {u"CrashlyticsEnabled", u"NO"}},
                                             platform::Bundle{(folder / "bundle").string()}));
    }

    void TearDown() override {
        common::Log::setSink({});
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new CloudService);

/// The value a completion hands over, waited for.
template <typename T>
class Awaited {
public:
    void set(T value) { mPromise.set_value(std::move(value)); }
    T get() {
        if (mFuture.wait_for(Patience) != std::future_status::ready) throw std::runtime_error("completion not called");
        return mFuture.get();
    }

private:
    std::promise<T> mPromise;
    std::future<T> mFuture = mPromise.get_future();
};

struct IdResult {
    String id;
    OptionalError error;
    std::int64_t code = -1;
};
struct CodeResult {
    OptionalError error;
    std::int64_t code = -1;
};
struct RecordsResult {
    std::vector<ValueDictionary> records;
    OptionalError error;
};

/// One operation's instance, made by name as the app makes it.
class Cloud {
public:
    Cloud() : mObject(platform::ClassRegistry::shared().create(u"cloudbridgeDatabase")) {
        if (!dynamic_cast<platform::ICloudDatabase*>(mObject.get())) throw std::runtime_error("no database class");
    }
    platform::ICloudDatabase& operator*() { return *dynamic_cast<platform::ICloudDatabase*>(mObject.get()); }
    platform::ICloudDatabase* operator->() { return &**this; }

private:
    std::shared_ptr<platform::RegisteredObject> mObject;
};

IdResult createUser(const String& email, const String& password) {
    Awaited<IdResult> done;
    Cloud()->createUserWithEmail(email, password, [&](const String& id, const OptionalError& e, std::int64_t code) {
        done.set({id, e, code});
    });
    return done.get();
}

IdResult signIn(const String& email, const String& password) {
    Awaited<IdResult> done;
    Cloud()->signinUserWithEmail(email, password, [&](const String& id, const OptionalError& e, std::int64_t code) {
        done.set({id, e, code});
    });
    return done.get();
}

OptionalError write(const String& path, const String& id, const RecordFields& fields, String* key = nullptr) {
    Awaited<OptionalError> done;
    String made = Cloud()->addNewItemAtPath(path, id, fields, [&](const OptionalError& e) { done.set(e); });
    if (key) *key = made;
    return done.get();
}

RecordsResult readRange(const String& path, const String& field, const String& start, const String& end) {
    Awaited<RecordsResult> done;
    Cloud()->readItemsInRangeWithPath(path, field, start, end,
                                      [&](const std::vector<ValueDictionary>& r, const OptionalError& e) { done.set({r, e}); });
    return done.get();
}

CodeResult codeCall(const std::function<void(platform::ICloudDatabase&, platform::ErrorCodeCompletion)>& call) {
    Awaited<CodeResult> done;
    Cloud cloud;
    call(*cloud, [&](const OptionalError& e, std::int64_t code) { done.set({e, code}); });
    return done.get();
}

String uniqueEmail(const char* who) {
    static std::mt19937_64 random(std::random_device{}());
    return String::fromUtf8(std::string(who) + "." + std::to_string(random() % 1000000000) + "@example.org");
}

String text(const ValueDictionary& record, const char16_t* key) {
    auto found = record.find(key);
    return found != record.end() && found->second.text() ? *found->second.text() : String(u"<none>");
}

String uid() { return Cloud()->getCurrentUserId(); }

std::int32_t translate(const OptionalError& error) {
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeDatabase");
    auto* translator = dynamic_cast<platform::ITranslateError*>(object.get());
    if (!translator) throw std::runtime_error("translateError: not answered");
    return translator->translateError(error);
}

TEST(CloudAccountsTest, SignUpSignInAndTheCodesOfEachRefusal) {
    String email = uniqueEmail("ana");
    auto created = createUser(email, u"right-password");
    ASSERT_FALSE(created.error) << created.error->message.toUtf8();
    EXPECT_EQ(created.code, 0);
    EXPECT_EQ(uid(), created.id);
    EXPECT_TRUE(Cloud()->isSignedin());

    auto name = codeCall([](auto& c, auto done) { c.updatateDisplayNameOfCurrentUser(u"Ana \"the\" Reader\\", done); });
    EXPECT_FALSE(name.error);
    auto current = cloudbridge::JsonDocument::read(Cloud()->getCurrentUser().toUtf8());
    ASSERT_TRUE(current) << "the current-user text is JSON even with quotes in the name";
    EXPECT_EQ(text(*current->dictionary(), u"name"), String(u"Ana \"the\" Reader\\"));
    EXPECT_EQ(text(*current->dictionary(), u"email"), email);
    EXPECT_EQ(Cloud()->getCurrentUser().toUtf8().rfind("{\"uid\":", 0), 0u) << "members in order uid, email, name";

    EXPECT_TRUE(Cloud()->signOutUser());
    EXPECT_FALSE(Cloud()->isSignedin());
    EXPECT_EQ(Cloud()->getCurrentUser(), String(u""));
    EXPECT_EQ(Cloud()->getCurrentUserId(), String(u""));

    struct Case {
        const char* what;
        std::function<IdResult()> call;
        std::int64_t code;
    } cases[] = {
        {"wrong password", [&] { return signIn(email, u"wrong-password"); }, 4},
        {"unknown address, answered as a wrong password", [&] { return signIn(uniqueEmail("nobody"), u"whatever"); }, 4},
        {"address taken", [&] { return createUser(email, u"another-password"); }, 6},
        {"address taken in other case", [&] { return createUser(String::fromUtf8("ANA" + email.toUtf8().substr(3)), u"another"); }, 6},
        {"weak password", [&] { return createUser(uniqueEmail("weak"), u"12345"); }, 7},
        {"not an address", [&] { return createUser(u"not-an-address", u"long-enough"); }, 5},
    };
    for (const auto& c : cases) {
        auto result = c.call();
        EXPECT_TRUE(result.error) << c.what;
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_TRUE(result.id.isNull() || result.id.isEmpty()) << c.what;
    }
    auto again = signIn(email, u"right-password");
    EXPECT_FALSE(again.error);
    EXPECT_EQ(again.id, created.id);
    EXPECT_EQ(text(*cloudbridge::JsonDocument::read(Cloud()->getCurrentUser().toUtf8())->dictionary(), u"name"),
              String(u"Ana \"the\" Reader\\"))
        << "the display name was stored by the service";
}

TEST(CloudAccountsTest, AnonymousAccountHasEmptyEmailAndName) {
    Awaited<std::pair<String, OptionalError>> done;
    Cloud()->signinAnonymously([&](const String& id, const OptionalError& e) { done.set({id, e}); });
    auto [id, error] = done.get();
    ASSERT_FALSE(error);
    EXPECT_EQ(id.size(), 28u);
    EXPECT_EQ(Cloud()->getCurrentUser().toUtf8(), "{\"uid\":\"" + id.toUtf8() + "\",\"email\":\"\",\"name\":\"\"}");
}

TEST(CloudRecordsTest, WritesReplaceTheNodeAndRangedReadsAreExclusiveAndOrdered) {
    ASSERT_FALSE(createUser(uniqueEmail("rec"), u"password-1").error);
    String path = u"authenticated-users/" + uid().str() + u"/notes";
    String generated;
    ASSERT_FALSE(write(path, u"", {{u"verse", u"15"}, {u"text", u"fifteen"}}, &generated));
    EXPECT_EQ(generated.size(), 20u) << "a generated key";
    ASSERT_FALSE(write(path, u"fixed", {{u"verse", u"10"}, {u"old", u"gone"}}));
    ASSERT_FALSE(write(path, u"fixed", {{u"verse", u"12"}}));  // replaces every field
    ASSERT_FALSE(write(path, u"last", {{u"verse", u"20"}}));
    ASSERT_FALSE(write(path, u"early", {{u"verse", u"10"}}));
    ASSERT_FALSE(write(path, u"named", {{u"verse", u"13"}, {u"id", u"own-id"}}));

    auto result = readRange(path, u"verse", u"10", u"20");
    ASSERT_FALSE(result.error);
    std::vector<std::string> seen;
    for (const auto& record : result.records) seen.push_back(text(record, u"id").toUtf8() + "=" + text(record, u"verse").toUtf8());
    EXPECT_EQ(seen, (std::vector<std::string>{"fixed=12", "own-id=13", generated.toUtf8() + "=15"}));
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(result.records[0].size(), 2u) << "the replaced node holds exactly the fields of the last write";
    EXPECT_TRUE(readRange(path, u"verse", u"20", u"30").records.empty());
    auto untouched = readRange(u"authenticated-users/nobody-here/notes", u"verse", u"0", u"9");
    EXPECT_TRUE(untouched.error) << "another uid's nodes are refused";
}

TEST(CloudRecordsTest, DeletingANodeRemovesItsSubtreeAndNothingBeside) {
    ASSERT_FALSE(createUser(uniqueEmail("del"), u"password-1").error);
    String base = u"authenticated-users/" + uid().str() + u"/plans";
    ASSERT_FALSE(write(base, u"a", {{u"day", u"1"}}));
    ASSERT_FALSE(write(base + u"/a", u"x", {{u"day", u"2"}}));
    ASSERT_FALSE(write(base + u"/a/x", u"y", {{u"day", u"3"}}));
    ASSERT_FALSE(write(base, u"a0", {{u"day", u"4"}}));  // "0" sorts right after "/": must stay
    ASSERT_FALSE(write(base + u"/a0", u"z", {{u"day", u"5"}}));
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeDatabase");
    auto* deleter = dynamic_cast<platform::IDeleteItem*>(object.get());
    ASSERT_TRUE(deleter);
    Awaited<OptionalError> done;
    deleter->deleteItemAtPath(base, u"a", [&](const OptionalError& e) { done.set(e); });
    EXPECT_FALSE(done.get());
    auto left = readRange(base, u"day", u"0", u"9");
    ASSERT_EQ(left.records.size(), 1u);
    EXPECT_EQ(text(left.records[0], u"id"), String(u"a0"));
    EXPECT_TRUE(readRange(base + u"/a", u"day", u"0", u"9").records.empty());
    EXPECT_TRUE(readRange(base + u"/a/x", u"day", u"0", u"9").records.empty());
    EXPECT_EQ(readRange(base + u"/a0", u"day", u"0", u"9").records.size(), 1u);
}

TEST(CloudRecordsTest, ARecordsKeyIsReadBackAsWrittenWhateverItsPathEncodes) {
    ASSERT_FALSE(createUser(uniqueEmail("keys"), u"password-1").error);
    const String path = u"authenticated-users/" + uid().str() + u"/keys";
    // Its path decoded twice, "%" and "%25" were refused, "%2541" kept as "%41" and "%2B" as "+".
    std::vector<std::string> keys = {"%", "%25", "%2541", "x%41", "a b", "\xC3\xA9t\xC3\xA9 %", "a+b", "%2B"};
    for (const auto& key : keys) ASSERT_FALSE(write(path, String::fromUtf8(key), {{u"n", u"5"}})) << key;
    auto read = readRange(path, u"n", u"0", u"9");
    ASSERT_FALSE(read.error);
    std::vector<std::string> seen;
    for (const auto& record : read.records) seen.push_back(text(record, u"id").toUtf8());
    std::sort(keys.begin(), keys.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, keys);
}

TEST(CloudRecordsTest, AUidTouchesOnlyItsOwnNodes) {
    ASSERT_FALSE(createUser(uniqueEmail("owner"), u"password-1").error);
    String owner = uid();
    ASSERT_FALSE(write(u"authenticated-users/" + owner.str() + u"/notes", u"k", {{u"verse", u"5"}}));
    ASSERT_FALSE(createUser(uniqueEmail("other"), u"password-2").error);
    auto foreignWrite = write(u"authenticated-users/" + owner.str() + u"/notes", u"k", {{u"verse", u"6"}});
    ASSERT_TRUE(foreignWrite);
    EXPECT_EQ(translate(foreignWrite), 255) << "a database error";
    EXPECT_TRUE(readRange(u"authenticated-users/" + owner.str() + u"/notes", u"verse", u"0", u"9").error);
    EXPECT_TRUE(write(u"authenticated-users", u"k", {{u"verse", u"6"}})) << "a collection itself belongs to nobody";
    EXPECT_TRUE(write(u"authenticated-users/" + uid().str(), u"bad.key", {{u"verse", u"6"}})) << "a key the database refuses";
    for (const String& collection : {String(u"roles"), String(u"admins"), String(u"notes"), uid()})
        EXPECT_TRUE(write(collection, uid(), {{u"verse", u"6"}})) << "not a collection of the app: " << collection.toUtf8();
    EXPECT_TRUE(write(u"users/" + owner.str() + u"/notes", u"n1", {{u"verse", u"6"}})) << "below another's registration record";
    EXPECT_FALSE(write(u"users/" + uid().str() + u"/notes", u"n1", {{u"verse", u"6"}}))
        << "below its own: a level of its record's value";
}

TEST(CloudRecordsTest, SignedOutCallsCompleteWithAnErrorAndWriteNothing) {
    Cloud()->signOutUser();
    String key = u"unset";
    auto error = write(u"notes/x", u"", {{u"a", u"b"}}, &key);
    ASSERT_TRUE(error);
    EXPECT_EQ(key, String(u""));
    EXPECT_EQ(translate(error), 1);
    EXPECT_TRUE(readRange(u"notes/x", u"a", u"0", u"z").error);
    auto name = codeCall([](auto& c, auto done) { c.updatateDisplayNameOfCurrentUser(u"x", done); });
    EXPECT_EQ(name.code, 1);
}

TEST(CloudAccountsTest, DeleteUserNeedsThePasswordAndRemovesRecordThenAccount) {
    String email = uniqueEmail("gone");
    ASSERT_FALSE(createUser(email, u"password-1").error);
    String id = uid();
    ASSERT_FALSE(write(u"authenticated-users", id, {{u"name", u"Gone"}}));
    ASSERT_FALSE(write(u"authenticated-users/" + id.str() + u"/deep", u"k", {{u"name", u"Below"}}));
    ASSERT_FALSE(write(u"apps/org-example/users", id, {{u"name", u"Registered"}})) << "outside the path the client deletes";

    auto wrong = codeCall([](auto& c, auto done) { c.deleteUserWithPassword(u"not-it", u"authenticated-users", done); });
    EXPECT_EQ(wrong.code, 4);
    EXPECT_EQ(readRange(u"authenticated-users/" + id.str() + u"/deep", u"name", u"A", u"Z").records.size(), 1u) << "record kept";

    auto right = codeCall([](auto& c, auto done) { c.deleteUserWithPassword(u"password-1", u"authenticated-users", done); });
    EXPECT_FALSE(right.error);
    EXPECT_EQ(right.code, 0);
    EXPECT_FALSE(Cloud()->isSignedin());
    EXPECT_EQ(signIn(email, u"password-1").code, 4) << "the account is gone (no different answer for that)";

    PGconn* db = PQconnectdb(CloudService::conninfo.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK);
    std::string idText = id.toUtf8();
    const char* values[] = {idText.c_str()};
    PGresult* rows = PQexecParams(db, "SELECT count(*) FROM records WHERE key = $1 OR parent LIKE 'authenticated-users/' || $1 || '%'", 1,
                                  nullptr, values, nullptr, nullptr, 0);
    EXPECT_STREQ(PQgetvalue(rows, 0, 0), "0") << "the record, its subtree and the account's other records are gone";
    PQclear(rows);
    PQfinish(db);
}

/// The link of the last mail to the address, once one is there (mails go out after the answer).
std::string mailedLink(const String& address) {
    const std::string to = "To: " + address.toUtf8() + "\n";
    for (auto deadline = std::chrono::steady_clock::now() + Patience; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        std::vector<fs::path> mails;
        for (const auto& entry : fs::directory_iterator(CloudService::folder / "spool"))
            if (entry.path().extension() == ".eml") mails.push_back(entry.path());
        std::sort(mails.begin(), mails.end());
        for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail) {
            const std::string text = readFile(*mail);
            const std::size_t at = text.find("\nhttp");
            if (text.rfind(to, 0) == 0 && at != std::string::npos && text.find('\n', at + 1) != std::string::npos)
                return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        }
    }
    return "";
}

TEST(CloudAccountsTest, PasswordAndAddressChangesNeedTheCurrentPassword) {
    String email = uniqueEmail("change");
    ASSERT_FALSE(createUser(email, u"password-1").error);
    EXPECT_EQ(codeCall([](auto& c, auto done) { c.updatePassword(u"password-2", u"wrong", done); }).code, 4);
    EXPECT_EQ(codeCall([](auto& c, auto done) { c.updatePassword(u"short", u"password-1", done); }).code, 7);
    EXPECT_EQ(codeCall([](auto& c, auto done) { c.updatePassword(u"password-2", u"password-1", done); }).code, 0);
    EXPECT_EQ(signIn(email, u"password-1").code, 4);
    EXPECT_EQ(signIn(email, u"password-2").code, 0);

    // A new address needs the password too, and is taken only once the link mailed to it is
    // used (TheMailedLinksOpenPagesThatSetTheNewPasswordOrAddress).
    String moved = uniqueEmail("moved");
    EXPECT_EQ(codeCall([&](auto& c, auto done) { c.updateEmailAddress(moved, u"wrong", done); }).code, 4);
    EXPECT_EQ(codeCall([&](auto& c, auto done) { c.updateEmailAddress(u"not-an-address", u"password-2", done); }).code, 5);
    EXPECT_EQ(codeCall([&](auto& c, auto done) { c.updateEmailAddress(moved, u"password-2", done); }).code, 0);
    EXPECT_NE(mailedLink(moved).find("mode=verifyAndChangeEmail&oobCode="), std::string::npos);
    EXPECT_EQ(signIn(moved, u"password-2").code, 4) << "not taken by asking";
    EXPECT_EQ(signIn(email, u"password-2").code, 0);
    EXPECT_EQ(text(*cloudbridge::JsonDocument::read(Cloud()->getCurrentUser().toUtf8())->dictionary(), u"email"), email);
}

// The links of the mails, opened in the web engine the app's pages use: the reset page takes
// the new password twice and sets it, the address page confirms the new address; a used or
// expired link says so.
TEST(CloudAccountsTest, TheMailedLinksOpenPagesThatSetTheNewPasswordOrAddress) {
    const std::string unavailable = common::testing::PageProbe::unavailableReason();
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    String resetter = uniqueEmail("forgot"), late = uniqueEmail("late"), mover = uniqueEmail("mover"), moved = uniqueEmail("moved");
    ASSERT_FALSE(createUser(late, u"password-1").error);
    const String lateUid = uid();
    ASSERT_FALSE(createUser(mover, u"password-1").error);
    ASSERT_EQ(codeCall([&](auto& c, auto done) { c.updateEmailAddress(moved, u"password-1", done); }).code, 0);
    ASSERT_FALSE(createUser(resetter, u"password-1").error);
    for (const String& address : {resetter, late}) {
        Awaited<OptionalError> done;
        Cloud()->sendPasswordResetEmail(address, [&](const OptionalError& e) { done.set(e); });
        ASSERT_FALSE(done.get());
    }
    const std::string resetLink = mailedLink(resetter), lateLink = mailedLink(late), moveLink = mailedLink(moved);
    ASSERT_EQ(resetLink.rfind(CloudService::url + "/__/auth/action?mode=resetPassword&oobCode=", 0), 0u) << resetLink;
    ASSERT_NE(moveLink, "");
    PGconn* db = PQconnectdb(CloudService::conninfo.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK);
    const std::string lateId = lateUid.toUtf8();
    const char* values[] = {lateId.c_str()};
    PQclear(PQexecParams(db, "UPDATE reset_codes SET expires = now() - interval '1 second' WHERE uid = $1", 1, nullptr,
                         values, nullptr, nullptr, 0));
    PQfinish(db);

    common::testing::PageProbe probe;
    probe.setScriptWorld("test");  // the pages allow no script of their own
    const std::string title = "document.getElementById('title').textContent + ' / ' + "
                              "(document.getElementById('message') || {}).textContent";
    probe.open(resetLink);
    const int shown = probe.eval("document.getElementById('email').textContent");
    probe.eval("document.getElementById('newPassword').value = 'chosen-anew';"
               "document.getElementById('confirmPassword').value = 'chosen-anew'");
    probe.follow("#save");
    const int changed = probe.eval(title);
    probe.open(resetLink);
    const int used = probe.eval(title);
    probe.open(lateLink);
    const int expired = probe.eval(title);
    probe.open(moveLink);
    const int asked = probe.eval("document.getElementById('email').textContent");
    probe.follow("#confirm");
    const int moveDone = probe.eval(title);
    const auto run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(shown), resetter.toUtf8());
    EXPECT_EQ(run.getValue(changed), "Password changed / You can now sign in with your new password.");
    const std::string again = "Try resetting your password again / Your request to reset your password has expired or "
                              "the link has already been used.";
    EXPECT_EQ(run.getValue(used), again);
    EXPECT_EQ(run.getValue(expired), again);
    EXPECT_EQ(run.getValue(asked), moved.toUtf8());
    EXPECT_EQ(run.getValue(moveDone).rfind("Your address has been verified and changed / ", 0), 0u) << run.getValue(moveDone);
    EXPECT_TRUE(run.getPageErrors().empty()) << run.describe();

    EXPECT_EQ(signIn(resetter, u"password-1").code, 4);
    EXPECT_EQ(signIn(resetter, u"chosen-anew").code, 0);
    EXPECT_EQ(signIn(late, u"password-1").code, 0) << "an expired link changes nothing";
    EXPECT_EQ(signIn(mover, u"password-1").code, 4);
    EXPECT_EQ(signIn(moved, u"password-1").code, 0);
}

TEST(CloudAccountsTest, ResetMailGoesToTheProgramByArgumentVector) {
    String email = uniqueEmail("reset");
    ASSERT_FALSE(createUser(email, u"password-1").error);
    for (const auto& entry : fs::directory_iterator(CloudService::folder / "spool")) fs::remove(entry.path());
    Awaited<OptionalError> done;
    Cloud()->sendPasswordResetEmail(email, [&](const OptionalError& e) { done.set(e); });
    EXPECT_FALSE(done.get());
    // The mail goes out after the answer: its two files, the message whole.
    std::vector<fs::path> files;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        files.clear();
        for (const auto& entry : fs::directory_iterator(CloudService::folder / "spool")) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.size() == 2 && readFile(files[1]).find("within an hour") != std::string::npos) break;
    }
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(readFile(files[0]), "-i\n--\n" + email.toUtf8() + "\n");
    EXPECT_NE(readFile(files[1]).find("To: " + email.toUtf8()), std::string::npos);

    Awaited<OptionalError> unknown;
    Cloud()->sendPasswordResetEmail(uniqueEmail("nobody"), [&](const OptionalError& e) { unknown.set(e); });
    EXPECT_FALSE(unknown.get()) << "answered as for an account, so that addresses cannot be tried out";
    std::size_t spooled = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(CloudService::folder / "spool")) ++spooled;
    EXPECT_EQ(spooled, 2u) << "but no mail goes out";
}

/// A client session of the test's own for the service's accounts calls.
void configureForAccounts(cloudbridge::CloudSession& session) {
    cloudbridge::CloudOptions options;
    options.apiKey = "test-api-key";
    options.applyHosts({{u"CloudAuthHost", String::fromUtf8(CloudService::url)}});
    session.configure(options, std::make_shared<cloudbridge::CurlTransport>());
}

TEST(CloudAccountsTest, AnExpiredTokenIsRefreshedOnceAndTheOldRefreshTokenIsSpent) {
    cloudbridge::CloudSession session;
    configureForAccounts(session);
    cloudbridge::IdentityClient client(session);
    std::string email = uniqueEmail("refresh").toUtf8(), password = "password-1";
    auto made = client.signUp(&email, &password);
    ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(made));
    auto user = std::get<cloudbridge::CloudUser>(made);
    session.setUser(user);
    user.expires = std::chrono::steady_clock::now();
    auto renewed = client.fresh(user);
    ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(renewed));
    EXPECT_NE(std::get<cloudbridge::CloudUser>(renewed).refreshToken, user.refreshToken);
    auto replayed = client.fresh(user);
    ASSERT_TRUE(std::holds_alternative<platform::PluginError>(replayed));
    EXPECT_EQ(std::get<platform::PluginError>(replayed).code, 17017);
}

/// The refresh tokens of the account the service holds.
int refreshTokensOf(const String& uid) {
    PGconn* db = PQconnectdb(CloudService::conninfo.c_str());
    const std::string text = uid.toUtf8();
    const char* values[] = {text.c_str()};
    PGresult* rows = PQexecParams(db, "SELECT count(*) FROM refresh_tokens WHERE uid = $1", 1, nullptr, values, nullptr,
                                  nullptr, 0);
    const int count = PQresultStatus(rows) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(rows, 0, 0)) : -1;
    PQclear(rows);
    PQfinish(db);
    return count;
}

/// Waits until the account holds that many refresh tokens on the service.
bool awaitRefreshTokens(const String& uid, int count) {
    for (auto deadline = std::chrono::steady_clock::now() + Patience; refreshTokensOf(uid) != count;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
}

// A sign-out ends the session at once, tells how the keyring's removal went, and then revokes the
// session's refresh token on the service (its other sessions go on); one whose ID token ran out
// is renewed first, so that the token revoked is the one the renewal gave.
TEST(CloudAccountsTest, ASignOutRevokesTheSessionsRefreshTokenOnTheService) {
    const String email = uniqueEmail("leaving");
    const auto created = createUser(email, u"password-1");
    ASSERT_FALSE(created.error);
    ASSERT_FALSE(signIn(email, u"password-1").error) << "a second session of the account";
    ASSERT_EQ(refreshTokensOf(created.id), 2);
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeDatabase");
    auto* signOut = dynamic_cast<platform::ISignOutUserWithCompletion*>(object.get());
    ASSERT_TRUE(signOut);
    Awaited<platform::KeyringProblem> forgotten;
    ASSERT_TRUE(signOut->signOutUserWithCompletion([&](platform::KeyringProblem problem) { forgotten.set(problem); }));
    EXPECT_FALSE(Cloud()->isSignedin()) << "signed out at once";
    forgotten.get();
    EXPECT_TRUE(awaitRefreshTokens(created.id, 1)) << "the signed-out session's token is revoked, the other one kept";

    cloudbridge::CloudSession session;
    configureForAccounts(session);
    cloudbridge::IdentityClient client(session);
    auto made = client.signIn(email.toUtf8(), "password-1");
    ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(made));
    auto ranOut = std::get<cloudbridge::CloudUser>(made);
    ranOut.expires = std::chrono::steady_clock::now();
    ASSERT_EQ(refreshTokensOf(created.id), 2);
    EXPECT_FALSE(client.revoke(ranOut));
    EXPECT_EQ(refreshTokensOf(created.id), 1) << "the renewed token is revoked, the spent one gone";
    auto replayed = client.renewed(ranOut);
    ASSERT_TRUE(std::holds_alternative<platform::PluginError>(replayed));
    EXPECT_EQ(std::get<platform::PluginError>(replayed).code, 17017);
}

// Two sessions of one account, as on two computers: when one deletes the account or changes
// its password, the other's next database call is refused, its token renewal is refused for
// good, and it is signed out (with the renewal's code). Needs a service that ends the other
// sessions at once.
TEST(CloudAccountsTest, ASessionEndedOnAnotherComputerIsSignedOutAtItsNextCall) {
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "account deleted" : "password changed");
        cloudbridge::CloudOptions options;
        options.apiKey = "test-api-key";
        options.applyHosts({{u"CloudAuthHost", String::fromUtf8(CloudService::url)},
                            {u"CloudDatabaseHost", String::fromUtf8(CloudService::url)}});
        cloudbridge::CloudSession here;
        cloudbridge::CloudSession there;
        here.configure(options, std::make_shared<cloudbridge::CurlTransport>());
        there.configure(options, std::make_shared<cloudbridge::CurlTransport>());
        std::string email = uniqueEmail("ended").toUtf8(), password = "password-1";
        auto made = cloudbridge::IdentityClient(here).signUp(&email, &password);
        ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(made));
        here.setUser(std::get<cloudbridge::CloudUser>(made));
        auto signedIn = cloudbridge::IdentityClient(there).signIn(email, password);
        ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(signedIn));
        there.setUser(std::get<cloudbridge::CloudUser>(signedIn));
        const std::string node = "authenticated-users/" + std::get<cloudbridge::CloudUser>(made).uid + "/notes";
        auto write = [&](cloudbridge::CloudSession& session) {
            return cloudbridge::AuthorizedCall::run(session, [&](const std::string& token) {
                return cloudbridge::DatabaseClient(session).put(token, node + "/k", {{u"verse", u"1"}});
            });
        };
        ASSERT_FALSE(write(there));

        const auto user = *here.user();
        if (deleting) {
            ASSERT_FALSE(cloudbridge::IdentityClient(here).remove(user));
        } else {
            ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(
                cloudbridge::IdentityClient(here).update(user, "password", "password-2")));
        }
        auto refused = write(there);
        ASSERT_TRUE(refused) << "the ended session still writes";
        EXPECT_FALSE(there.user()) << "signed out";
        EXPECT_EQ(translate(refused), deleting ? 2 : 255);
    }
}

TEST(CloudAnalyticsTest, ForwardedEventsAreStoredInOrder) {
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeListener");
    auto* listener = dynamic_cast<platform::IAnalyticsListener*>(object.get());
    ASSERT_TRUE(listener);
    EXPECT_TRUE(listener->initializeAnalytics(u"cloudbridge", {}, platform::Bundle{}));
    std::string marker = uniqueEmail("event").toUtf8();
    for (int i = 0; i < 3; ++i) {
        platform::ValueDictionary properties{{u"marker", String::fromUtf8(marker)}, {u"n", std::int64_t(i)}};
        platform::NotificationCenter::defaultCenter().post(
            u"WkAnalyticsEvent", platform::Value(platform::ValueDictionary{
                                     {u"EventName", String::fromUtf8("event_" + std::to_string(i))},
                                     {u"EventProperties", platform::Value(properties)}}));
    }
    // The client sends in order on one worker: once a later call completes, the events are in.
    readRange(u"notes/x", u"a", u"0", u"z");
    PGconn* db = PQconnectdb(CloudService::conninfo.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK);
    const char* values[] = {marker.c_str()};
    PGresult* rows = PQexecParams(db, "SELECT name, properties->>'n' FROM events WHERE properties->>'marker' = $1 ORDER BY id",
                                  1, nullptr, values, nullptr, nullptr, 0);
    ASSERT_EQ(PQntuples(rows), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(PQgetvalue(rows, i, 0)), "event_" + std::to_string(i));
        EXPECT_EQ(std::string(PQgetvalue(rows, i, 1)), std::to_string(i)) << "an integer property stays a number";
    }
    PQclear(rows);
    PQfinish(db);
}

TEST(CloudStartTest, WithoutAnOptionsFileNothingIsConfiguredAfterTheSecondLine) {
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
    auto* start = dynamic_cast<platform::IInitPlugin*>(object.get());
    ASSERT_TRUE(start);
    auto before = CloudService::lines().size();
    fs::path empty = CloudService::folder / "no-assets";
    fs::create_directories(empty);
    EXPECT_FALSE(start->initializeLibrary({}, platform::Bundle{empty.string()}));
    auto lines = CloudService::lines();
    std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
    ASSERT_EQ(added.size(), 2u);
    EXPECT_NE(added[0].find("[cloudbridgeInit] bundle=" + empty.string()), std::string::npos);
    EXPECT_NE(added[1].find("[cloudbridgeInit] filePath=(null)"), std::string::npos);
}

// Runs last (its suite is defined last): over every line the wrapper logged in this program.
TEST(CloudSecretsTest, NoPasswordKeyOrTokenReachedTheLog) {
    auto lines = CloudService::lines();
    bool sawOptions = false;
    for (const auto& line : lines) {
        for (const char* secret : {"password-1", "password-2", "right-password", "test-api-key", "idToken", "auth=",
                                   "refresh_token", "marker"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        if (line.find("[cloudbridgeInit] options=") != std::string::npos) {
            sawOptions = true;
            EXPECT_NE(line.find("apiKey=<12 characters>"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(sawOptions) << "the options line is written, redacted";
    std::string service = readFile(CloudService::folder / "service.log");
    for (const char* secret : {"password", "test-api-key", "auth=", "@example.org"})
        EXPECT_EQ(service.find(secret), std::string::npos) << "service log: " << secret;
}

}  // namespace
