#include "cloudbridge/service/front/KeptAnswers.h"

#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>

namespace cloudbridge::service {

namespace {
// Apart from the closing answers' helpers, which a unity build compiles beside these.
namespace kept {

/// One answer being written: its parts, how far, and the sources that drive it.
struct Keeping {
    GSocket* socket;
    GMainContext* context;
    std::string head;
    GBytes* body;
    KeptAnswers::Wrote wrote;
    KeptAnswers::Done done;
    std::size_t sent = 0;
    GSource* watch = nullptr;
    GSource* limit = nullptr;

    std::size_t size() const { return head.size() + g_bytes_get_size(body); }
    bool written() const { return sent == size(); }
};

void destroy(GSource*& source) {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
}

/// Ends the writing: the caller told (and asked whether it keeps the connection when all is out).
void finish(Keeping* keeping, bool whole) {
    destroy(keeping->watch);
    destroy(keeping->limit);
    g_bytes_unref(keeping->body);  // the answer budget counts it no more
    const bool closedByAnother = g_socket_is_closed(keeping->socket);
    const bool out = whole && !closedByAnother;
    const bool kept = keeping->done(out) && out;
    if (!kept && !closedByAnother) {
        g_socket_close(keeping->socket, nullptr);
        ConnectionGate::closed(keeping->socket);
    }
    g_object_unref(keeping->socket);
    delete keeping;
}

/// Writes what the socket takes without waiting. False when the connection has failed.
bool writeSome(Keeping* keeping) {
    while (!keeping->written()) {
        gsize bodySize = 0;
        const auto* body = static_cast<const char*>(g_bytes_get_data(keeping->body, &bodySize));
        GOutputVector parts[2];
        int count = 0;
        if (keeping->sent < keeping->head.size())
            parts[count++] = {keeping->head.data() + keeping->sent, keeping->head.size() - keeping->sent};
        const std::size_t bodySent = keeping->sent > keeping->head.size() ? keeping->sent - keeping->head.size() : 0;
        if (bodySize > bodySent) parts[count++] = {body + bodySent, bodySize - bodySent};
        GError* fault = nullptr;
        const gssize sent = g_socket_send_message(keeping->socket, nullptr, parts, count, nullptr, 0, G_SOCKET_MSG_NONE,
                                                  nullptr, &fault);
        if (sent < 0) {
            const bool later = g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
            g_error_free(fault);
            return later;
        }
        keeping->sent += static_cast<std::size_t>(sent);
        if (keeping->wrote && sent > 0) keeping->wrote(static_cast<std::size_t>(sent));
    }
    return true;
}

gboolean late(gpointer data) {
    finish(static_cast<Keeping*>(data), false);
    return G_SOURCE_CONTINUE;  // a source ended is destroyed already
}

gboolean ready(GSocket*, GIOCondition condition, gpointer data) {
    auto* keeping = static_cast<Keeping*>(data);
    // Closed under it (the gate closes connections whose client has gone or is too slow): ended.
    bool going = !g_socket_is_closed(keeping->socket) && !(condition & (G_IO_ERR | G_IO_NVAL));
    if (going) going = writeSome(keeping);
    if (!going || keeping->written()) finish(keeping, going);
    return G_SOURCE_CONTINUE;  // a source ended is destroyed already; otherwise it watches on
}

}  // namespace kept
}  // namespace

/// An answer begun in this turn, its writing not yet begun.
struct KeptAnswers::Begun {
    kept::Keeping* keeping;
    std::chrono::milliseconds within;
};

KeptAnswers::KeptAnswers(GMainContext* context)
    : mContext(context), mTurn(context, [this] { writeTurn(); }, IdleTask::NextTurn) {}

KeptAnswers::~KeptAnswers() { writeTurn(); }

void KeptAnswers::begin(GSocket* socket, std::string head, GBytes* body, std::chrono::milliseconds within, Wrote wrote,
                        Done done) {
    auto* keeping = new kept::Keeping{G_SOCKET(g_object_ref(socket)), mContext, std::move(head), g_bytes_ref(body),
                                      std::move(wrote), std::move(done)};
    mBegun.push_back(std::make_unique<Begun>(Begun{keeping, within}));
    mTurn.ask();
}

void KeptAnswers::writeTurn() {
    using namespace kept;
    std::vector<std::unique_ptr<Begun>> begun;
    begun.swap(mBegun);  // those begun while these are written wait for the next turn
    for (const auto& each : begun) {
        Keeping* keeping = each->keeping;
        const std::chrono::milliseconds within = each->within;
        const bool going = !g_socket_is_closed(keeping->socket) && writeSome(keeping);
        if (!going || keeping->written()) {
            finish(keeping, going);  // most often written whole at once
            continue;
        }
        keeping->limit = g_timeout_source_new(static_cast<guint>(within.count()));
        g_source_set_callback(keeping->limit, &late, keeping, nullptr);
        g_source_attach(keeping->limit, keeping->context);
        keeping->watch =
            g_socket_create_source(keeping->socket, static_cast<GIOCondition>(G_IO_OUT | G_IO_HUP | G_IO_ERR), nullptr);
        g_source_set_callback(keeping->watch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&ready)),
                              keeping, nullptr);
        g_source_attach(keeping->watch, keeping->context);
    }
}

}  // namespace cloudbridge::service
