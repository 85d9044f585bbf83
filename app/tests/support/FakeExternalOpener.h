#pragma once

// An opener of outside addresses that records what reaches the handler instead of starting
// one; installed for its lifetime. The allow rule runs as in the app.

#include "ApplicationCommon/System/ExternalOpener.h"

#include <vector>

class FakeExternalOpener : public app::ExternalOpener {
public:
    FakeExternalOpener() { setShared(this); }
    ~FakeExternalOpener() override { setShared(nullptr); }
    FakeExternalOpener(const FakeExternalOpener&) = delete;
    FakeExternalOpener& operator=(const FakeExternalOpener&) = delete;

    /// The addresses handed to the handler, in order.
    std::vector<common::String> launched;
    /// What the handler answers: false as when no application takes the address.
    bool handlerOpens = true;
    /// How often the desktop's notification settings were asked for.
    int notificationSettingsOpened = 0;

protected:
    bool launch(const common::String& address) override {
        launched.push_back(address);
        return handlerOpens;
    }
    bool launchNotificationSettings() override {
        ++notificationSettingsOpened;
        return handlerOpens;
    }
};
