#include "cloudbridge/service/EventService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/JsonChecks.h"

namespace cloudbridge::service {

std::optional<std::string> EventService::sender(const std::string& authorization) {
    if (authorization.empty()) return std::string();
    constexpr std::string_view bearer = "Bearer ";
    if (authorization.rfind(bearer, 0) != 0) return std::nullopt;
    auto session = mSigner.verify(authorization.substr(bearer.size()), std::chrono::system_clock::now());
    if (!session) return std::nullopt;
    auto account = mStore.accountByUid(session->uid);
    if (!account || account->generation != session->generation) return std::nullopt;
    return session->uid;
}

Answer EventService::add(const ServiceRequest& request) {
    if (request.body.size() > MaxEventBytes) return Answer::databaseError(413, "The event is too large");
    auto value = JsonDocument::read(request.body);
    if (!value || !value->dictionary()) return Answer::databaseError(400, "The event must be an object");
    if (auto why = JsonChecks::fault(request.body, *value)) return Answer::databaseError(400, "Invalid event: " + *why);
    const auto& fields = *value->dictionary();
    auto name = fields.find(u"name");
    if (name == fields.end() || !name->second.text() || name->second.text()->toUtf8().size() > MaxNameBytes)
        return Answer::databaseError(400, "The event needs a name of at most 256 bytes");
    auto uid = sender(request.header("authorization"));
    if (!uid) return Answer::databaseError(401, "The token is not valid or its session has ended");
    if (!mBrakes.counted("events-client:" + request.peer, mLimits.eventsPerSender, mLimits.eventsWindow) ||
        (!uid->empty() && !mBrakes.counted("events:" + *uid, mLimits.eventsPerSender, mLimits.eventsWindow)))
        return Answer::databaseError(429, "Too many events from this sender today");
    auto properties = fields.find(u"properties");
    std::string propertiesJson = properties == fields.end() ? "{}" : JsonDocument::write(properties->second);
    if (!mStore.addEvent(*uid, name->second.text()->toUtf8(), propertiesJson, mLimits.eventsTableBytes))
        return Answer::databaseError(503, "The events' table is full; try again later");
    return Answer{200, "{}"};
}

}  // namespace cloudbridge::service
