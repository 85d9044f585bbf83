#include "analytics/AmplitudeClient.h"

#include "common/json/JsonWriter.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/RandomUuid.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpClient.h"

#include <chrono>

namespace app {

namespace {

const common::String kDeviceIdKey{u"AMPLITUDE_DEVICE_ID"};

std::int64_t millisNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string jsonQuoted(const common::String& text) {
    common::String out;
    common::JsonWriter::appendQuoted(out, text.isNull() ? std::u16string_view() : text.view());
    return out.toUtf8();
}

std::string valueJson(const platform::Value& value) {
    if (auto text = value.text()) return jsonQuoted(*text);
    if (auto number = value.integer()) return std::to_string(*number);
    if (auto flag = value.boolean()) return *flag ? "true" : "false";
    return "null";
}

}  // namespace

AmplitudeClient& AmplitudeClient::instance() {
    static AmplitudeClient client;
    return client;
}

void AmplitudeClient::initializeApiKey(const std::string& apiKey) {
    mApiKey = apiKey;
    if (mDefaultTracking.sessions) mSessionId = millisNow();
}

const std::string& AmplitudeClient::deviceId() {
    if (mDeviceId.empty()) {
        platform::UserDefaults& defaults = platform::standardUserDefaults();
        auto stored = defaults.getText(kDeviceIdKey);
        if (stored && !stored->isEmpty()) {
            mDeviceId = stored->toUtf8();
        } else {
            mDeviceId = platform::randomUuidString().toUtf8();
            defaults.set(kDeviceIdKey, platform::Value(common::String::fromUtf8(mDeviceId)));
            defaults.synchronize();
        }
    }
    return mDeviceId;
}

void AmplitudeClient::logEvent(const common::String& eventType, const platform::ValueDictionary& eventProperties) {
    if (mApiKey.empty()) return;
    std::string event = "{\"event_type\":" + jsonQuoted(eventType) + ",\"device_id\":" + jsonQuoted(common::String::fromUtf8(deviceId())) +
                        ",\"time\":" + std::to_string(millisNow());
    if (mSessionId != 0) event += ",\"session_id\":" + std::to_string(mSessionId);
    event += ",\"event_properties\":{";
    bool first = true;
    for (const auto& [key, value] : eventProperties) {
        if (!first) event += ",";
        first = false;
        event += jsonQuoted(key) + ":" + valueJson(value);
    }
    event += "}}";
    mPending.push_back(std::move(event));
    scheduleFlush();
}

void AmplitudeClient::scheduleFlush() {
    if (mFlushScheduled) return;
    mFlushScheduled = true;
    platform::mainQueue().post([this] {
        mFlushScheduled = false;
        flush();
    });
}

std::string AmplitudeClient::batchBody(std::size_t count) const {
    std::string body = "{\"api_key\":" + jsonQuoted(common::String::fromUtf8(mApiKey)) + ",\"events\":[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) body += ",";
        body += mPending[i];
    }
    return body + "]}";
}

void AmplitudeClient::flush() {
    while (!mPending.empty() && !mApiKey.empty()) {
        const std::size_t count = std::min(mPending.size(), kBatchSize);
        platform::HttpRequest request;
        request.method = "POST";
        request.url = mServerUrl;
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "*/*"}};
        request.body = batchBody(count);
        mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(count));
        platform::HttpClient::current().send(std::move(request), [count](const platform::HttpResult& result) {
            if (!result.ok())
                KAV_LOG_WARNING("WkAmplitude: a batch of " + std::to_string(count) + " events was not accepted: " +
                                (result.error.empty() ? "status " + std::to_string(result.status) : result.error));
        });
    }
}

void AmplitudeClient::reset() {
    mDefaultTracking = {};
    mApiKey.clear();
    mServerUrl = DefaultServerUrl;
    mDeviceId.clear();
    mSessionId = 0;
    mPending.clear();
}

}  // namespace app
