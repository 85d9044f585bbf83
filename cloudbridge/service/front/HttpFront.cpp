#include "cloudbridge/service/front/HttpFront.h"

#include "cloudbridge/service/accounts/ActionPage.h"
#include "cloudbridge/service/front/ClosingAnswer.h"
#include "cloudbridge/service/records/DatabaseService.h"
#include "cloudbridge/service/base/ErrorLog.h"
#include "cloudbridge/service/events/EventService.h"
#include "cloudbridge/service/front/Listener.h"
#include "cloudbridge/service/front/HandedConnection.h"
#include "cloudbridge/service/front/KeptAnswers.h"
#include "cloudbridge/service/front/PlainGet.h"
#include "cloudbridge/service/front/QuietPauses.h"
#include "cloudbridge/service/accounts/IdentityService.h"
#include "cloudbridge/service/routing/ServiceRouter.h"
#include "cloudbridge/service/front/SendQueue.h"
#include "cloudbridge/service/front/WaitingRoom.h"

#include <libpq-fe.h>
#include <libsoup/soup.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace cloudbridge::service {

namespace {

// The front's data on the server's objects are kept under quarks made once: asked for by name,
// each of a request's many looks would first find its name in GLib's table of names.
GQuark watchKey() {
    static const GQuark key = g_quark_from_static_string("cloudbridge-watch");
    return key;
}
// On a connection's client address, which the server gives each of its requests: the connection.
GQuark connectionKey() {
    static const GQuark key = g_quark_from_static_string("cloudbridge-connection");
    return key;
}
GQuark knownClientKey() {
    static const GQuark key = g_quark_from_static_string("cloudbridge-known-client");
    return key;
}
constexpr std::size_t SmallBody = 64u << 10;

/// One request on its connection: the connection's socket (a reference of its own, so that the
/// gate is told of it and of no later socket) and the body count.
struct Watch {
    GSocket* socket;
    ConnectionGate* gate;
    FrontSettings settings;
    std::size_t cap = 0;
    std::size_t received = 0;
    bool gone = false;
    std::optional<ServiceRequest> request;  // read from the headers, for the handler
    std::shared_ptr<std::size_t> busy;      // the front's count of requests taken, from this one's until it is gone
    std::chrono::steady_clock::time_point due{};  // by when its answer must have been taken whole
    std::shared_ptr<AnswerBudget::Taking> taking;  // how far its answer is taken, for the budget
    bool closing = false;                          // its connection ends with its answer
    bool answered = false;                         // its answer given to the server (or its client gone)
    // Its path as sent, where the front read its head (HandedConnection::takePath).
    std::optional<std::string> sentPath{};
    ~Watch() {
        if (busy) --*busy;
        if (socket) g_object_unref(socket);
    }
};

Watch* watchOf(SoupServerMessage* message) {
    return static_cast<Watch*>(g_object_get_qdata(G_OBJECT(message), watchKey()));
}

bool waitsForItsAnswer(SoupServerMessage* message) {
    const Watch* watch = watchOf(message);
    return watch && !watch->gone && !watch->answered;
}

/// The connection the front accepted for the message's request.
GIOStream* connectionOf(SoupServerMessage* message) {
    GSocketAddress* client = soup_server_message_get_remote_address(message);
    return client ? static_cast<GIOStream*>(g_object_get_qdata(G_OBJECT(client), connectionKey())) : nullptr;
}

/// What the front has made of a connection's client, kept on its address (one object a
/// connection, given with each of its requests): its text, and its keys under the account of its
/// latest answer.
struct KnownClient {
    std::string peer;
    std::optional<ClientKeys> keys;
};

KnownClient* knownClientOf(GSocketAddress* client) {
    if (!client || !G_IS_INET_SOCKET_ADDRESS(client)) return nullptr;
    auto* known = static_cast<KnownClient*>(g_object_get_qdata(G_OBJECT(client), knownClientKey()));
    if (known) return known;
    char* text = g_inet_address_to_string(g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(client)));
    known = new KnownClient{text, std::nullopt};
    g_free(text);
    g_object_set_qdata_full(G_OBJECT(client), knownClientKey(), known,
                            [](gpointer data) { delete static_cast<KnownClient*>(data); });
    return known;
}

KnownClient* knownClientOf(SoupServerMessage* message) {
    return knownClientOf(soup_server_message_get_remote_address(message));
}

/// The client's address as text, as the server gives it, made once a connection.
std::optional<std::string> peerOf(SoupServerMessage* message) {
    if (const KnownClient* known = knownClientOf(message)) return known->peer;
    const char* peer = soup_server_message_get_remote_host(message);
    return peer ? std::optional<std::string>(peer) : std::nullopt;
}

/// The keys of the client at `peer` calling as `account`, made again only when they change on its
/// connection, which keeps them (else `made` does): read where they are, not copied.
const ClientKeys& keysOf(GSocketAddress* client, const std::string& peer, const std::string& account,
                         std::optional<ClientKeys>& made) {
    KnownClient* known = knownClientOf(client);
    std::optional<ClientKeys>& kept = known ? known->keys : made;
    if (!kept || kept->address != peer || kept->account != account) kept = ClientKeys::of(peer, account);
    return *kept;
}

GSocket* socketOf(SoupServerMessage* message) {
    GIOStream* connection = connectionOf(message);
    return connection ? g_socket_connection_get_socket(G_SOCKET_CONNECTION(connection)) : nullptr;
}

/// The answer to a head past what the server reads: 414 when its request line is that long, 431
/// otherwise, the action page's own page when the request is for it.
Answer headRefusal(const HeadReading& head) {
    const bool lineEnded = head.lineEnded();
    const int status = lineEnded ? 431 : 414;
    if (head.asks(IdentityService::ActionPath)) return ActionPage::refused(status);
    return Answer::databaseError(status, lineEnded ? "The request's headers are too large" : "The request line is too long");
}

