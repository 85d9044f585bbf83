// A sign-in round trip as the account screens make it (the app's remote adapter, the cloud
// wrapper's plug-in loaded by class name, HTTP to the service, its Argon2id check at the
// production cost, the answer back on the main queue) beside its floors: the service's account
// look-up as one SQL statement over libpq, and that statement with the same hash check done in
// process. Starts its own PostgreSQL (the tests' fixture script) and service; run by hand.
#include "DB/FirebaseDBWrapper.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/PluginInterfaces.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
const std::string Email = "bench.reader@example.org";
const std::string Password = "bench-reader-password";
const char* const LookUp = "SELECT uid, password_hash, disabled FROM accounts WHERE email = $1";

struct Setup {
    fs::path folder;
    std::string conninfo;
    pid_t service = 0;
    platform::ManualMainQueue queue;
    app::FirebaseDBWrapper remote;

    Setup() {
        char pattern[] = "/tmp/kav-signin-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
        folder = pattern;
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        run(std::string(CLOUDBRIDGE_FIXTURE) + " start " + (folder / "pg").string());
        std::ifstream in(folder / "pg" / "conninfo");
        std::getline(in, conninfo);
        conninfo += " dbname=service_tests";
        std::ofstream(folder / "token.key") << "bench-token-key-bench-token-key-bench";
        std::ofstream(folder / "api.key") << "bench-key";
        const std::string url = startService();
        fs::create_directories(folder / "bundle" / "assets");
        std::ofstream(folder / "bundle" / "assets" / "GoogleService-Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>API_KEY</key>"
               "<string>bench-key</string><key>PROJECT_ID</key><string>bench</string><key>DATABASE_URL</key>"
               "<string>https://bench.example.invalid/</string></dict></plist>\n";
        platform::setMainQueue(&queue);
        platform::ClassRegistry::shared().setPluginFolder(CLOUDBRIDGE_PLUGIN_DIR);
        auto init = platform::ClassRegistry::shared().create(u"cloudbridgeInit");
        auto* start = dynamic_cast<platform::IInitPlugin*>(init.get());
        const common::String host = common::String::fromUtf8(url);
        if (!start || !start->initializeLibrary({{u"CloudAuthHost", host}, {u"CloudDatabaseHost", host}},
                                                platform::Bundle{(folder / "bundle").string()})) {
            throw std::runtime_error("the cloud wrapper did not start");
        }
        bool created = false;
        remote.createUser(common::String::fromUtf8(Email), common::String::fromUtf8(Password),
                          [&](common::String, app::RemoteDBDelegate::Error error, std::int64_t) { created = !error; });
        while (!created) queue.waitAndRun(std::chrono::milliseconds(1000));
        remote.signOutUser();
    }
    ~Setup() {
        platform::setMainQueue(nullptr);
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
        run(std::string(CLOUDBRIDGE_FIXTURE) + " stop " + (folder / "pg").string());
        fs::remove_all(folder);
    }
    std::string startService() {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        service = fork();
        if (service == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string tokenKey = (folder / "token.key").string(), apiKey = (folder / "api.key").string();
            execl(CLOUDBRIDGE_SERVICE, CLOUDBRIDGE_SERVICE, "--database", conninfo.c_str(), "--token-key-file",
                  tokenKey.c_str(), "--api-key-file", apiKey.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        if (!fgets(line, sizeof line, stream)) throw std::runtime_error("service did not start");
        fclose(stream);
        std::string url = std::string(line).substr(13);
        url.pop_back();
        return url;
    }
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void BM_SignInThroughTheAppsAdapter(benchmark::State& state) {
    auto& s = setup();
    const common::String email = common::String::fromUtf8(Email), password = common::String::fromUtf8(Password);
    for (auto _ : state) {
        bool answered = false;
        std::int64_t code = -1;
        s.remote.signInUser(email, password, [&](common::String, app::RemoteDBDelegate::Error, std::int64_t value) {
            code = value;
            answered = true;
        });
        while (!answered) s.queue.waitAndRun(std::chrono::milliseconds(1000));
        if (code != 0) state.SkipWithError("the sign-in was refused");
        s.remote.signOutUser();
    }
}
BENCHMARK(BM_SignInThroughTheAppsAdapter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SignInLookUpOverLibpq(benchmark::State& state) {
    auto& s = setup();
    PGconn* db = PQconnectdb(s.conninfo.c_str());
    const char* values[] = {Email.c_str()};
    for (auto _ : state) {
        PGresult* result = PQexecParams(db, LookUp, 1, nullptr, values, nullptr, nullptr, 0);
        if (PQntuples(result) != 1) state.SkipWithError("no account row");
        PQclear(result);
    }
    PQfinish(db);
}
BENCHMARK(BM_SignInLookUpOverLibpq)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SignInLookUpAndHashCheckInProcess(benchmark::State& state) {
    auto& s = setup();
    if (sodium_init() < 0) state.SkipWithError("no libsodium");
    PGconn* db = PQconnectdb(s.conninfo.c_str());
    const char* values[] = {Email.c_str()};
    for (auto _ : state) {
        PGresult* result = PQexecParams(db, LookUp, 1, nullptr, values, nullptr, nullptr, 0);
        if (PQntuples(result) != 1 ||
            crypto_pwhash_str_verify(PQgetvalue(result, 0, 1), Password.data(), Password.size()) != 0) {
            state.SkipWithError("the stored hash did not verify");
        }
        PQclear(result);
    }
    PQfinish(db);
}
BENCHMARK(BM_SignInLookUpAndHashCheckInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
