#pragma once

namespace app {

/// The app's audio controller: one per application context, made on its first request. The
/// playback itself belongs to the reading screen's audio parts.
class AudioManager {
public:
    virtual ~AudioManager() = default;
};

}  // namespace app