/// The store's error code of a refusal by the front itself.
const char* storageCode(int status) {
    switch (status) {
    case 400: return "InvalidArgument";
    case 413: return "EntityTooLarge";
    case 503: return "ServiceUnavailable";
    default: return "InvalidRequest";
    }
}

/// A request refused by the front itself, in its kind's own form: the action page's is a page,
/// the storage front's the store's error.
Answer refusal(ServiceRequest::Kind kind, int status, const std::string& message) {
    if (kind == ServiceRequest::Kind::ActionPage) return ActionPage::refused(status);
    if (kind == ServiceRequest::Kind::Storage)
        return StorageService::error(status, storageCode(status), status == 413 ? "The object is larger than allowed" : message);
    return Answer::databaseError(status, message);
}

// The body is in: no deadline, and no giving way, while the request is worked on.
void bodyRead(SoupServer*, SoupServerMessage* message, gpointer) {
    Watch* watch = watchOf(message);
    if (!watch || watch->gone) return;
    watch->gate->pause(watch->socket);
    watch->gate->worksOn(watch->socket);
}

// A part of the body came: its client makes progress.
void gotBody(SoupServerMessage* message, GBytes*, gpointer) {
    Watch* watch = watchOf(message);
    if (watch && !watch->gone) watch->gate->progressed(watch->socket);
}

