#pragma once

#include "platform/core/LinkServiceClient.h"

#include <vector>

namespace platform {

/// A link service for tests: it records what it is offered, claims what it is told to, and
/// delivers session events when the test says so.
class FakeLinkServiceClient : public LinkServiceClient {
public:
    void checkPasteboardOnInstall() override { ++pasteboardChecks; }
    void initSession(const std::optional<ValueDictionary>& launchOptions, SessionHandler handler) override {
        ++sessionsStarted;
        sessionOptions = launchOptions;
        mHandler = std::move(handler);
    }
    void handlePushNotification(const ValueDictionary& payload) override { pushPayloads.push_back(payload); }
    bool handleDeepLink(const common::String& address, const ValueDictionary&) override {
        offeredAddresses.push_back(address);
        return claimsAddresses;
    }
    bool continueUserActivity(const common::String& webpageAddress) override {
        offeredActivities.push_back(webpageAddress);
        return claimsActivities;
    }

    /// One session event, as the service would deliver it; false when no session was started.
    bool deliver(const std::optional<Value>& linkData, const std::optional<common::String>& error = std::nullopt) {
        if (!mHandler) return false;
        mHandler(linkData, error);
        return true;
    }

    bool claimsAddresses = false;
    bool claimsActivities = false;
    int pasteboardChecks = 0;
    int sessionsStarted = 0;
    std::optional<ValueDictionary> sessionOptions;
    std::vector<ValueDictionary> pushPayloads;
    std::vector<common::String> offeredAddresses;
    std::vector<common::String> offeredActivities;

private:
    SessionHandler mHandler;
};

}  // namespace platform
