#pragma once

#include <cstdint>

namespace app {

/// The rows of the selection action bar's overflow menu.
enum class ActionOverflowTypes { compare, assistant, audioTimeout, audioSpeed };

/// The overflow menu's callbacks to the reading screen. The menu holds it weakly
/// (std::weak_ptr), so only shared objects implement it. Main thread only.
class ActionOverflowDelegate {
public:
    virtual ~ActionOverflowDelegate() = default;

    virtual void overflowActionSelected(ActionOverflowTypes action) = 0;
    /// The value of the audio sleep-timer setting.
    virtual std::int64_t getAudioTimeoutValue() = 0;
};

}  // namespace app
