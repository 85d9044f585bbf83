#pragma once

#include "rizezivor/phrases/SyncTaskDetectMode.h"

namespace rizezivor {

/// How the alignment tool treats one end of a chapter's audio: nothing set, a fixed length,
/// or detected between a minimum and a maximum. All three lengths stay set whatever the mode;
/// the mode decides which the job writer uses.
class SyncTaskDetect {
public:
    SyncTaskDetect() = default;
    SyncTaskDetect(const SyncTaskDetectMode& mode, double minSeconds, double maxSeconds, double fixedSeconds) noexcept
        : mDetectMode(mode), mAutoDetectMinSeconds(minSeconds), mAutoDetectMaxSeconds(maxSeconds),
          mFixedSeconds(fixedSeconds) {}

    const SyncTaskDetectMode& getDetectMode() const noexcept { return mDetectMode; }
    void setDetectMode(const SyncTaskDetectMode& mode) noexcept { mDetectMode = mode; }
    double getAutoDetectMinSeconds() const noexcept { return mAutoDetectMinSeconds; }
    void setAutoDetectMinSeconds(double seconds) noexcept { mAutoDetectMinSeconds = seconds; }
    double getAutoDetectMaxSeconds() const noexcept { return mAutoDetectMaxSeconds; }
    void setAutoDetectMaxSeconds(double seconds) noexcept { mAutoDetectMaxSeconds = seconds; }
    double getFixedSeconds() const noexcept { return mFixedSeconds; }
    void setFixedSeconds(double seconds) noexcept { mFixedSeconds = seconds; }
    bool isAutoDetect() const noexcept { return mDetectMode == SyncTaskDetectMode::AUTO_DETECT; }

private:
    SyncTaskDetectMode mDetectMode = SyncTaskDetectMode::NONE;
    double mAutoDetectMinSeconds = 0.0;
    double mAutoDetectMaxSeconds = 0.0;
    double mFixedSeconds = 0.0;
};

} // namespace rizezivor