// A part of a large answer is written: its client reads, and has as long again for the next,
// within the time by which it must have taken the whole answer.
void tookPart(ConnectionGate& gate, GSocket* socket, AnswerBudget::Taking* taking,
              std::chrono::steady_clock::time_point due, std::chrono::milliseconds sendTimeout, std::size_t written) {
    const auto now = std::chrono::steady_clock::now();
    if (taking) {
        taking->written += written;
        taking->sample(now);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
    gate.progressed(socket);
    gate.deadline(socket, std::clamp(left, std::chrono::milliseconds(0), sendTimeout));
}

void wroteSome(SoupServerMessage* message, guint written, gpointer gate) {
    Watch* watch = watchOf(message);
    if (!watch || watch->gone) return;
    tookPart(*static_cast<ConnectionGate*>(gate), watch->socket, watch->taking.get(), watch->due, watch->settings.sendTimeout,
             written);
}

// The answer is out: the connection waits for its next request (and may give way meanwhile), as
// long as for headers.
void answered(SoupServer*, SoupServerMessage* message, gpointer) {
    Watch* watch = watchOf(message);
    if (!watch || watch->gone) return;
    watch->gate->waitsOnClient(watch->socket);
    watch->gate->deadline(watch->socket, watch->settings.headerTimeout);
}

void aborted(SoupServer*, SoupServerMessage* message, gpointer) {
    if (Watch* watch = watchOf(message)) watch->gone = true;
}

void collectHeader(const char* name, const char* value, gpointer data) {
    auto& headers = *static_cast<std::map<std::string, std::string>*>(data);
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(g_ascii_tolower(c));
    auto [at, added] = headers.emplace(lower, value);
    if (!added) at->second += std::string(", ") + value;
}

/// Whether the server keeps the message's connection for a next request once its answer is
/// written, as the server judges it: neither side asked to close, the answer's end known, and
/// HTTP/1.1 (the service's answers never offer HTTP/1.0 more), whatever the answer's status.
bool keptAlive(SoupServerMessage* message) {
    SoupMessageHeaders* request = soup_server_message_get_request_headers(message);
    SoupMessageHeaders* response = soup_server_message_get_response_headers(message);
    return soup_server_message_get_http_version(message) == SOUP_HTTP_1_1 &&
           soup_message_headers_get_encoding(response) != SOUP_ENCODING_EOF &&
           !soup_message_headers_header_contains(request, "Connection", "close") &&
           !soup_message_headers_header_contains(response, "Connection", "close");
}

/// One or more decimal digits, and nothing else.
bool decimal(const char* text) {
    const std::string_view digits(text);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A body's length that is not decimal digits (a sign, two values, none: where the body ends is
/// not known), or past its request's cap, refused.
std::optional<Answer> framingRefusal(SoupMessageHeaders* headers, const ServiceRequest& request, std::size_t cap) {
    const char* length = soup_message_headers_get_list(headers, "Content-Length");
    if (length && !decimal(length)) return refusal(request.kind, 400, "The Content-Length must be one decimal number");
    if (length && soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        static_cast<std::size_t>(soup_message_headers_get_content_length(headers)) > cap)
        return refusal(request.kind, 413, "Request too large");
    return std::nullopt;
}

/// The request as its head gives it: its method, path and query, and the headers its call reads.
ServiceRequest parsed(SoupServerMessage* message) {
    GUri* uri = soup_server_message_get_uri(message);
    const char* query = g_uri_get_query(uri);
    // The path as sent where its head was read here (an origin-form target, or an absolute-form
    // one's path), not the server's normalised one, so that each of its segments is judged as it came.
    const Watch* watch = watchOf(message);
    const std::string* sent = watch && watch->sentPath ? &*watch->sentPath : nullptr;
    const char* path = sent && !sent->empty() && sent->front() == '/' ? sent->c_str() : g_uri_get_path(uri);
    ServiceRequest request =
        ServiceRequest::parse(soup_server_message_get_method(message), path, query ? query : "", g_uri_get_fragment(uri));
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    if (request.kind == ServiceRequest::Kind::Storage) {
        soup_message_headers_foreach(headers, &collectHeader, &request.headers);  // the signature covers any
    } else {
        for (const char* name : {"content-type", "authorization", "x-amz-target"})
            if (const char* value = soup_message_headers_get_list(headers, name)) request.headers.emplace(name, value);
    }
    return request;
}

/// A listening socket no client can reach: a local one whose name is removed as soon as it listens.
GSocket* unreachableListener() {
    std::string folder = std::string(g_get_tmp_dir()) + "/cloudbridge-service-XXXXXX";
    if (!mkdtemp(folder.data())) return nullptr;
    const std::string path = folder + "/unused";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int fd = path.size() < sizeof address.sun_path ? socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    if (fd >= 0) std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool listening = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
    unlink(path.c_str());
    rmdir(folder.c_str());
    GSocket* socket = listening ? g_socket_new_from_fd(fd, nullptr) : nullptr;
    if (!socket && fd >= 0) close(fd);
    return socket;
}

/// The time now as an answer's Date says it, made again once a second.
const std::string& httpDate() {
    static thread_local std::string text;
    static thread_local gint64 second = -1;
    const gint64 now = g_get_real_time() / G_USEC_PER_SEC;
    if (now != second) {
        GDateTime* date = g_date_time_new_from_unix_utc(now);
        char* made = soup_date_time_to_string(date, SOUP_DATE_HTTP);
        text = made;
        g_free(made);
        g_date_time_unref(date);
        second = now;
    }
    return text;
}

const char* kindName(ServiceRequest::Kind kind) {
    switch (kind) {
    case ServiceRequest::Kind::Identity: return "accounts";
    case ServiceRequest::Kind::TokenRefresh: return "token";
    case ServiceRequest::Kind::Node: return "database";
    case ServiceRequest::Kind::Event: return "event";
    case ServiceRequest::Kind::IdentityPool: return "identity-pool";
    case ServiceRequest::Kind::Storage: return "storage";
    case ServiceRequest::Kind::ActionPage: return "page";
    case ServiceRequest::Kind::Unknown: break;
    }
    return "unknown";
}

}  // namespace

/// A worker's answer on its way back to the loop.
struct HttpFront::Delivery {
    HttpFront* front;
    SoupServerMessage* message;
    Answer answer;
    ServiceRequest request;
};

HttpFront::HttpFront(const FrontSettings& settings, const std::string& conninfo, const ServiceShared& shared)
    : mSettings(settings), mConninfo(conninfo), mShared(shared),
      mHealth([](const std::string& line) { ErrorLog::print("cloudbridge-service: %s\n", line.c_str()); },
              FirstReconnectDelay, settings.reconnectMaxDelay),
      mBudget(std::make_shared<AnswerBudget>(settings.answerBudget, settings.sendTimeout)), mTokens(shared.signer),
      mMail(std::make_unique<MailQueue>(shared.mailer, settings.mail)) {
    for (std::size_t i = 0; i < settings.workers; ++i)
        mRecordWorkers.push_back(std::make_unique<ServiceWorker>(conninfo, shared, mHealth, *mMail));
    for (std::size_t i = 0; i < settings.accountWorkers; ++i)
        mAccountWorkers.push_back(std::make_unique<ServiceWorker>(conninfo, shared, mHealth, *mMail));
    for (std::size_t i = 0; i < settings.storageWorkers; ++i)
        mStorageWorkers.push_back(std::make_unique<ServiceWorker>(conninfo, shared, mHealth, *mMail));
    for (std::size_t i = 0; i < settings.eventWorkers; ++i)
        mEventWorkers.push_back(std::make_unique<ServiceWorker>(conninfo, shared, mHealth, *mMail));
    // A job waits no longer than a statement may take.
    const auto longestWait = std::chrono::duration_cast<std::chrono::milliseconds>(shared.limits.statementTimeout);
    const auto turns = [&](const char* pool) { return settings.logPoolTurns ? std::optional<std::string>(pool) : std::nullopt; };
    mRecords = std::make_unique<FairWorkerPool>(settings.workers, settings.maxQueued, longestWait, turns("records"));
    mAccounts = std::make_unique<FairWorkerPool>(settings.accountWorkers, settings.maxQueued, longestWait, turns("accounts"));
    mStorage = std::make_unique<FairWorkerPool>(settings.storageWorkers, settings.maxQueued, longestWait, turns("storage"));
    mEvents = std::make_unique<FairWorkerPool>(settings.eventWorkers, settings.eventQueue, longestWait, turns("events"));
    if (shared.storage)
        mTransfers = std::make_unique<StorageTransfers>(shared.storage->relay(), settings.storageTransfers,
                                                        settings.maxQueued, longestWait, turns("transfers"));
}

HttpFront::~HttpFront() {
    stop();
    mKept.reset();  // the answers not yet begun are begun, their connections closed once out
    mListener.reset();
    mLog.reset();
    mQuiet.reset();
    if (mServer) g_object_unref(mServer);
    if (mListening) g_object_unref(mListening);
    mGate.reset();  // after the server, whose connections give their tickets back
    if (mContext) g_main_context_unref(mContext);
}

void HttpFront::stop() {
    const auto began = std::chrono::steady_clock::now();
    if (mMail) mMail->endBy(began + MailWithin);
    if (mTransfers) mTransfers->cutAt(began + TransfersWithin);
    mStopping = true;
    if (mTidy) g_source_remove(mTidy);
    mTidy = 0;
    // No connection is taken any more, and the listening socket, shut down, lets none wait.
    mListener.reset();
    if (mListening) g_socket_shutdown(mListening, TRUE, FALSE, nullptr);
    if (mContext) {
        bool late = false;
        GSource* limit = g_timeout_source_new(static_cast<guint>(AnswerWithin.count()));
        g_source_set_callback(
            limit,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &late, nullptr);
        g_source_attach(limit, mContext);
        while (*mBusy > 0 && !late) g_main_context_iteration(mContext, TRUE);
        g_source_destroy(limit);
        g_source_unref(limit);
    }
    mLane.reset();  // its reads still out answered 503
    // The transfers still waiting told they were cut; their records go to the storage pool.
    if (mTransfers) mTransfers->end();
    // The pools' last jobs run; their answers, and the lane's, are handed to the server.
    mRecords.reset();
    mAccounts.reset();
    mStorage.reset();
    mEvents.reset();
    mTransfers.reset();
    mMail.reset();  // what waits sent until its deadline, the rest dropped
    if (mContext) {
        while (g_main_context_iteration(mContext, FALSE)) {}
    }
    if (mServer) soup_server_disconnect(mServer);
    mRoom.reset();  // the connections still waiting for a head
}

std::size_t HttpFront::bodyCap(ServiceRequest::Kind kind, const std::string& method) {
    switch (kind) {
    case ServiceRequest::Kind::Node:
        return method == "PUT" || method == "PATCH" ? DatabaseService::MaxRecordBytes : 0;
    case ServiceRequest::Kind::Storage: return ServiceRouter::MaxBodyBytes;
    case ServiceRequest::Kind::Event: return EventService::MaxEventBytes;
    case ServiceRequest::Kind::Identity:
    case ServiceRequest::Kind::TokenRefresh:
    case ServiceRequest::Kind::IdentityPool: return SmallBody;
    case ServiceRequest::Kind::ActionPage: return method == "POST" ? SmallBody : 0;
    case ServiceRequest::Kind::Unknown: break;
    }
    return 0;
}

bool HttpFront::serve(GSocket* socket, std::string& error) {
    mContext = g_main_context_ref_thread_default();
    mListening = G_SOCKET(g_object_ref(socket));
    mQuiet = std::make_unique<QuietPauses>(mContext, &waitsForItsAnswer);
    // The server leaves a request's path as sent: ServiceRequest decodes it, once.
    mServer = soup_server_new("server-header", ServerName, "raw-paths", TRUE, nullptr);
    soup_server_add_early_handler(mServer, nullptr, reinterpret_cast<SoupServerCallback>(&HttpFront::early), this, nullptr);
    soup_server_add_handler(mServer, nullptr, reinterpret_cast<SoupServerCallback>(&HttpFront::handle), this, nullptr);
    g_signal_connect(mServer, "request-started", G_CALLBACK(&HttpFront::started), this);
    g_signal_connect(mServer, "request-read", G_CALLBACK(&bodyRead), nullptr);
    g_signal_connect(mServer, "request-finished", G_CALLBACK(&answered), nullptr);
    g_signal_connect(mServer, "request-aborted", G_CALLBACK(&aborted), nullptr);
    // Deadlines are kept to a quarter of the shortest timeout.
    const auto shortest = std::min({mSettings.headerTimeout, mSettings.bodyTimeout, mSettings.sendTimeout});
    const auto tick = std::clamp(shortest / 4, std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
    mRoom = std::make_unique<WaitingRoom>(
        mContext,
        [this](GSocket* socket, GSocketAddress* client, std::string read) { handOver(socket, client, std::move(read)); },
        [this](GSocket* socket, const HeadReading& head) {
            closeWith(socket, nullptr, headRefusal(head).closingText());
        },
        mSettings.sendTimeout, [this](GSocket* socket) { mGate->progressed(socket); });
    mGate = std::make_unique<ConnectionGate>(mSettings.connectionsPerClient, mSettings.blockConnections(),
                                             mSettings.maxConnections, tick,
                                             [this](GSocket* socket) {
                                                 if (mRoom) mRoom->forget(socket);
                                             });
    mTidy = g_timeout_add(static_cast<guint>(mSettings.tidyEvery.count()), &HttpFront::tidy, this);
    mLog = std::make_unique<AccessLog>(mContext);
    mKept = std::make_unique<KeptAnswers>(mContext);
    mLane = std::make_unique<ReadLane>(
        mShared.signer, mHealth, mSettings.workers, mShared.limits,
        static_cast<std::size_t>(mSettings.connectionsPerClient), mBudget, mContext,
        [this](const char* application, std::chrono::milliseconds deadline) { openForLane(application, deadline); },
        [this](std::function<Answer()> work, ReadLane::Reply reply) { offload(std::move(work), std::move(reply)); },
        [this](const ClientKeys& client, std::chrono::steady_clock::duration took) {
            // A read's time on the database beyond its judgment counts in its client's turns for writes.
            if (mRecords) mRecords->charge(client, took);
        });
    // The server keeps a connection for its next request only while it has a listening socket of
    // its own; the front takes the connections itself, and gives it one that no client can reach.
    GSocket* unreachable = unreachableListener();
    GError* fault = nullptr;
    const bool listening =
        unreachable && soup_server_listen_socket(mServer, unreachable, static_cast<SoupServerListenOptions>(0), &fault);
    if (unreachable) g_object_unref(unreachable);
    if (!listening) {
        error = fault ? fault->message : std::string("no local socket for the HTTP server: ") + std::strerror(errno);
        if (fault) g_error_free(fault);
        return false;
    }
    mListener = std::make_unique<Listener>(socket, mContext,
                                           [this](GSocket* taken, GSocketAddress* client) { accepted(taken, client); });
    return true;
}

void HttpFront::accepted(GSocket* socket, GSocketAddress* client) {
    char* address = g_inet_address_to_string(g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(client)));
    const bool taken = mGate->enter(socket, address);
    g_free(address);
    if (!taken) return;  // past a cap, or none gave way: closed unanswered
    mGate->deadline(socket, mSettings.headerTimeout);
    g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, TRUE, nullptr);
    // GLib's own socket calls on it never wait (the blocking calls of its streams still would:
    // none is made here, the HTTP server's writes and ours take what the socket takes).
    g_socket_set_blocking(socket, FALSE);
    mRoom->enter(socket, client);  // until its first head is whole
}

