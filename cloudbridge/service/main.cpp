// The cloud service: the accounts, database and analytics calls of the cloud client over
// PostgreSQL, one stateless program (all state in the database; the token key from a file).
#include "cloudbridge/service/PasswordHasher.h"
#include "cloudbridge/service/Schema.h"
#include "cloudbridge/service/ServiceRouter.h"
#include "cloudbridge/service/Settings.h"

#include <curl/curl.h>
#include <glib-unix.h>
#include <libsoup/soup.h>
#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using namespace cloudbridge::service;

// Reads the whole file and trims the line ends after its last character, so "abc\r\n" gives "abc";
// spaces and inner line ends stay.
std::string fileText(const std::string& path) {
    // A file that cannot be opened gives an empty string here, not an error.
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
    // A line the file lacks leaves its string empty, to be caught by the check below; lines after
    // the third are not read.
    std::getline(in, keys.poolId);
    std::getline(in, keys.accessKeyId);
    std::getline(in, keys.secretKey);
    // getline drops the '\n' but keeps the '\r' of a file with CRLF ends, which would otherwise
    // become part of the key.
    for (std::string* line : {&keys.poolId, &keys.accessKeyId, &keys.secretKey})
        while (!line->empty() && line->back() == '\r') line->pop_back();
    // Only the colon is looked for in the pool id: "a:b" passes, "ab" is refused.
    if (keys.poolId.find(':') == std::string::npos || keys.accessKeyId.empty() || keys.secretKey.empty())
        throw std::runtime_error("the storage keys file needs a pool id with a region, a key and a secret");
    return keys;
}

const char* kindName(ServiceRequest::Kind kind) {
    switch (kind) {
    case ServiceRequest::Kind::Identity: return "accounts";
    case ServiceRequest::Kind::TokenRefresh: return "token";
    case ServiceRequest::Kind::Node: return "database";
    case ServiceRequest::Kind::Event: return "event";
    case ServiceRequest::Kind::IdentityPool: return "identity-pool";
    case ServiceRequest::Kind::Storage: return "storage";
    // No default case, so that a compiler warning of unhandled enumerators points here when a kind
    // is added.
    case ServiceRequest::Kind::Unknown: break;
    }
    return "unknown";
}

// Called once for each header line; names are lower-cased since HTTP compares them without regard
// to case, so later lookups must use lower case.
void collectHeader(const char* name, const char* value, gpointer data) {
    auto& headers = *static_cast<std::map<std::string, std::string>*>(data);
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(g_ascii_tolower(c));
    // emplace leaves an entry already there untouched, so a repeated header is joined in order:
    // "X-A: 1" then "x-a: 2" gives "x-a" the value "1, 2".
    auto [at, added] = headers.emplace(lower, value);
    if (!added) at->second += std::string(", ") + value;
}

// Runs on the main loop's thread and sets the answer before it returns, so the loop is held for as
// long as the routing takes.
void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
    auto* router = static_cast<ServiceRouter*>(data);
    GUri* uri = soup_server_message_get_uri(message);
    const char* query = g_uri_get_query(uri);
    // The query is null when the address has no '?', and is passed on as empty.
    auto request = ServiceRequest::parse(soup_server_message_get_method(message), g_uri_get_path(uri), query ? query : "");
    soup_message_headers_foreach(soup_server_message_get_request_headers(message), &collectHeader, &request.headers);
    GBytes* bytes = soup_message_body_flatten(soup_server_message_get_request_body(message));
    gsize size = 0;
    const char* body = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The data pointer may be null for an empty body; the bytes are copied by size, zeros
    // included, before their owner is released.
    request.body.assign(body ? body : "", size);
    g_bytes_unref(bytes);
    if (const char* peer = soup_server_message_get_remote_host(message)) request.peer = peer;
    Answer answer = router->route(request);
    soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
    // Copied, because the answer is gone when this returns and libsoup writes the response later.
    soup_server_message_set_response(message, answer.contentType.c_str(), SOUP_MEMORY_COPY, answer.body.data(),
                                     answer.body.size());
    // Method, kind and status only: queries carry tokens, bodies passwords.
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), kindName(request.kind), answer.status);
}

// GLib calls this from the loop rather than inside the signal handler, so it may use the loop
// freely.
gboolean quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

// Exits with 2 for refused settings, 1 for a failed start and 0 once a signal has ended the loop.
int main(int argc, char** argv) {
    std::string refusal;
    auto parsed = Settings::parse(argc, argv, refusal);
    if (!parsed) {
        std::fprintf(stderr, "cloudbridge-service: %s\n%s", refusal.c_str(), Settings::usage());
        return 2;
    }
    const Settings& settings = *parsed;
    // sodium_init returns 1 when it was started already, so only a negative result is a failure.
    if (sodium_init() < 0 || curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fputs("cloudbridge-service: libsodium or libcurl did not start\n", stderr);
        return 1;
    }
    try {
        PasswordHasher::standIn();  // made now, not by the first sign-in of an unknown address
        Connection connection(settings.database);
        // Comes before the stores are made and the server listens, so no request reaches the
        // database ahead of its schema.
        Schema::ensure(connection);
        Store store(connection);
        RecordStore records(connection);
        Brakes brakes(connection);
        TokenSigner signer(fileText(settings.tokenKeyFile));
        std::string apiKey = fileText(settings.apiKeyFile);
        // Stops the start for a missing file as well as a blank one, since both read as empty.
        if (apiKey.empty()) throw std::runtime_error("empty API key file");
        Mailer mailer(settings.sendmail);
        ServiceRouter router(store, records, brakes, settings.limits, signer, mailer, apiKey, fileText(settings.tokenKeyFile));
        if (!settings.storageKeysFile.empty()) router.setStoragePool(storageKeys(settings));

        SoupServer* server = soup_server_new("server-header", "cloudbridge-service", nullptr);
        // With no path given the handler takes every path. The server keeps a bare pointer to the
        // router, which must outlive it: the server is released below, before the router leaves
        // its scope.
        soup_server_add_handler(server, nullptr, &handle, &router, nullptr);
        GInetAddress* address = g_inet_address_new_from_string(settings.address.c_str());
        if (!address) throw std::runtime_error("not an address: " + settings.address);
        GSocketAddress* socket = g_inet_socket_address_new(address, static_cast<guint16>(settings.port));
        GError* error = nullptr;
        bool listening = soup_server_listen(server, socket, static_cast<SoupServerListenOptions>(0), &error);
        g_object_unref(socket);
        g_object_unref(address);
        if (!listening) {
            std::string reason = error->message;
            g_error_free(error);
            throw std::runtime_error("not listening: " + reason);
        }
        // The port is read back from the server, because with port 0 the system chooses one.
        GSList* uris = soup_server_get_uris(server);
        int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
        std::printf("listening on http://%s:%d\n", settings.address.c_str(), port);
        // Standard output to a pipe or file is buffered in full, and the loop below does not
        // return until a signal: unflushed, the line would not be seen by a program waiting for
        // it.
        std::fflush(stdout);

        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        g_unix_signal_add(SIGTERM, &quit, loop);
        g_unix_signal_add(SIGINT, &quit, loop);
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
        g_object_unref(server);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "cloudbridge-service: %s\n", fault.what());
        return 1;
    }
    return 0;
}
