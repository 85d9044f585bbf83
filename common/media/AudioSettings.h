#pragma once

namespace common {

/// The audio-settings record of the app configuration. It holds nothing yet; the
/// configuration makes one, keeps it and hands it out.
class AudioSettings {
public:
    AudioSettings() = default;
};

} // namespace common