GSocketAddress* HttpFront::localAddressOf(GSocket* socket) {
    // Asked of the kernel once a connection: each of its requests is handed over with it.
    static const GQuark localKey = g_quark_from_static_string("cloudbridge-local-address");
    auto* known = static_cast<GSocketAddress*>(g_object_get_qdata(G_OBJECT(socket), localKey));
    if (!known) {
        known = g_socket_get_local_address(socket, nullptr);
        if (!known) return nullptr;
        g_object_set_qdata_full(G_OBJECT(socket), localKey, known, g_object_unref);
    }
    return G_SOCKET_ADDRESS(g_object_ref(known));
}

void HttpFront::handOver(GSocket* socket, GSocketAddress* client, std::string read) {
    if (readsItself(socket, client, read)) return;
    GIOStream* connection = HandedConnection::again(
        static_cast<GIOStream*>(g_object_get_qdata(G_OBJECT(client), connectionKey())), socket, std::move(read));
    // The server gives each request this address: the request finds its connection by it.
    g_object_set_qdata_full(G_OBJECT(client), connectionKey(), g_object_ref(connection), g_object_unref);
    GSocketAddress* local = localAddressOf(socket);
    GError* fault = nullptr;
    if (!local || !soup_server_accept_iostream(mServer, connection, local, client, &fault)) {
        ErrorLog::print("cloudbridge-service: a connection was not served: %s\n",
                        fault ? fault->message : "its local address is unknown");
        g_clear_error(&fault);
        g_socket_close(socket, nullptr);
        ConnectionGate::closed(socket);
    }
    if (local) g_object_unref(local);
    g_object_unref(connection);
}

