// Every message of the cloud wrapper, sent to the plug-in loaded by class name as the app sends
// it, while the service fails: nothing listens on its port, the answer is cut off mid-body (with
// its length and without), garbage or empty with status 200, a page or nothing with an error
// status. Each call completes once with an error (a signed-in account that stays so), none ends
// the process, and the worker goes on serving later calls. The transport's own limits end an
// answer that stalls; a slow one that arrives within them is taken.
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/CurlTransport.h"
#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/IdentityClient.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PluginInterfaces.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

namespace {

namespace fs = std::filesystem;
using common::String;
using platform::OptionalError;
using Response = LocalHttpServer::Response;

// Bounds the wait in await(), so that a completion that never comes fails the test instead of
// hanging it.
constexpr auto Patience = std::chrono::seconds(60);
// Goes into the options file and also into the request paths the tests register on the server. If
// the two differed, the registered answers would not match and the requests would get the
// fallback.
constexpr char ApiKey[] = "unit-api-key";

/// The options file the start-up class reads, in a folder of its own for the program.
const fs::path& bundleFolder() {
    // A function-local static: the lambda runs on the first call alone, so each later
    // startPlugin() finds the same folder, file and environment.
    static const fs::path folder = [] {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/cloudbridge-failed-XXXXXX";
        fs::path made = mkdtemp(pattern);
        fs::create_directories(made / "assets");
        // What the wrapper keeps of a session beside a keyring stays in the test's own folder.
        fs::create_directories(made / "data");
        // This runs while the arguments of initializeLibrary() are being evaluated, so the
        // variable is set before the start-up class does its work. The 1 replaces a value
        // inherited from the environment.
        setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the folder is handed out. The database address uses the reserved .invalid domain,
        // which does not resolve: a request that ignored the hosts given to startPlugin() would
        // fail rather than reach a real service.
        std::ofstream(made / "assets" / "GoogleService-Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>API_KEY</key><string>" << ApiKey
            << "</string><key>DATABASE_URL</key><string>https://unit.example.invalid</string></dict></plist>\n";
        return made;
    }();
    return folder;
}

/// Points the plug-in's client at `host` (all of its services).
void startPlugin(const std::string& host) {
    platform::ClassRegistry::shared().setPluginFolder(CLOUDBRIDGE_PLUGIN_DIR);
    auto object = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
    // The pointer form of the cast gives null both when no object was made and when it lacks the
    // interface, and the assertion below catches either. ASSERT macros return from the function
    // they stand in, so this one and signUpAt() have to return void.
    auto* start = dynamic_cast<platform::IInitPlugin*>(object.get());
    ASSERT_TRUE(start) << "the plug-in's start-up class";
    const String url = String::fromUtf8(host);
    // All three services share one address. The accounts requests remain distinguishable because
    // their paths begin with the service's own host name, as in
    // /identitytoolkit.googleapis.com/v1/..., while database paths begin with the item's path.
    ASSERT_TRUE(start->initializeLibrary({{u"CloudAuthHost", url}, {u"CloudDatabaseHost", url}, {u"CloudAnalyticsHost", url}},
                                         platform::Bundle{bundleFolder().string()}));
}

std::shared_ptr<platform::RegisteredObject> database() {
    return platform::ClassRegistry::shared().create(u"cloudbridgeDatabase");
}

// The reference points into the object, so the caller must keep the pointer alive while using it.
// In cloud(database()).isSignedin() the temporary lasts until the end of the full expression,
// which is enough for a synchronous call; calls with a completion are made on a named pointer or
// inside a callable.
platform::ICloudDatabase& cloud(const std::shared_ptr<platform::RegisteredObject>& object) {
    return *dynamic_cast<platform::ICloudDatabase*>(object.get());
}

Response answer(int status, std::string body) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

/// A port on which nothing listens.
std::string stoppedHost() {
    // Declared outside the block so that the number outlives the server. The server picks a port,
    // and its end at the closing brace leaves that port without a listener.
    int port = 0;
    {
        LocalHttpServer gone;
        port = gone.port();
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

/// What one call's completion handed over.
struct Outcome {
    // The member order matters: the completions build an Outcome by position, as {error, code,
    // records, userId}.
    bool error = false;
    std::int64_t code = -1;  ///< -1 where the completion carries none
    std::size_t records = 0;
    String userId;
};

// Turns an asynchronous call into a blocking one: it passes `call` a completion to invoke and
// waits for the first outcome. Nothing is returned when Patience runs out. The promise and the
// counter are shared with the completion, so one that arrives after that still finds them alive.
template <typename Call>
std::optional<Outcome> await(Call call) {
    auto done = std::make_shared<std::promise<Outcome>>();
    auto future = done->get_future();
    auto count = std::make_shared<std::atomic<int>>(0);
    call([done, count](Outcome outcome) {
        // Only the first completion fulfils the promise. A second set_value would throw inside the
        // plug-in's callback, whereas this way the extra call is merely counted and reported by
        // the check below.
        if (++*count == 1) done->set_value(std::move(outcome));
    });
    if (future.wait_for(Patience) != std::future_status::ready) return std::nullopt;
    auto outcome = future.get();
    EXPECT_EQ(count->load(), 1) << "called once";
    return outcome;
}

using Deliver = std::function<void(Outcome)>;
// One message of the wrapper, with the name shown in failure traces. `send` starts it and arranges
// for its completion, whatever its signature, to reach Deliver as an Outcome.
struct Call {
    const char* name;
    std::function<void(platform::ICloudDatabase&, Deliver)> send;
};

// The order is part of the contract: the failure test picks the range read as element 7, so a call
// inserted before it shifts that index. The calls also run in this order against one signed-in
// session.
std::vector<Call> everyCall() {
    // The three adapters below reduce the wrapper's completion signatures to an Outcome: id, error
    // and code; error and code; error alone.
    auto idCode = [](Deliver deliver) {
        return [deliver](const String& id, const OptionalError& e, std::int64_t code) { deliver({bool(e), code, 0, id}); };
    };
    auto code = [](Deliver deliver) {
        return [deliver](const OptionalError& e, std::int64_t code) { deliver({bool(e), code, 0, {}}); };
    };
    // There is no code in this signature, so -1 is passed and the code check in the test is
    // skipped.
    auto plain = [](Deliver deliver) { return [deliver](const OptionalError& e) { deliver({bool(e), -1, 0, {}}); }; };
    // The entries capture the adapters by copy because the list outlives this function. addUser
    // and addNewItemAtPath are also checked for the key they return, which must be there even
    // though the write itself fails.
    return {
        {"signinAnonymously",
         [](auto& c, Deliver d) { c.signinAnonymously([d](const String& id, const OptionalError& e) { d({bool(e), -1, 0, id}); }); }},
        {"signinUserWithEmail", [=](auto& c, Deliver d) { c.signinUserWithEmail(u"ann@example.org", u"secret-1", idCode(d)); }},
        {"createUserWithEmail", [=](auto& c, Deliver d) { c.createUserWithEmail(u"bob@example.org", u"secret-2", idCode(d)); }},
        {"updatateDisplayNameOfCurrentUser", [=](auto& c, Deliver d) { c.updatateDisplayNameOfCurrentUser(u"Ann", code(d)); }},
        {"addUser",
         [=](auto& c, Deliver d) { EXPECT_FALSE(c.addUser(u"u1", u"apps/a/users", {{u"n", u"1"}}, plain(d)).isEmpty()); }},
        {"addNewItemAtPath",
         [=](auto& c, Deliver d) { EXPECT_EQ(c.addNewItemAtPath(u"notes/u1", u"k", {{u"n", u"1"}}, plain(d)), u"k"); }},
        {"deleteItemAtPath",
         [=](auto& c, Deliver d) { dynamic_cast<platform::IDeleteItem&>(c).deleteItemAtPath(u"notes/u1", u"k", plain(d)); }},
        {"readItemsInRangeWithPath",
         [](auto& c, Deliver d) {
             // The number of records is passed on so that the test can check that a failed read
             // delivers none.
             c.readItemsInRangeWithPath(u"notes/u1", u"syncDate", u"2000", u"2100",
                                        [d](const std::vector<platform::ValueDictionary>& r, const OptionalError& e) {
                                            d({bool(e), -1, r.size(), {}});
                                        });
         }},
        {"updateEmailAddress", [=](auto& c, Deliver d) { c.updateEmailAddress(u"new@example.org", u"secret-1", code(d)); }},
        {"deleteUserWithPassword", [=](auto& c, Deliver d) { c.deleteUserWithPassword(u"secret-1", u"users", code(d)); }},
        {"updatePassword", [=](auto& c, Deliver d) { c.updatePassword(u"secret-new", u"secret-1", code(d)); }},
        {"sendPasswordResetEmail", [=](auto& c, Deliver d) { c.sendPasswordResetEmail(u"ann@example.org", plain(d)); }},
    };
}

// When `stopped` is set, the test moves the plug-in to a dead port and the response plays no part.
struct FailureKind {
    const char* name;
    bool stopped;  ///< nothing listens: no answer at all
    Response response;
};

// The truncated cases start from a complete, acceptable sign-in answer, so the missing half is the
// only thing wrong with them.
std::vector<FailureKind> everyFailure() {
    const std::string record = R"({"localId":"u1","idToken":"t","refreshToken":"r","expiresIn":"3600"})";
    Response cut = answer(200, record);
    // The record has 68 bytes, so the answer breaks off after 34, in the middle of the name
    // "refreshToken".
    cut.cutAfter = static_cast<long>(record.size() / 2);
    // Here the body is the same 34 bytes, but no length is announced. The transport has nothing to
    // compare them with, so the failure has to be noticed when the JSON is read.
    Response cutUnannounced = answer(200, record.substr(0, record.size() / 2));
    cutUnannounced.announceLength = false;
    return {
        {"service stopped", true, {}},
        {"cut off mid-body", false, cut},
        {"cut off without a length", false, cutUnannounced},
        {"garbage with 200", false, answer(200, "<html><body>Sign in to the network</body></html>")},
        {"empty 200", false, answer(200, "")},
        {"JSON of another shape with 200", false, answer(200, "[1,2,3]")},
        {"error page", false, answer(502, "<html><body>Bad Gateway</body></html>")},
        {"error without a body", false, answer(500, "")},
    };
}

/// Signs the plug-in's client in at `server`, which answers the sign-up with a user whose token
/// runs out after `expiresIn` seconds (0: every call first refreshes it).
void signUpAt(LocalHttpServer& server, const std::string& expiresIn) {
    // The answer must be in place before the sign-up is sent. The key is part of the registered
    // path, query included.
    server.set("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=" + std::string(ApiKey),
               answer(200, R"({"localId":"u1","email":"ann@example.org","idToken":"t1","refreshToken":"r1","expiresIn":")" +
                                 expiresIn + "\"}"));
    startPlugin(server.url(""));
    auto object = database();
    auto signedUp = await([&](Deliver d) {
        cloud(object).createUserWithEmail(u"ann@example.org", u"secret-1",
                                          [d](const String& id, const OptionalError& e, std::int64_t c) { d({bool(e), c, 0, id}); });
    });
    ASSERT_TRUE(signedUp && !signedUp->error);
    // Asked through a newly requested object: the session belongs to the plug-in, not to the
    // object that signed up.
    ASSERT_TRUE(cloud(database()).isSignedin());
}

// Runs 12 calls against 8 failures with 2 token lifetimes, 192 in all. With "3600" the call's own
// request meets the failure; with "0" a call that needs a token already meets it while renewing.
TEST(FailedRequestTest, EveryCallCompletesOnceWithAnErrorWhateverTheServiceAnswers) {
    for (const char* expiresIn : {"3600", "0"}) {
        for (const auto& failure : everyFailure()) {
            LocalHttpServer server;
            signUpAt(server, expiresIn);
            // From here on every request fails the same way, the sign-up's included.
            server.set("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=" + std::string(ApiKey), failure.response);
            // The fallback answers paths that have no answer of their own. The sign-up path got
            // one in signUpAt(), which is why it is replaced separately above.
            server.setFallback(failure.response);
            // Initialising again changes the hosts but must keep the session just made, since the
            // loop below expects the account to stay signed in.
            if (failure.stopped) startPlugin(stoppedHost());
            for (const auto& call : everyCall()) {
                SCOPED_TRACE(std::string(call.name) + ", " + failure.name + ", token lasting " + expiresIn + " s");
                auto object = database();
                auto outcome = await([&](Deliver d) { call.send(cloud(object), d); });
                ASSERT_TRUE(outcome) << "no completion";
                EXPECT_TRUE(outcome->error);
                // 255 is the code these tests expect for failures without a code of their own;
                // refusals the service names get others, such as 4 for INVALID_LOGIN_CREDENTIALS.
                if (outcome->code != -1) { EXPECT_EQ(outcome->code, 255) << "another failure than the table's"; }
                EXPECT_EQ(outcome->records, 0u);
                EXPECT_TRUE(outcome->userId.isEmpty());
                EXPECT_TRUE(cloud(database()).isSignedin()) << "a failed call signs nobody out";
            }
            // A forwarded event fails quietly on the same worker, which still serves the next call.
            auto listener = platform::ClassRegistry::shared().create(u"cloudbridgeListener");
            // The reference form of the cast throws std::bad_cast if the interface is missing,
            // where the pointer form would give null.
            dynamic_cast<platform::IAnalyticsListener&>(*listener).initializeAnalytics(u"cloudbridge", {}, platform::Bundle{});
            platform::NotificationCenter::defaultCenter().post(
                u"WkAnalyticsEvent", platform::Value(platform::ValueDictionary{{u"EventName", String(u"e")}}));
            // Element 7 is readItemsInRangeWithPath. The event has no completion to wait for, so
            // this read is what shows that the worker survived it.
            auto after = await([&](Deliver d) { everyCall()[7].send(cloud(database()), d); });
            ASSERT_TRUE(after);
            EXPECT_TRUE(after->error);
            // The session outlives this round's server, so it is ended before the next round signs
            // up at a new one.
            cloud(database()).signOutUser();
        }
    }
}

// The database refuses the token (a password changed or the account deleted elsewhere end it
// early): the client renews it once, and a renewal the accounts service refuses for good signs
// the session out; the read's error then carries that refusal's code.
TEST(FailedRequestTest, ARefusedTokenIsRenewedOnceAndARenewalThatEndsTheSessionSignsOut) {
    // Compared in full with the recorded request paths below, so the query has to match as well.
    const std::string refresh = "/securetoken.googleapis.com/v1/token?key=" + std::string(ApiKey);
    // Matches only a repeated read that carries the renewed token t2. The first read carries t1
    // from the sign-up and therefore gets the fallback's 401. %22 is an encoded double quote: the
    // bounds are sent as JSON strings.
    const std::string retried = "/notes/u1.json?orderBy=%22syncDate%22&startAt=%222000%22&endAt=%222100%22&auth=t2";
    auto refusal = [](const char* name) {
        return answer(400, std::string(R"({"error":{"code":400,"message":")") + name + R"(","errors":[]}})");
    };
    // Two things are told apart: a 400 with a named reason ends the session, while a 503 says
    // nothing about the account and leaves it signed in. In the "renewed" case the read with t1
    // gets 401, the renewal yields t2, and the read with t2 succeeds, giving code 0.
    const struct {
        const char* what;
        Response renewal;
        bool signedOut;
        std::int32_t code;  ///< the app's code of the read's error; 0: no error
    } cases[] = {
        {"account deleted", refusal("USER_NOT_FOUND"), true, 2},
        {"password changed elsewhere", refusal("TOKEN_EXPIRED"), true, 255},
        {"account disabled", refusal("USER_DISABLED"), true, 3},
        {"sign-in withdrawn", refusal("INVALID_REFRESH_TOKEN"), true, 1},
        {"renewed", answer(200, R"({"id_token":"t2","refresh_token":"r2","expires_in":"3600","user_id":"u1"})"), false, 0},
        {"accounts service down", answer(503, ""), false, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server;
        signUpAt(server, "3600");
        server.setFallback(answer(401, R"({"error":"Permission denied"})"));
        server.set(refresh, c.renewal);
        // A JSON null has to count as a read without an error, since the "renewed" case expects
        // code 0.
        server.set(retried, answer(200, "null"));
        OptionalError error;
        auto object = database();
        auto outcome = await([&](Deliver d) {
            cloud(object).readItemsInRangeWithPath(u"notes/u1", u"syncDate", u"2000", u"2100",
                                                   [d, &error](const std::vector<platform::ValueDictionary>&, const OptionalError& e) {
                                                       // Stored before d() fulfils the promise, so the
                                                       // test's thread sees it once await() returns.
                                                       error = e;
                                                       d({bool(e), -1, 0, {}});
                                                   });
        });
        ASSERT_TRUE(outcome);
        EXPECT_EQ(dynamic_cast<platform::ITranslateError&>(*database()).translateError(error), c.code);
        EXPECT_EQ(cloud(database()).isSignedin(), !c.signedOut);
        std::size_t renewals = 0;
        // Each comparison adds 0 or 1. Exactly one renewal is expected in all cases, so neither a
        // refused nor a failed one may be tried again.
        for (const auto& request : server.requests()) renewals += request.path == refresh;
        EXPECT_EQ(renewals, 1u);
        cloud(database()).signOutUser();
    }
}

// No sign-up is needed here: the fallback answers the sign-in whatever its path, and the service's
// single message for both mistakes must arrive as code 4.
TEST(FailedRequestTest, OneAnswerForAWrongAddressOrPasswordIsAWrongPasswordToTheApp) {
    LocalHttpServer server;
    server.setFallback(answer(400, R"({"error":{"code":400,"message":"INVALID_LOGIN_CREDENTIALS","errors":[]}})"));
    startPlugin(server.url(""));
    auto object = database();
    auto outcome = await([&](Deliver d) {
        cloud(object).signinUserWithEmail(u"ann@example.org", u"secret-1",
                                          [d](const String& id, const OptionalError& e, std::int64_t c) { d({bool(e), c, 0, id}); });
    });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, 4);
}

/// The client's calls over a transport with short limits, against one server.
class TransportLimitsTest : public ::testing::Test {
protected:
    // Builds the session directly instead of loading the plug-in, so the clients' calls return
    // their results and need no await().
    void SetUp() override {
        cloudbridge::CloudOptions options;
        options.apiKey = ApiKey;
        options.applyHosts({{u"CloudAuthHost", String::fromUtf8(server.url(""))},
                            {u"CloudDatabaseHost", String::fromUtf8(server.url(""))}});
        session.configure(options, std::make_shared<cloudbridge::CurlTransport>(cloudbridge::CurlTransport::Limits{
                                       std::chrono::seconds(5), std::chrono::milliseconds(1000)}));
    }

    // Declared before the session, so it is constructed first and destroyed last: the server is
    // still there while the session and its transport go away.
    LocalHttpServer server;
    cloudbridge::CloudSession session;
};

TEST_F(TransportLimitsTest, AStalledAnswerIsAFailureAndASlowOneThatArrivesIsTaken) {
    const std::string user = R"({"localId":"u1","idToken":"t","refreshToken":"r","expiresIn":"3600"})";
    LocalHttpServer::Timing stall;
    stall.stall = true;
    // The ten bytes sent are {"localId" and nothing follows, so the answer has begun but can never
    // be complete.
    server.setFallback(answer(200, user.substr(0, 10)), stall);
    cloudbridge::IdentityClient identity(session);
    cloudbridge::DatabaseClient records(session);
    auto signIn = identity.signIn("ann@example.org", "secret-1");
    ASSERT_TRUE(std::holds_alternative<platform::PluginError>(signIn));
    // The text shows that the transport gave up; an error from parsing the ten bytes would also be
    // a PluginError.
    EXPECT_NE(std::get<platform::PluginError>(signIn).message.toUtf8().find("network error"), std::string::npos);
    std::vector<platform::ValueDictionary> read;
    EXPECT_TRUE(records.readRange("t", "notes/u1", u"syncDate", u"2000", u"2100", read));

    LocalHttpServer::Timing slow;
    // The remaining 58 bytes go out in six steps, five of 10 bytes and a last one of 8, since
    // substr stops at the end. At 50 ms each that takes about 300 ms, below both limits set in
    // SetUp().
    for (std::size_t at = 10; at < user.size(); at += 10)
        slow.steps.push_back({std::chrono::milliseconds(50), user.substr(at, 10)});
    // Replaces the stalling answer for the same session and client, so this also shows that a call
    // ended by a limit leaves the transport usable.
    server.setFallback(answer(200, user.substr(0, 10)), slow);
    auto slowSignIn = identity.signIn("ann@example.org", "secret-1");
    ASSERT_TRUE(std::holds_alternative<cloudbridge::CloudUser>(slowSignIn));
    EXPECT_EQ(std::get<cloudbridge::CloudUser>(slowSignIn).uid, "u1");
}

}  // namespace
