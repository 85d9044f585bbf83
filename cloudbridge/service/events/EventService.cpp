/*
 * Turns a posted event into a stored row: add() checks the body, then the token, then hands the
 * event with its sender's address, block and limits to the store, whose outcome becomes the HTTP
 * answer. queueKeys() and tokenRefusal() need only the request and the signer, not the database,
 * so they can run before an event waits for a worker. Only sender() asks the store whether the
 * session still holds.
 */
#include "cloudbridge/service/events/EventService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/wire/JsonChecks.h"

namespace cloudbridge::service {

namespace {

/// The sender's narrowest prefix (ClientKeys): an IPv4 address's own, written as "a.b.c.d/32",
/// and an IPv6 one's /64. Whether it is IPv4.
bool ipv4(const std::string& leaf) { return leaf.ends_with("/32"); }

}  // namespace

std::string EventService::senderAddress(const std::string& peer) {
    std::string leaf = ClientKeys::prefixesOf(peer)[ClientKeys::Levels - 1];
    // An IPv4 sender is kept by its address as written, an IPv6 one by its /64.
    if (ipv4(leaf)) leaf.resize(leaf.size() - 3);
    return leaf;
}

std::string EventService::senderBlock(const std::string& peer) {
    const ClientKeys::Prefixes prefixes = ClientKeys::prefixesOf(peer);
    // For IPv4 the block is the third prefix; an IPv6 sender gets "", since its /64 already counts
    // as its address.
    return ipv4(prefixes[ClientKeys::Levels - 1]) ? prefixes[2] : std::string();
}

std::optional<SessionClaims> EventService::claims(const std::string& authorization, const TokenSigner& signer) {
    constexpr std::string_view prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0) return std::nullopt;
    return signer.verify(authorization.substr(prefix.size()), std::chrono::system_clock::now());
}

Answer EventService::invalidToken() {
    return Answer::databaseError(401, "The token is not valid or its session has ended");
}

// Three results: "" without a header (an event of no account), the uid when the token verifies and
// its session holds, none otherwise. The signature is checked first, so a forged token costs no
// statement.
std::optional<std::string> EventService::sender(const std::string& authorization) {
    if (authorization.empty()) return std::string();
    auto session = claims(authorization, mSigner);
    if (!session) return std::nullopt;
    if (!mStore.sessionHolds(session->uid, session->generation, session->session)) return std::nullopt;
    return session->uid;
}

// A token that does not verify gives the same keys as no token, those of the peer with an empty
// uid.
ClientKeys EventService::queueKeys(const ServiceRequest& request, const TokenSigner& signer) {
    auto session = claims(request.header("authorization"), signer);
    return ClientKeys::of(request.peer, session ? session->uid : std::string());
}

// None means only that the signature check found nothing to refuse; a session that has ended is
// found later, by sender().
std::optional<Answer> EventService::tokenRefusal(const ServiceRequest& request, const TokenSigner& signer) {
    const std::string authorization = request.header("authorization");
    if (authorization.empty() || claims(authorization, signer)) return std::nullopt;
    return invalidToken();
}

Answer EventService::queueRefusal(FairWorkerPool::Refusal why) {
    if (why == FairWorkerPool::Refusal::TooLate)
        return Answer::databaseError(503, "The event waited too long for its turn; try again later");
    return Answer::databaseError(503, "This sender's events fill its share of the events' queue; try again later");
}

Answer EventService::add(const ServiceRequest& request) {
    // Checked before parsing, so that the size bounds the parser's work.
    if (request.body.size() > MaxEventBytes) return Answer::databaseError(413, "The event is too large");
    auto value = JsonDocument::read(request.body);
    if (!value || !value->dictionary()) return Answer::databaseError(400, "The event must be an object");
    if (auto why = JsonChecks::fault(request.body, *value)) return Answer::databaseError(400, "Invalid event: " + *why);
    const auto& fields = *value->dictionary();
    auto name = fields.find(u"name");
    // The limit counts UTF-8 bytes, not characters: 100 characters of three bytes each make 300
    // and are refused.
    if (name == fields.end() || !name->second.text() || name->second.text()->toUtf8().size() > MaxNameBytes)
        return Answer::databaseError(400, "The event needs a name of at most 256 bytes");
    auto uid = sender(request.header("authorization"));
    if (!uid) return invalidToken();
    auto properties = fields.find(u"properties");
    // Missing properties are stored as an empty object; present ones are written back as whatever
    // JSON value they are.
    std::string propertiesJson = properties == fields.end() ? "{}" : JsonDocument::write(properties->second);
    // Filled by position: the last three are all std::size_t, so swapping two would compile and
    // apply the wrong bound.
    const Store::EventBounds bounds{mLimits.eventsPerSender, mLimits.eventsWindow.count(), mLimits.eventSenderShare(),
                                    mLimits.eventBlockShare(), mLimits.eventsTableBytes};
    switch (mStore.addEvent({*uid, senderAddress(request.peer), senderBlock(request.peer), name->second.text()->toUtf8(),
                             std::move(propertiesJson)},
                            bounds)) {
    case Store::EventOutcome::Stored: return Answer{200, "{}"};
    case Store::EventOutcome::TooMany: return Answer::databaseError(429, "Too many events from this sender today");
    case Store::EventOutcome::SenderFull:
        return Answer::databaseError(429, "This sender's events fill its share of the events' table; try again later");
    case Store::EventOutcome::BlockFull:
        return Answer::databaseError(
            429, "The events of this sender's address block fill the block's share of the events' table; try again later");
    case Store::EventOutcome::TableFull: break;
    }
    // 503 rather than 429, as the whole table is full and not this sender's share.
    return Answer::databaseError(503, "The events' table is full; try again later");
}

}  // namespace cloudbridge::service