/// A read the front answers itself: its connection and client, counted among the requests taken
/// until its answer is out or its connection gone.
struct HttpFront::OwnRead {
    GSocket* socket;
    GSocketAddress* client;
    std::shared_ptr<std::size_t> busy;
    ServiceRequest request;
    std::string next;  // what was read after its head: the connection's next request's
    OwnRead(GSocket* socket, GSocketAddress* client, std::shared_ptr<std::size_t> busy, ServiceRequest read,
            std::string next)
        : socket(G_SOCKET(g_object_ref(socket))), client(G_SOCKET_ADDRESS(g_object_ref(client))), busy(std::move(busy)),
          request(std::move(read)), next(std::move(next)) {
        ++*this->busy;
    }
    ~OwnRead() {
        --*busy;
        g_object_unref(client);
        g_object_unref(socket);
    }
    OwnRead(const OwnRead&) = delete;
    OwnRead& operator=(const OwnRead&) = delete;
};

bool HttpFront::readsItself(GSocket* socket, GSocketAddress* client, const std::string& read) {
    if (mStopping || !mLane || !mRecords) return false;
    auto plain = PlainGet::of(read);
    const KnownClient* known = plain ? knownClientOf(client) : nullptr;
    if (!known) return false;
    plain->request.peer = known->peer;
    auto own = std::make_shared<OwnRead>(socket, client, mBusy, std::move(plain->request), read.substr(plain->size));
    // Its head is in and it has no body: no deadline, and no giving way, while it is read.
    mGate->pause(socket);
    mGate->worksOn(socket);
    // Without a connection of the lane's, the server's, as any other (its answer made by a worker).
    return mLane->read(own->request, [this, own](Answer reply) { answerItself(own, std::move(reply)); });
}

void HttpFront::answerItself(const std::shared_ptr<OwnRead>& own, Answer reply) {
    GSocket* socket = own->socket;
    if (g_socket_is_closed(socket)) return;  // its client gone meanwhile: the gate let it go
    const ServiceRequest& request = own->request;
    mLog->add(request.method, kindName(request.kind), reply.status);
    // While stopping, the connection ends with its answer, which is written as any other, so
    // that it is the server's answer across a stop; one made before keeps its connection.
    const bool closing = mStopping || !mRoom;
    if (closing) reply.headers.emplace_back("Connection", "close");
    const std::size_t size = reply.body.size();
    // As the server's answers: only an answer larger than a socket takes at once is paced, and
    // its client must read some of it within the send timeout and all within its share of the
    // answer send time.
    std::shared_ptr<AnswerBudget::Taking> taking = size > SmallBody ? takingOf(socket, size) : nullptr;
    std::string head = reply.keptHead(ServerName, httpDate());
    std::optional<ClientKeys> made;
    GBytes* body = mBudget->hold(std::move(reply.body), keysOf(own->client, request.peer, reply.account, made), taking);
    const auto taken = takenWithin(size);
    const auto due = std::chrono::steady_clock::now() + taken;
    mGate->waitsOnClient(socket);  // to take its answer
    mGate->deadline(socket, std::min(taken, mSettings.sendTimeout));
    std::weak_ptr<int> life = mLife;
    auto wrote = [this, life, socket, taking, due](std::size_t written) {
        if (taking && !life.expired()) tookPart(*mGate, socket, taking.get(), due, mSettings.sendTimeout, written);
    };
    // Out whole: it waits for its next head, as long as for headers, also while stopping (as the
    // server's answers do: that head is answered or refused in its turn), unless it said close.
    auto done = [this, life, own, closing](bool whole) {
        if (!whole || closing || life.expired() || !mRoom) return false;
        mGate->waitsOnClient(own->socket);
        mGate->deadline(own->socket, mSettings.headerTimeout);
        mRoom->enter(own->socket, own->client, std::move(own->next));
        return true;
    };
    mKept->begin(socket, std::move(head), body, taken, std::move(wrote), std::move(done));
    g_bytes_unref(body);
}

void HttpFront::started(SoupServer*, SoupServerMessage* message, void* data) {
    auto* front = static_cast<HttpFront*>(data);
    GSocket* socket = socketOf(message);
    auto* watch = new Watch{socket ? G_SOCKET(g_object_ref(socket)) : nullptr, front->mGate.get(), front->mSettings, 0, 0,
                            false, std::nullopt, nullptr, {}, nullptr};
    g_object_set_qdata_full(G_OBJECT(message), watchKey(), watch, [](gpointer w) { delete static_cast<Watch*>(w); });
    // The head read before is this request's, the first on the connection: none later has its path.
    watch->sentPath = HandedConnection::takePath(connectionOf(message));
    front->mGate->waitsOnClient(socket);  // for the request's head
    front->mGate->deadline(socket, front->mSettings.headerTimeout);
    // Its signal found once, not by its name at every request.
    static const guint wroteBody = g_signal_lookup("wrote-body", SOUP_TYPE_SERVER_MESSAGE);
    g_signal_connect_closure_by_id(message, wroteBody, 0, g_cclosure_new(G_CALLBACK(&HttpFront::wroteAll), front, nullptr),
                                   FALSE);
}

