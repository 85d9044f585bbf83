/*
 * Turns a posted notification into an HTTP POST of JSON. initializeAnalytics registers one
 * observer, whose callback passes each notification to onAnalyticsEvent; that builds the body with
 * eventBody, logs it and posts a task to the shared session's worker. The request itself is put
 * together and sent inside that task.
 */
#include "cloudbridge/plugin/CloudbridgeListener.h"

#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/json/JsonDocument.h"
#include "common/lang/Log.h"

namespace cloudbridge {

CloudbridgeListener::~CloudbridgeListener() {
    if (mToken) platform::NotificationCenter::defaultCenter().removeObserver(*mToken);
}

bool CloudbridgeListener::initializeAnalytics(const common::String&, const platform::PluginParameters&,
                                              const platform::Bundle&) {
    registerNotificationListeners();
    return true;
}

void CloudbridgeListener::registerNotificationListeners() {
    // A second registration would overwrite the token, leaving the first observer with nothing to
    // remove it and each event handled twice.
    if (mToken) return;
    // Weak, so the observer does not keep the listener alive and the destructor can run. It is
    // empty unless a shared_ptr already owns the listener, and events would then be ignored.
    std::weak_ptr<CloudbridgeListener> weak = weak_from_this();
    mToken = platform::NotificationCenter::defaultCenter().addObserver(
        u"WkAnalyticsEvent", [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->onAnalyticsEvent(notification);
        });
}

// An absent key is left out: EventName "open" alone gives {"name":"open"}, and a notification
// without a dictionary gives an empty object.
std::string CloudbridgeListener::eventBody(const platform::Notification& notification) {
    platform::ValueDictionary body;
    if (notification.object) {
        if (const auto* object = notification.object->dictionary()) {
            if (auto name = object->find(u"EventName"); name != object->end()) body.insert_or_assign(u"name", name->second);
            if (auto properties = object->find(u"EventProperties"); properties != object->end())
                body.insert_or_assign(u"properties", properties->second);
        }
    }
    return JsonDocument::write(platform::Value(body));
}

void CloudbridgeListener::onAnalyticsEvent(const platform::Notification& notification) {
    std::string body = eventBody(notification);
    // The name at info level, the properties (a verse, a user id) only at debug level.
    std::string name;
    if (notification.object && notification.object->dictionary()) {
        auto found = notification.object->dictionary()->find(u"EventName");
        if (found != notification.object->dictionary()->end() && found->second.text()) name = found->second.text()->toUtf8();
    }
    KAV_LOG_INFO("cloudbridge: onAnalyticsEvent: name=" + name);
    KAV_LOG_DEBUG("cloudbridge: onAnalyticsEvent: " + body);
    auto& session = CloudSession::shared();
    auto base = session.options().analyticsBase;
    // Without an endpoint or a transport the event is only logged, not queued for later.
    if (base.empty() || !session.transport()) return;
    // Base and body are copied because the task may outlive this call; it does not capture the
    // listener.
    session.worker().post([&session, base, body] {
        std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "application/json"}};
        // The user is read when the task runs, not when the event was posted; signed out, the
        // event goes without this header.
        if (auto user = session.user()) headers.emplace_back("Authorization", "Bearer " + user->idToken);
        auto response = session.transport()->send(HttpRequest{"POST", base + "/v1/events", headers, body});
        // Any status but 200, even 204, is logged as a failure, and the event is not retried.
        if (response.status != 200) KAV_LOG_WARNING("cloudbridge: event not forwarded, status " + std::to_string(response.status));
    });
}

}  // namespace cloudbridge
