#include "platform/audio/AudioPlayer.h"

#include "platform/audio/GstAudioPlayer.h"
#include "platform/web/WebAddress.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& audioPlayerFactoryMutex() {
    static std::mutex mutex;
    return mutex;
}

AudioPlayer::Factory& audioPlayerFactory() {
    static AudioPlayer::Factory factory;
    return factory;
}

}  // namespace

bool AudioPlayer::isLocalLocation(const common::String& location) {
    return location.startsWith(u"/") && location.view().find(u'\0') == std::u16string_view::npos;
}

bool AudioPlayer::isAcceptedLocation(const common::String& location) {
    if (isLocalLocation(location)) return true;
    const auto origin = webOriginOf(location);
    return origin && (origin->scheme == "http" || origin->scheme == "https");
}

std::unique_ptr<AudioPlayer> AudioPlayer::create() {
    Factory factory;
    {
        std::scoped_lock lock(audioPlayerFactoryMutex());
        factory = audioPlayerFactory();
    }
    if (factory) return factory();
    return std::make_unique<GstAudioPlayer>();
}

void AudioPlayer::setFactory(Factory factory) {
    std::scoped_lock lock(audioPlayerFactoryMutex());
    audioPlayerFactory() = std::move(factory);
}

}  // namespace platform
