#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <functional>
#include <optional>

namespace platform {

/// What the app needs of a deep-linking and attribution service's client library: start a
/// session whose events bring link data, offer it opened addresses, browsing activities and
/// push payloads, and hear whether it claims them. The phone's service client has no desktop
/// build; `OfflineLinkServiceClient` stands in for it, and tests use `FakeLinkServiceClient`.
/// Main thread only.
class LinkServiceClient {
public:
    /// Called for each session event with its link data (none when the event has none) and
    /// its error text (none when there is none).
    using SessionHandler = std::function<void(const std::optional<Value>& linkData, const std::optional<common::String>& error)>;

    virtual ~LinkServiceClient() = default;

    /// Asked once before the session starts. A phone's client reads the clipboard here; a
    /// client on this desktop must not.
    virtual void checkPasteboardOnInstall() = 0;
    virtual void initSession(const std::optional<ValueDictionary>& launchOptions, SessionHandler handler) = 0;
    virtual void handlePushNotification(const ValueDictionary& payload) = 0;
    /// True when the service claims the opened address (it then brings the link data itself).
    virtual bool handleDeepLink(const common::String& address, const ValueDictionary& options) = 0;
    /// True when the service claims the browsing activity of that web-page address.
    virtual bool continueUserActivity(const common::String& webpageAddress) = 0;
};

/// The service's client on this desktop: there is no service library to talk to, so it never
/// claims an address or an activity, never brings link data and reads no clipboard.
class OfflineLinkServiceClient : public LinkServiceClient {
public:
    void checkPasteboardOnInstall() override {}
    void initSession(const std::optional<ValueDictionary>&, SessionHandler) override {}
    void handlePushNotification(const ValueDictionary&) override {}
    bool handleDeepLink(const common::String&, const ValueDictionary&) override { return false; }
    bool continueUserActivity(const common::String&) override { return false; }
};

}  // namespace platform