void HttpFront::wroteAll(SoupServerMessage* message, void* data) {
    auto* front = static_cast<HttpFront*>(data);
    Watch* watch = watchOf(message);
    GIOStream* connection = connectionOf(message);
    GSocketAddress* client = soup_server_message_get_remote_address(message);
    if (!watch || watch->gone || !front->mRoom || !keptAlive(message) || !HandedConnection::handed(connection) ||
        !client || g_socket_is_closed(g_socket_connection_get_socket(G_SOCKET_CONNECTION(connection))))
        return;
    // Its next head waits outside the server, as the first did, also while stopping (an answer
    // given before the stop offered the connection for more): the server never reads a head on a
    // connection it was handed for another. The message goes with the steal.
    GSocket* socket = G_SOCKET(g_object_ref(g_socket_connection_get_socket(G_SOCKET_CONNECTION(connection))));
    g_object_ref(connection);
    g_object_ref(client);
    if (GIOStream* stolen = soup_server_message_steal_connection(message)) {
        std::string read = HandedConnection::takeBack(connection, stolen);
        g_object_unref(stolen);
        front->mGate->waitsOnClient(socket);  // for its next head
        front->mGate->deadline(socket, front->mSettings.headerTimeout);
        front->mRoom->enter(socket, client, std::move(read));
    }
    g_object_unref(client);
    g_object_unref(connection);
    g_object_unref(socket);
}

void HttpFront::early(SoupServer*, SoupServerMessage* message, const char*, void*, void* front) {
    Watch* watch = watchOf(message);
    std::optional<ServiceRequest> read;
    std::optional<ServiceRequest>& kept = watch ? watch->request : read;
    kept = parsed(message);
    const ServiceRequest& request = *kept;
    const std::size_t cap = bodyCap(request.kind, request.method);
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    const SoupEncoding encoding = soup_message_headers_get_encoding(headers);
    const bool sized = encoding == SOUP_ENCODING_CONTENT_LENGTH;
    // The headers are in: the body has its own time.
    if (watch) {
        watch->cap = cap;
        watch->gate->progressed(watch->socket);  // its head came; it waits on its client for the body
        watch->gate->deadline(watch->socket, watch->settings.bodyTimeout);
        if (!sized && encoding != SOUP_ENCODING_NONE) g_signal_connect(message, "got-chunk", G_CALLBACK(&gotChunk), front);
        else if (sized) g_signal_connect(message, "got-chunk", G_CALLBACK(&gotBody), nullptr);
    }
    // Both framings: read by its chunks, and closed after its answer, so that nothing after it is
    // read by either.
    if (watch && soup_message_headers_get_list(headers, "Content-Length") &&
        soup_message_headers_get_list(headers, "Transfer-Encoding"))
        watch->closing = true;
    // Refused from the headers, the body never read: the connection goes with the answer. A
    // client that waits to be asked for its body is asked only when its head holds what its call needs.
    auto* self = static_cast<HttpFront*>(front);
    auto refused = framingRefusal(headers, request, cap);
    if (!refused && (soup_message_headers_get_expectations(headers) & SOUP_EXPECTATION_CONTINUE))
        refused = ServiceRouter::headRefusal(request, self->mTokens, self->mShared);
    if (refused) self->refuse(message, *refused, request);
}

