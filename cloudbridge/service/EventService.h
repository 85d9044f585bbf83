#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/Brakes.h"
#include "cloudbridge/service/ServiceLimits.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/Store.h"
#include "cloudbridge/service/TokenSigner.h"

namespace cloudbridge::service {

/// Forwarded analytics events ("/v1/events", a JSON object with "name" and "properties"):
/// stored with the sender's uid when it sends a token ("Authorization: Bearer"), which must then
/// be of a current session; without one, anonymously. Each is counted per client address and,
/// with a token, per account too, within a window (a day unless set), so that fresh accounts
/// add nothing to an address's count; and bounded in size, each and all of them: an event that
/// would take the table past its bytes (over all senders) is refused with 503.
class EventService {
public:
    static constexpr std::size_t MaxEventBytes = 64u << 10;
    static constexpr std::size_t MaxNameBytes = 256;

    EventService(Store& store, Brakes& brakes, const ServiceLimits& limits, const TokenSigner& signer)
        : mStore(store), mBrakes(brakes), mLimits(limits), mSigner(signer) {}

    Answer add(const ServiceRequest& request);

private:
    /// The uid of the request's token ("" without one), or none when the token does not hold.
    std::optional<std::string> sender(const std::string& authorization);

    Store& mStore;
    Brakes& mBrakes;
    const ServiceLimits& mLimits;
    const TokenSigner& mSigner;
};

}  // namespace cloudbridge::service
