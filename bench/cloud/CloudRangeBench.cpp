// A ranged read of 10,000 records through the cloud client and the service (HTTP, JSON, the
// client's own ordering) beside its floor: the same statement over libpq, ordered the same way.
// Starts its own PostgreSQL (the tests' fixture script) and service; run by hand.
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/CurlTransport.h"
#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/IdentityClient.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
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
// This must equal the row count and modulus written into the INSERT in `Setup`, because both
// benchmarks compare what they read against it.
constexpr int Records = 10000;

// Each step needs the one before: the database gives the service its connection string, the
// service prints the URL the session is configured with, and sign-up through that session yields
// the uid that owns the inserted rows.
struct Setup {
    fs::path folder;
    std::string conninfo;
    pid_t service = 0;
    cloudbridge::CloudSession session;
    std::string uid;
    std::string token;

    Setup() {
        // mkdtemp writes the chosen name back into this buffer, so it has to be a writable array.
        char pattern[] = "/tmp/cloudbridge-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
        folder = pattern;
        // The database server runs as its own user where the benchmark runs as root: it must reach its folder.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        run(std::string(CLOUDBRIDGE_FIXTURE) + " start " + (folder / "pg").string());
        std::ifstream in(folder / "pg" / "conninfo");
        std::getline(in, conninfo);
        conninfo += " dbname=service_tests";
        // Each temporary stream closes at the end of its statement, so both key files are complete
        // on disk before the service is started with their paths.
        std::ofstream(folder / "token.key") << "bench-token-key-bench-token-key-bench";
        std::ofstream(folder / "api.key") << "bench-key";
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        service = fork();
        if (service == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            std::string tokenKey = (folder / "token.key").string(), apiKey = (folder / "api.key").string();
            execl(CLOUDBRIDGE_SERVICE, CLOUDBRIDGE_SERVICE, "--database", conninfo.c_str(), "--token-key-file",
                  tokenKey.c_str(), "--api-key-file", apiKey.c_str(), nullptr);
            // Reached only when execl fails. _exit leaves without running the exit handlers or
            // flushing the stdio buffers copied from the parent.
            _exit(127);
        }
        // With the parent's copy of the write end closed, a child that dies early gives end of
        // file; otherwise fgets below would wait forever.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        if (!fgets(line, sizeof line, stream)) throw std::runtime_error("service did not start");
        fclose(stream);
        // Drops the first 13 characters of the service's line and then the newline that fgets
        // keeps, leaving the URL. A line shorter than 13 characters makes substr throw.
        std::string url = std::string(line).substr(13);
        url.pop_back();
        cloudbridge::CloudOptions options;
        options.apiKey = "bench-key";
        options.databaseUrl = url;
        options.applyHosts({{u"CloudAuthHost", common::String::fromUtf8(url)}});
        session.configure(options, std::make_shared<cloudbridge::CurlTransport>());
        std::string email = "bench@example.org", password = "bench-password";
        // std::get throws if the sign-up returned something other than a user, which ends the
        // setup here.
        auto user = std::get<cloudbridge::CloudUser>(cloudbridge::IdentityClient(session).signUp(&email, &password));
        uid = user.uid;
        token = user.idToken;
        PGconn* db = connect();
        std::string parent = "authenticated-users/" + uid + "/notes";
        const char* values[] = {parent.c_str(), uid.c_str()};
        // 7919 shares no factor with 10000, so every row gets its own verse, in scattered order: i
        // = 1 gives 07919, i = 2 gives 05838, i = 10000 gives 00000. Sorting by verse therefore
        // has real work to do, and padding to five digits makes text order match number order.
        PQclear(PQexecParams(db,
                             "INSERT INTO records (parent, key, fields, owner) SELECT $1, 'k' || lpad(i::text, 5, '0'), "
                             "jsonb_build_object('verse', lpad((i * 7919 % 10000)::text, 5, '0'), 'text', repeat('x', 80)), $2 "
                             "FROM generate_series(1, 10000) AS i",
                             2, nullptr, values, nullptr, nullptr, 0));
        PQfinish(db);
    }
    // The service is stopped and reaped before its database goes down, and the folder holding the
    // database's files is removed last.
    ~Setup() {
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
        run(std::string(CLOUDBRIDGE_FIXTURE) + " stop " + (folder / "pg").string());
        fs::remove_all(folder);
    }
    PGconn* connect() const { return PQconnectdb(conninfo.c_str()); }
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
};

// Built on the first call, which both benchmarks make before their timed loops, then shared by
// them and torn down at program exit.
Setup& setup() {
    static Setup instance;
    return instance;
}

void BM_RangedReadThroughCloudbridge(benchmark::State& state) {
    auto& s = setup();
    cloudbridge::DatabaseClient client(s.session);
    std::vector<platform::ValueDictionary> records;
    for (auto _ : state) {
        // The bounds, empty text and 99999, take in every stored verse, 00000 to 09999.
        client.readRange(s.token, "authenticated-users/" + s.uid + "/notes", u"verse", u"", u"99999", records);
        benchmark::DoNotOptimize(records.data());
    }
    if (records.size() != Records) state.SkipWithError("not every record read");
}
BENCHMARK(BM_RangedReadThroughCloudbridge)->Unit(benchmark::kMillisecond);

void BM_RangedReadFloorOverLibpq(benchmark::State& state) {
    auto& s = setup();
    // Connecting happens outside the loop, so only the statement and the transfer of its rows are
    // timed.
    PGconn* db = s.connect();
    std::string parent = "authenticated-users/" + s.uid + "/notes", field = "verse", start = "", end = "99999";
    const char* values[] = {parent.c_str(), field.c_str(), start.c_str(), end.c_str()};
    std::size_t rows = 0;
    for (auto _ : state) {
        // The "C" collation compares bytes, independent of the database's locale, and the key
        // settles equal verses. A failed query counts as zero rows, which the check after the loop
        // reports.
        PGresult* result = PQexecParams(db,
                                        "SELECT key, fields::text FROM records WHERE parent = $1 AND "
                                        "(fields ->> $2) COLLATE \"C\" >= $3 AND (fields ->> $2) COLLATE \"C\" <= $4 "
                                        "ORDER BY fields ->> $2 COLLATE \"C\", key",
                                        4, nullptr, values, nullptr, nullptr, 0);
        rows = static_cast<std::size_t>(PQntuples(result));
        PQclear(result);
    }
    PQfinish(db);
    if (rows != Records) state.SkipWithError("not every row read");
}
BENCHMARK(BM_RangedReadFloorOverLibpq)->Unit(benchmark::kMillisecond);

}  // namespace
