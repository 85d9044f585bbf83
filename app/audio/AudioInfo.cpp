/*
 * Keeps the current audio file of a library recording, a background track or a clip. Construction
 * picks the starting file; where the library holds a list, getNextAudioFile steps through it. The
 * same index then tells which files are finished when their durations are summed.
 */
#include "audio/AudioInfo.h"

#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <stdexcept>

namespace app {

AudioInfo::AudioInfo(std::shared_ptr<rizezivor::AudioInfo> audioInfo, AudioType audioType)
    : mAudioInfo(std::move(audioInfo)), mAudioType(audioType) {
    // The parameter has been moved from, so the member is tested.
    if (!mAudioInfo) return;
    if (mAudioType == AudioType::background) {
        mAudioFileInfo = mAudioInfo->getBackgroundAudioFile();
        return;
    }
    if (mAudioInfo->hasAudioFiles()) {
        mMultipleAudioFiles = true;
        const auto& files = mAudioInfo->getAudioFiles();
        mAudioFiles.assign(files.begin(), files.end());
        getNextAudioFile();
    } else if (mAudioInfo->hasAudioFile()) {
        mAudioFileInfo = mAudioInfo->getAudioFile();
    }
}

AudioInfo::AudioInfo(std::shared_ptr<common::AudioFileInfo> audioFile)
    : mAudioFileInfo(std::move(audioFile)), mAudioType(AudioType::clip) {}

// The index stands one past the current file. At the end of the list the last file stays current.
bool AudioInfo::getNextAudioFile() {
    if (!mMultipleAudioFiles || mCurrentIndex >= static_cast<std::int64_t>(mAudioFiles.size())) return false;
    mAudioFileInfo = mAudioFiles[static_cast<std::size_t>(mCurrentIndex)];
    ++mCurrentIndex;
    return true;
}

bool AudioInfo::hasTimings() const noexcept { return mAudioInfo && mAudioInfo->hasTimings(); }

// hasTimings is false without library audio, so asking it first avoids the throw.
const std::shared_ptr<rizezivor::Timings>& AudioInfo::getTimings() const {
    if (!mAudioInfo) throw std::logic_error("AudioInfo::getTimings: no library audio");
    return mAudioInfo->getTimings();
}

bool AudioInfo::hasFilename() const noexcept { return mAudioFileInfo && mAudioFileInfo->hasFilename(); }

// With an index of 3 the third file is current, so entries 0 and 1 are summed. Null entries add
// nothing, and a fraction is dropped once, from the total.
std::int64_t AudioInfo::getDurationOfCompletedAudioFiles() const {
    if (!mMultipleAudioFiles || mCurrentIndex <= 1) return 0;
    double total = 0;
    const auto last = std::min<std::int64_t>(mCurrentIndex - 2, static_cast<std::int64_t>(mAudioFiles.size()) - 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const auto& file = mAudioFiles[static_cast<std::size_t>(i)];
        if (file) total += static_cast<double>(file->getDuration());
    }
    return static_cast<std::int64_t>(total);
}

}  // namespace app
