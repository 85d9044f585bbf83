#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/FairWorkerPool.h"
#include "cloudbridge/service/base/ServiceLimits.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/database/Store.h"
#include "cloudbridge/service/accounts/TokenSigner.h"

namespace cloudbridge::service {

/// Forwarded analytics events ("/v1/events", a JSON object with "name" and "properties"). The
/// rule: each sender (its client address, an IPv6 one by its /64, and its account) has a count
/// within a window and a share of the table's bytes, and each IPv4 address's /24 block a share of
/// its own over all its addresses; past its count or a share only that sender, or that block, is
/// refused (429), and an event that would take the table past its bytes over all senders is
/// refused with 503.
///
/// An event is stored with the sender's uid when it sends a token ("Authorization: Bearer"),
/// which must then be of a current session; without one, anonymously. It is counted per client
/// address and, with a token, per account too, within a window (a day unless set), so that fresh
/// accounts add nothing to an address's count; its size is bounded, each event's and all of
/// theirs. An event is counted and stored in one statement, which locks no row that other
/// senders' events take.
class EventService {
public:
    static constexpr std::size_t MaxEventBytes = 64u << 10;
    static constexpr std::size_t MaxNameBytes = 256;

    EventService(Store& store, const ServiceLimits& limits, const TokenSigner& signer)
        : mStore(store), mLimits(limits), mSigner(signer) {}

    Answer add(const ServiceRequest& request);
    /// The address a client's events count for: an IPv4 address (an IPv6 one mapped from it too)
    /// as it is, an IPv6 address by its /64 (one subscriber's), anything else as it is.
    static std::string senderAddress(const std::string& peer);
    /// The block whose share a client's events count in beside their address's: an IPv4
    /// address's /24 (as ClientKeys tells it), none ("") for an IPv6 address, which counts by
    /// its /64 already, or anything else.
    static std::string senderBlock(const std::string& peer);

    /// Whom an event waits for its worker as, in the events' shared places: its client's address,
    /// block and the account of its token when the token's signature holds (checked again, with
    /// its session, by add()).
    static ClientKeys queueKeys(const ServiceRequest& request, const TokenSigner& signer);
    /// The answer to an event refused from those places.
    static Answer queueRefusal(FairWorkerPool::Refusal why);
    /// An event's refusal from its token alone (one given whose signature does not hold), or none.
    static std::optional<Answer> tokenRefusal(const ServiceRequest& request, const TokenSigner& signer);

private:
    /// The claims of the token of an "Authorization: Bearer" header when its signature holds.
    static std::optional<SessionClaims> claims(const std::string& authorization, const TokenSigner& signer);
    static Answer invalidToken();
    /// The uid of the request's token ("" without one), or none when the token does not hold.
    std::optional<std::string> sender(const std::string& authorization);

    Store& mStore;
    const ServiceLimits& mLimits;
    const TokenSigner& mSigner;
};

}  // namespace cloudbridge::service
