// The cloud service: the accounts, database, analytics and identity-pool calls of the cloud
// client over PostgreSQL, stateless itself (all state in the database; the keys from files), so
// that it runs as several processes on one port or on several machines over one database.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/program/DescriptorLimit.h"
#include "cloudbridge/service/front/HttpFront.h"
#include "cloudbridge/service/accounts/PasswordHasher.h"
#include "cloudbridge/service/program/Schema.h"
#include "cloudbridge/service/program/ServerProcesses.h"
#include "cloudbridge/service/routing/ServiceShared.h"
#include "cloudbridge/service/program/Settings.h"

#include <curl/curl.h>
#include <sodium.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#if KAV_SERVICE_TCMALLOC
#include <gperftools/malloc_extension_c.h>
#endif
#include <sstream>
#include <unistd.h>

namespace {

using namespace cloudbridge::service;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

/// The pool id, access key id and secret, one a line (the secret may hold any character but a
/// line end; the key may hold a colon), and the store's address and bucket from the settings.
StorageKeys storageKeys(const Settings& settings) {
    std::ifstream in(settings.storageKeysFile, std::ios::binary);
    StorageKeys keys;
    keys.endpoint = settings.storageEndpoint;
    keys.bucket = settings.storageBucket;
    keys.credentialsLifetime = std::chrono::seconds(settings.storageCredentialsSeconds);
    std::getline(in, keys.poolId);
    std::getline(in, keys.accessKeyId);
    std::getline(in, keys.secretKey);
    for (std::string* line : {&keys.poolId, &keys.accessKeyId, &keys.secretKey})
        while (!line->empty() && line->back() == '\r') line->pop_back();
    if (keys.poolId.find(':') == std::string::npos || keys.accessKeyId.empty() || keys.secretKey.empty())
        throw std::runtime_error("the storage keys file needs a pool id with a region, a key and a secret");
    return keys;
}

std::unique_ptr<ServiceShared> shared(const Settings& settings) {
    std::string apiKey = fileText(settings.apiKeyFile);
    if (apiKey.empty()) throw std::runtime_error("empty API key file");
    auto made = std::make_unique<ServiceShared>(fileText(settings.tokenKeyFile), settings.projectId, apiKey,
                                                settings.sendmail, settings.limits);
    if (!settings.storageKeysFile.empty()) made->setStoragePool(storageKeys(settings));
    return made;
}

/// Raises the descriptor limit and fits each process's share of the connections within it: a
/// --max-connections asked for that it cannot hold is refused (false, and the reason told), the
/// default is lowered to what it holds.
bool fitDescriptors(const Settings& settings, FrontSettings& front) {
    const std::size_t limit = DescriptorLimit::raise();
    const std::size_t room = DescriptorLimit::connectionsWithin(limit, front, settings.limits);
    const auto processes = static_cast<std::size_t>(settings.processes);
    const auto share = static_cast<std::size_t>(front.maxConnections);
    if (share <= room) return true;
    const std::size_t needed = share * DescriptorLimit::PerConnection + DescriptorLimit::reserve(front, settings.limits);
    if (settings.maxConnectionsGiven || room == 0) {
        std::fprintf(stderr,
                     "cloudbridge-service: --max-connections %d needs %zu open descriptors in each of its %zu processes "
                     "(%zu a connection, %zu for its database connections, workers and mail), but their limit is %zu: "
                     "raise the hard limit of open files or ask for fewer connections\n",
                     settings.front.maxConnections, needed, processes, DescriptorLimit::PerConnection,
                     DescriptorLimit::reserve(front, settings.limits), limit);
        return false;
    }
    std::fprintf(stderr, "cloudbridge-service: the limit of %zu open descriptors holds %zu connections a process: "
                 "--max-connections is %zu, not its default %d\n", limit, room, room * processes, settings.front.maxConnections);
    front.maxConnections = static_cast<int>(room);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of 128 kB or more (a large read's records and answer) are mapped on their own and
    // given back as soon as they are freed: left to itself, glibc raises that bound as they are
    // freed and keeps their memory in the workers' heaps, which no trim returns.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
#if KAV_SERVICE_TCMALLOC
    // The same with tcmalloc: the pages of freed spans go back to the system at once, not in the
    // course of later frees, so that a large read's memory is not kept once it has been sent.
    MallocExtension_SetNumericProperty("tcmalloc.aggressive_memory_decommit", 1);
#endif
    std::string refusal;
    auto parsed = Settings::parse(argc, argv, refusal);
    if (!parsed) {
        std::fprintf(stderr, "cloudbridge-service: %s\n%s", refusal.c_str(), Settings::usage());
        return 2;
    }
    const Settings& settings = *parsed;
    // The cap on all connections is the whole service's: each process takes its share (a
    // client's connections all reach one process, which holds its cap).
    FrontSettings front = settings.front;
    front.maxConnections = std::max(1, front.maxConnections / settings.processes);
    // A block's addresses are spread over the processes: each holds it to its share of its cap.
    if (front.connectionsPerBlock > 0) front.connectionsPerBlock = std::max(1, front.connectionsPerBlock / settings.processes);
    front.answerBudget = std::max<std::size_t>(1, front.answerBudget / static_cast<std::size_t>(settings.processes));
    if (!fitDescriptors(settings, front)) return 2;
    Connection::setDeadline(std::chrono::duration_cast<Connection::Duration>(settings.limits.statementTimeout));
    if (sodium_init() < 0 || curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fputs("cloudbridge-service: libsodium or libcurl did not start\n", stderr);
        return 1;
    }
    // A mail program or a client that stops reading must not end the service.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        PasswordHasher::standIn();  // made now, not by the first sign-in of an unknown address
        {
            Connection connection(settings.database);
            Schema::ensure(connection, [](const std::string& told) {
                std::fprintf(stderr, "cloudbridge-service: %s\n", told.c_str());
            });
        }
        auto common = shared(settings);
        int socket = ServerProcesses::bindOn(settings.address, settings.port, refusal);
        if (socket < 0) throw std::runtime_error(refusal);
        const int port = ServerProcesses::portOf(socket);
        const std::string host = settings.address.find(':') == std::string::npos ? settings.address : "[" + settings.address + "]";
        common->linkBase = settings.linkBaseUrl.empty() ? "http://" + host + ":" + std::to_string(port) : settings.linkBaseUrl;
        while (!common->linkBase.empty() && common->linkBase.back() == '/') common->linkBase.pop_back();
        return ServerProcesses::run(
            socket, settings.processes, [&] { return std::make_unique<HttpFront>(front, settings.database, *common); },
            [&] {
                // An IPv6 address is written in brackets in a URL.
                const bool six = settings.address.find(':') != std::string::npos;
                std::printf("listening on http://%s%s%s:%d\n", six ? "[" : "", settings.address.c_str(), six ? "]" : "",
                            port);
                std::fflush(stdout);
            });
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "cloudbridge-service: %s\n", fault.what());
        return 1;
    }
}
