#pragma once

// The project's account and record service (cloudbridge-service) run for a test program over
// the PostgreSQL that the test fixture started (CLOUDBRIDGE_PG_DIR/conninfo): one database of
// its own per program, a throw-away key, a sendmail stand-in that writes each mail to a spool
// folder. The service is stopped when the object goes.

#include "common/tests/support/TestEnvironment.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

class CloudServiceProcess {
public:
    /// Why the service cannot run here, or nothing.
    static std::optional<std::string> unavailable() {
        if (auto missing = testenv::missingVariable("CLOUDBRIDGE_PG_DIR")) return missing;
        if (!std::filesystem::exists(std::filesystem::path(testenv::neededVariable("CLOUDBRIDGE_PG_DIR")) / "conninfo")) return "the PostgreSQL fixture did not start";
        return std::nullopt;
    }

    /// Starts the service on `database` (made when missing); false when it did not come up.
    bool start(const std::string& program, const std::string& database) {
        const std::filesystem::path fixture = testenv::neededVariable("CLOUDBRIDGE_PG_DIR");
        std::string conninfo = read(fixture / "conninfo");
        while (!conninfo.empty() && conninfo.back() == '\n') conninfo.pop_back();
        mConninfo = conninfo + " dbname=" + database;
        // The name is the program's own constant; an existing database is used as it is.
        if (PGconn* admin = PQconnectdb((conninfo + " dbname=postgres").c_str())) {
            if (PQstatus(admin) == CONNECTION_OK) PQclear(PQexec(admin, ("CREATE DATABASE " + database).c_str()));
            PQfinish(admin);
        }
        // Started again after stop(): the same folder.
        if (folder.empty()) {
            char pattern[] = "/tmp/kav-cloud-service-XXXXXX";
            if (!mkdtemp(pattern)) return false;
            folder = pattern;
        }
        write(folder / "token.key", tokenKey);
        write(folder / "api.key", apiKey);
        std::filesystem::create_directories(folder / "spool");
        write(folder / "sendmail", "#!/bin/sh\nn=$(date +%s%N)\nprintf '%s\\n' \"$@\" > \"" + (folder / "spool").string() +
                                       "/$n.args\"\ncat > \"" + (folder / "spool").string() + "/$n.eml\"\n");
        std::filesystem::permissions(folder / "sendmail", std::filesystem::perms::owner_all);
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string log = (folder / "service.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> args{program, "--database", mConninfo, "--token-key-file", (folder / "token.key").string(),
                                      "--api-key-file", (folder / "api.key").string(), "--sendmail",
                                      (folder / "sendmail").string()};
        if (port != 0) args.insert(args.end(), {"--port", std::to_string(port)});
        if (!storageKeys.empty()) {
            write(folder / "storage.keys", storageKeys);
            args.insert(args.end(), {"--storage-keys-file", (folder / "storage.keys").string()});
        }
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const bool spawned = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (!spawned) {
            close(out[0]);
            return false;
        }
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        const bool named = fgets(line, sizeof line, stream) != nullptr;
        fclose(stream);
        const std::string text = line;
        if (!named || text.rfind("listening on ", 0) != 0) return false;
        url = text.substr(13, text.find('\n') - 13);
        return true;
    }

    /// Ends the service (as a crash or a restart would, for clients); start() may run it again,
    /// on the same port when `port` is set to the one it had.
    void stop() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
    }

    ~CloudServiceProcess() {
        stop();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    /// The cloud options the client reads from a publication's assets.
    void writeOptions(const std::filesystem::path& assets) const {
        std::filesystem::create_directories(assets);
        write(assets / "GoogleService-Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>API_KEY</key><string>" + apiKey + "</string><key>PROJECT_ID</key><string>demo-project</string>"
              "<key>DATABASE_URL</key><string>https://demo-project.example.invalid/</string></dict></plist>\n");
    }

    /// The service's database, for psql-like checks.
    const std::string& conninfo() const { return mConninfo; }
    /// Everything the service wrote on its standard error.
    std::string log() const { return read(folder / "service.log"); }
    /// The mails the stand-in sendmail was given, one text each.
    std::vector<std::string> mails() const {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "spool", error)) {
            if (entry.path().extension() == ".eml") found.push_back(read(entry.path()));
        }
        return found;
    }

    /// The code of the last link mailed to the address, once a mail is there ("" after a minute).
    std::string mailedCode(const std::string& address) const {
        const std::string to = "To: " + address + "\n", marker = "oobCode=";
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            std::string code;
            for (const std::string& mail : mails()) {
                const std::size_t at = mail.find(marker);
                if (mail.rfind(to, 0) == 0 && at != std::string::npos)
                    code = mail.substr(at + marker.size(), mail.find('\n', at) - at - marker.size());
            }
            if (!code.empty()) return code;
        }
        return "";
    }
    /// Sends the form of the mailed links' page (as a reader's browser does) and returns the
    /// answer's status (0 when none came): "mode=verifyAndChangeEmail&oobCode=…" confirms a new address.
    int sendLinkForm(const std::string& form) const {
        const std::size_t colon = url.rfind(':');
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(std::atoi(url.c_str() + colon + 1)));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        const std::string request = "POST /__/auth/action HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                    std::to_string(form.size()) + "\r\n\r\n" + form;
        std::string answer;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
    }

    /// When set before start(): the identity pool the service answers and the object store's keys
    /// it hands out (lines: pool id, access key id, secret).
    std::string storageKeys;
    /// When set before start(): the port to listen on (a free one when 0).
    int port = 0;
    /// When set before start(): more settings of the service ("--storage-endpoint", …).
    std::vector<std::string> arguments;
    /// The service's secret; another one makes a service whose tokens and grants this one refuses.
    std::string tokenKey = "kav-test-token-key-0123456789abcdef";
    std::string url;
    std::filesystem::path folder;
    const std::string apiKey = "kav-test-api-key";

private:
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::string mConninfo;
    pid_t mPid = -1;
};

}  // namespace testsupport
