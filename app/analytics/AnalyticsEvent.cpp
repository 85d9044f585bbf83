#include "analytics/AnalyticsEvent.h"

#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventFirstRun.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"

#include <limits>

namespace app {

common::String AnalyticsEvent::getProperty(const common::String& key) const {
    auto found = mProperties.find(key);
    if (found == mProperties.end()) return u"";
    return found->second.text().value_or(common::String(u""));
}

std::int32_t AnalyticsEvent::getMetric(const common::String& key) const {
    auto found = mProperties.find(key);
    if (found == mProperties.end()) return 0;
    auto number = found->second.integer();
    if (!number || *number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(*number);
}

platform::Value AnalyticsEvent::encode() const {
    return platform::Value(platform::ValueDictionary{{CoderKeys::eventName.getText(), platform::Value(mEventName)},
                                                     {CoderKeys::properties.getText(), platform::Value(mProperties)}});
}

std::unique_ptr<common::AnalyticsEventBase> AnalyticsEvent::makeLibraryEvent() const {
    const auto type = AnalyticsEventType::fromString(mEventName);
    if (!type) return std::make_unique<common::AnalyticsEventSession>();
    switch (type->ordinal()) {
    case AnalyticsEventType::AUDIO_PLAY.ordinal(): return std::make_unique<common::AnalyticsEventAudioPlay>();
    case AnalyticsEventType::AUDIO_DURATION.ordinal(): return std::make_unique<common::AnalyticsEventAudioDuration>();
    case AnalyticsEventType::SHARE_APP.ordinal(): return std::make_unique<common::AnalyticsEventShareApp>();
    case AnalyticsEventType::FIRST_RUN.ordinal(): return std::make_unique<common::AnalyticsEventFirstRun>();
    case AnalyticsEventType::REGISTER_USER.ordinal(): return std::make_unique<common::AnalyticsEventRegisterUser>();
    case AnalyticsEventType::SCREEN_VIEW.ordinal(): {
        auto screenView = std::make_unique<common::AnalyticsEventScreenView>();
        screenView->setScreenName(getProperty(common::AnalyticsEventScreenView::KEY_SCREEN_NAME));
        return screenView;
    }
    case AnalyticsEventType::SHARE_CONTENT.ordinal(): return std::make_unique<common::AnalyticsEventShareContent>();
    default: return std::make_unique<common::AnalyticsEventSession>();
    }
}

std::unique_ptr<common::AnalyticsEventBase> AnalyticsEvent::getAnalyticsEventBase() const {
    auto event = makeLibraryEvent();
    for (const auto& [key, value] : mProperties) {
        if (key.isNull()) continue;
        if (key == common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION ||
            key == common::AnalyticsEventSession::KEY_SESSION_DURATION) {
            auto number = value.integer();
            if (number && *number >= std::numeric_limits<std::int32_t>::min() &&
                *number <= std::numeric_limits<std::int32_t>::max())
                event->withMetric(key, static_cast<std::int32_t>(*number));
        } else if (auto text = value.text()) {
            event->withAttribute(key, *text);
        }
    }
    return event;
}

std::optional<AnalyticsEvent> AnalyticsEvent::decode(const platform::Value& archive) {
    const auto* fields = archive.dictionary();
    if (!fields) return std::nullopt;
    auto name = fields->find(CoderKeys::eventName.getText());
    auto properties = fields->find(CoderKeys::properties.getText());
    if (name == fields->end() || !name->second.text() || properties == fields->end() || !properties->second.dictionary())
        return std::nullopt;
    return AnalyticsEvent(*name->second.text(), *properties->second.dictionary());
}

}  // namespace app
