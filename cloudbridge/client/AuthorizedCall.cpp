#include "cloudbridge/client/AuthorizedCall.h"

#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/client/IdentityClient.h"

namespace cloudbridge {

namespace {

bool refusedToken(const platform::OptionalError& error) {
    return error && error->code == 401 && error->domain != platform::AuthErrorDomain;
}

}  // namespace

platform::OptionalError AuthorizedCall::run(CloudSession& session, const Call& call) {
    auto user = session.user();
    if (!user) return platform::PluginError{u"no signed-in user", 17017, platform::AuthErrorDomain};
    IdentityClient identity(session);
    auto current = identity.fresh(*user);
    if (auto* fault = std::get_if<platform::PluginError>(&current)) return *fault;
    auto error = call(std::get<CloudUser>(current).idToken);
    if (!refusedToken(error)) return error;
    auto renewed = identity.fresh(std::get<CloudUser>(current), true);
    if (auto* fault = std::get_if<platform::PluginError>(&renewed)) {
        return ErrorTable::endsSession(fault->code) ? platform::OptionalError(*fault) : error;
    }
    return call(std::get<CloudUser>(renewed).idToken);
}

}  // namespace cloudbridge