void HttpFront::refuse(SoupServerMessage* message, const Answer& answer, const ServiceRequest& request) {
    soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
    if (Watch* watch = watchOf(message)) watch->gone = true;
    mLog->add(request.method, kindName(request.kind), answer.status);
    GSocket* socket = socketOf(message);
    GIOStream* stream = soup_server_message_steal_connection(message);  // the server's stream over the connection
    if (!stream) return;
    if (socket) closeWith(socket, stream, answer.closingText());
    else g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

void HttpFront::closeWith(GSocket* socket, GIOStream* connection, std::string text) {
    ClosingAnswer::begin(socket, connection, std::move(text), mSettings.sendTimeout, mContext);
    mGate->waitsOnClient(socket);  // to take its last answer: it may give way meanwhile
    // The gate counts it until it is closed, and ends it should it outlast its own deadlines.
    mGate->deadline(socket, ClosingAnswer::longest(mSettings.sendTimeout) + std::chrono::milliseconds(1000));
}

void HttpFront::gotChunk(SoupServerMessage* message, GBytes* chunk, gpointer front) {
    Watch* watch = watchOf(message);
    if (!watch || watch->gone) return;
    watch->gate->progressed(watch->socket);
    watch->received += g_bytes_get_size(chunk);
    if (watch->received <= watch->cap) return;
    // A chunked body past its cap.
    const ServiceRequest request = watch->request ? *watch->request : parsed(message);
    static_cast<HttpFront*>(front)->refuse(message, refusal(request.kind, 413, "Request too large"), request);
}

void HttpFront::handle(SoupServer*, SoupServerMessage* message, const char*, void*, void* data) {
    if (soup_server_message_get_status(message) != 0) return;  // refused by the early handler
    auto* front = static_cast<HttpFront*>(data);
    Watch* watch = watchOf(message);
    if (watch && !watch->busy) {
        watch->busy = front->mBusy;
        ++*front->mBusy;
    }
    ServiceRequest request = watch && watch->request ? std::move(*watch->request) : parsed(message);
    GBytes* bytes = soup_message_body_flatten(soup_server_message_get_request_body(message));
    gsize size = 0;
    const char* body = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    request.body.assign(body ? body : "", size);
    g_bytes_unref(bytes);
    if (auto peer = peerOf(message)) request.peer = std::move(*peer);
    front->dispatch(message, std::move(request));
}

void HttpFront::dispatch(SoupServerMessage* message, ServiceRequest request) {
    using Kind = ServiceRequest::Kind;
    if (request.kind == Kind::Unknown) return answer(message, Answer::databaseError(404, "Not found"), request);
    if (request.kind == Kind::Node && !request.fault.empty())
        return answer(message, Answer::databaseError(400, request.fault), request);
    if (request.kind == Kind::Storage && !mShared.storage)
        return answer(message, StorageService::error(404, "NoSuchBucket", "No store is configured"), request);
    if (!mRecords) return answer(message, refusal(request.kind, 503, "The service is stopping"), request);
    soup_server_message_pause(message);
    g_object_ref(message);
    auto shared = std::make_shared<ServiceRequest>(std::move(request));
    if (shared->kind == Kind::Node && shared->method == "GET" && mLane &&
        mLane->read(*shared, [this, message, shared](Answer reply) { finish(message, std::move(reply), *shared); }))
        return;
    // Its client is about beside the lane's readers, as they share the loop with it.
    const ClientKeys client = ServiceRouter::clientOf(*shared, mTokens, mShared);
    if (mLane) mLane->seen(client);
    // The page of a mailed link hashes a new password as the accounts calls do.
    const Kind kind = shared->kind;
    if (kind == Kind::Event) return queue(*mEvents, mEventWorkers, message, shared, client);
    if (kind == Kind::Storage) return upload(message, shared, client);
    if (kind == Kind::Identity || kind == Kind::ActionPage)
        return queue(*mAccounts, mAccountWorkers, message, shared, client);
    queue(*mRecords, mRecordWorkers, message, shared, client);
}

void HttpFront::queue(FairWorkerPool& pool, std::vector<std::unique_ptr<ServiceWorker>>& workers,
                      SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                      const ClientKeys& client) {
    queueJob(pool, message, request, client, [this, message, request, &workers](std::size_t worker) {
        Answer reply = workers[worker]->handle(*request);
        handBack(new Delivery{this, message, std::move(reply), std::move(*request)});
        workers[worker]->afterAnswer();
    });
}

void HttpFront::queueJob(FairWorkerPool& pool, SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                         const ClientKeys& client, FairWorkerPool::Run run) {
    auto refuse = [this, message, request](FairWorkerPool::Refusal why) {
        Answer refused = request->kind == ServiceRequest::Kind::Event ? EventService::queueRefusal(why)
                         : why == FairWorkerPool::Refusal::GaveWay
                             ? refusal(request->kind, 503, "The service is busy; try again later")
                             : refusal(request->kind, 503, "The request waited too long for its turn; try again later");
        handBack(new Delivery{this, message, std::move(refused), *request});
    };
    // Its cost is judged before it runs by what it names: its body's size.
    if (!pool.post(client, std::move(run), refuse, request->body.size()))
        return handBack(new Delivery{this, message, refusal(request->kind, 503, "The service is stopping"), *request});
    mQuiet->add(message);
}

void HttpFront::upload(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                       const ClientKeys& client) {
    // Its turn among the transfers is its client's, as in the storage pool.
    queueJob(*mStorage, message, request, client, [this, message, request, client](std::size_t worker) {
        auto claimed = mStorageWorkers[worker]->claimUpload(*request);
        if (auto* refused = std::get_if<Answer>(&claimed))
            return handBack(new Delivery{this, message, std::move(*refused), *request});
        relay(message, request, client, std::get<StorageService::Claimed>(std::move(claimed)), worker);
    });
}

void HttpFront::relay(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                      const ClientKeys& client, StorageService::Claimed claimed, std::size_t worker) {
    auto held = std::make_shared<StorageService::Claimed>(std::move(claimed));
    // The body stays the request's, which the transfer holds until it is told its outcome.
    std::shared_ptr<const std::string> body(request, &request->body);
    StorageTransfers::Transfer transfer{held->upload.bucket, held->upload.key, "application/json", std::move(body),
                                        [this, message, request, held](StorageRelay::Outcome stored) {
                                            recordUpload(message, request, held, std::move(stored));
                                        }};
    if (mTransfers && mTransfers->post(client, std::move(transfer))) return;
    Answer reply = mStorageWorkers[worker]->recordUpload(*held, {0, "the service is stopping"});
    handBack(new Delivery{this, message, std::move(reply), *request});
}

void HttpFront::recordUpload(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                             const std::shared_ptr<StorageService::Claimed>& claimed, StorageRelay::Outcome stored) {
    // Work of the storage front's own, before its clients' next jobs: the claim it ends holds their quota.
    const bool posted = mStorage && mStorage->postOwn([this, message, request, claimed, stored](std::size_t worker) {
        Answer reply = mStorageWorkers[worker]->recordUpload(*claimed, stored);
        handBack(new Delivery{this, message, std::move(reply), *request});
    });
    if (!posted) handBack(new Delivery{this, message, refusal(request->kind, 503, "The service is stopping"), *request});
}

void HttpFront::onLoop(std::function<void()> work) {
    using Work = std::function<void()>;
    g_main_context_invoke_full(
        mContext, G_PRIORITY_DEFAULT,
        [](gpointer job) {
            (*static_cast<Work*>(job))();
            return G_SOURCE_REMOVE;
        },
        new Work(std::move(work)), [](gpointer job) { delete static_cast<Work*>(job); });
}

void HttpFront::openForLane(const char* application, std::chrono::milliseconds deadline) {
    const bool posted = mRecords && mRecords->postOwn([this, application, deadline](std::size_t) {
        pg_conn* made = nullptr;
        std::uint64_t epoch = 0;
        try {
            made = Connection::openForReads(mConninfo, application, deadline);
            epoch = mHealth.reached();
        } catch (const DatabaseFault& fault) {
            mHealth.lost(fault.what(), DatabaseHealth::Current);
        }
        onLoop([this, made, epoch] {
            if (mLane) mLane->opened(made, epoch);
            else if (made) PQfinish(made);
        });
    });
    if (!posted && mLane) mLane->opened(nullptr, 0);
}

void HttpFront::offload(std::function<Answer()> work, ReadLane::Reply reply) {
    auto replyOnLoop = std::make_shared<ReadLane::Reply>(std::move(reply));
    const bool posted = mRecords && mRecords->postOwn([this, work = std::move(work), replyOnLoop](std::size_t) {
        auto made = std::make_shared<Answer>(work());
        onLoop([made, replyOnLoop] { (*replyOnLoop)(std::move(*made)); });
    });
    if (!posted) (*replyOnLoop)(Answer::databaseError(503, "The service is busy; try again later"));
}

void HttpFront::handBack(Delivery* delivery) {
    bool wake = false;
    {
        std::lock_guard lock(mDoneMutex);
        mDone.push_back(delivery);
        wake = !mDoneScheduled;
        mDoneScheduled = true;
    }
    if (wake) g_main_context_invoke_full(mContext, G_PRIORITY_DEFAULT, &HttpFront::deliverAll, this, nullptr);
}

int HttpFront::tidy(void* data) {
    auto* front = static_cast<HttpFront*>(data);
    front->mRecords->postOwn([front](std::size_t worker) { front->mRecordWorkers[worker]->tidy(); });
    return G_SOURCE_CONTINUE;
}

int HttpFront::deliverAll(void* data) {
    auto* front = static_cast<HttpFront*>(data);
    std::vector<Delivery*> done;
    {
        std::lock_guard lock(front->mDoneMutex);
        done.swap(front->mDone);
        front->mDoneScheduled = false;
    }
    for (Delivery* delivery : done) deliver(delivery);
    return G_SOURCE_REMOVE;
}

void HttpFront::deliver(Delivery* data) {
    std::unique_ptr<Delivery> delivery(data);
    delivery->front->finish(delivery->message, std::move(delivery->answer), delivery->request);
}

void HttpFront::finish(SoupServerMessage* message, Answer reply, const ServiceRequest& request) {
    Watch* watch = watchOf(message);
    if (watch) watch->answered = true;
    if (!watch || !watch->gone) {
        answer(message, std::move(reply), request);
        soup_server_message_unpause(message);
    }
    g_object_unref(message);
}

std::shared_ptr<AnswerBudget::Taking> HttpFront::takingOf(GSocket* socket, std::size_t size) {
    if (!socket) return nullptr;
    // Referenced until the answer is let go, so that its address is no later connection's socket when it is closed.
    std::shared_ptr<GSocket> kept(G_SOCKET(g_object_ref(socket)), [](GSocket* held) { g_object_unref(held); });
    auto taking = std::make_shared<AnswerBudget::Taking>();
    taking->close = [gate = mGate.get(), kept] { return gate->close(kept.get()); };
    taking->unsent = [kept] { return SendQueue::unacknowledged(kept.get()); };
    const auto within = std::chrono::duration<double>(takenWithin(size)).count();
    taking->leastRate = within > 0 ? static_cast<double>(size) / within : 0;
    return taking;
}

std::chrono::milliseconds HttpFront::takenWithin(std::size_t size) const {
    // The answer send time is an answer of --answer-bytes's; a smaller one has its share of it.
    const double share = static_cast<double>(size) / static_cast<double>(std::max<std::size_t>(1, mShared.limits.answerBytes));
    const auto time = static_cast<long long>(share * static_cast<double>(mSettings.answerSendTime.count()));
    return mSettings.sendTimeout + std::chrono::milliseconds(time);
}

void HttpFront::answer(SoupServerMessage* message, Answer answer, const ServiceRequest& request) {
    soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Content-Type", answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
    // The server sends the answer's own text, freed once the message is: no copy of a large
    // one. It is counted in the budget until then, and its client must read some of it within
    // the send timeout (again after each part of a large one) and all of it within its share of
    // the answer send time, or its connection is closed.
    const std::size_t size = answer.body.size();
    Watch* watch = watchOf(message);
    if (size > 0) {
        // A small answer goes into the socket's buffers at once: only a larger one waits long enough to give way.
        std::shared_ptr<AnswerBudget::Taking> taking =
            watch && !watch->gone && size > SmallBody ? takingOf(socketOf(message), size) : nullptr;
        std::optional<ClientKeys> made;
        GBytes* bytes = mBudget->hold(std::move(answer.body), keysOf(soup_server_message_get_remote_address(message), request.peer, answer.account, made), taking);
        soup_message_body_append_bytes(soup_server_message_get_response_body(message), bytes);
        g_bytes_unref(bytes);
        if (watch) watch->taking = std::move(taking);
        // The body, held whole, is written right after the head: both leave in one segment.
        if (watch && !watch->gone && request.method != "HEAD" && answer.status >= 200 && answer.status != 204 &&
            answer.status != 304)
            HandedConnection::bodyFollowsHead(connectionOf(message));
    }
    // The connection waits on its client to take the answer (the gate has forgotten one closed meanwhile).
    if (watch && !watch->gone) {
        const auto taken = takenWithin(size);
        watch->due = std::chrono::steady_clock::now() + taken;
        mGate->waitsOnClient(watch->socket);  // to take its answer
        mGate->deadline(watch->socket, std::min(taken, mSettings.sendTimeout));
        if (size > SmallBody) g_signal_connect(message, "wrote-body-data", G_CALLBACK(&wroteSome), mGate.get());
    }
    // While stopping, a kept-alive connection ends with its answer.
    if (mStopping || (watch && watch->closing)) soup_message_headers_replace(headers, "Connection", "close");
    mLog->add(request.method, kindName(request.kind), answer.status);
}

}  // namespace cloudbridge::service
