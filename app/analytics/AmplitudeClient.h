#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The least of an Amplitude client that the app's plug-in uses: an API key, session tracking,
/// and events sent in batches to the HTTP API (version 2) through the app's HTTP client. The
/// events of one main-queue turn travel in one batch; a batch that fails is dropped with a log
/// line (no offline store). Without a key nothing is sent. Main thread only.
class AmplitudeClient {
public:
    inline static const char* const DefaultServerUrl = "https://api2.amplitude.com/2/httpapi";
    /// At most this many events travel in one request.
    static constexpr std::size_t kBatchSize = 100;

    struct DefaultTracking {
        bool sessions = false;
    };

    static AmplitudeClient& instance();

    DefaultTracking& defaultTracking() { return mDefaultTracking; }
    void initializeApiKey(const std::string& apiKey);
    /// Where batches go (https, or http on 127.0.0.1 only, as the HTTP client allows).
    void setServerUrl(std::string url) { mServerUrl = std::move(url); }
    void logEvent(const common::String& eventType, const platform::ValueDictionary& eventProperties);

    /// The device id the events carry (a random UUID kept in the user defaults).
    const std::string& deviceId();
    std::size_t pendingCount() const { return mPending.size(); }
    /// Forgets key, events and settings (tests).
    void reset();

private:
    AmplitudeClient() = default;
    void scheduleFlush();
    void flush();
    std::string batchBody(std::size_t count) const;

    DefaultTracking mDefaultTracking;
    std::string mApiKey;
    std::string mServerUrl = DefaultServerUrl;
    std::string mDeviceId;
    std::int64_t mSessionId = 0;
    std::vector<std::string> mPending;  // events as JSON objects
    bool mFlushScheduled = false;
};

}  // namespace app
