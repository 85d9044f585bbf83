#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One clip of a media overlay: a text fragment and the part of an audio file that reads it.
class EpubSmilItem {
public:
    /// A content document name with "#" and the fragment id.
    const String& getTextSource() const { return mTextSource; }
    void setTextSource(const String& textSource) { mTextSource = textSource; }
    const String& getAudioSource() const { return mAudioSource; }
    void setAudioSource(const String& audioSource) { mAudioSource = audioSource; }
    /// Start of the clip in milliseconds.
    int32_t getClipBegin() const { return mClipBegin; }
    void setClipBegin(int32_t clipBegin) { mClipBegin = clipBegin; }
    /// End of the clip in milliseconds.
    int32_t getClipEnd() const { return mClipEnd; }
    void setClipEnd(int32_t clipEnd) { mClipEnd = clipEnd; }

private:
    String mTextSource;
    String mAudioSource;
    int32_t mClipBegin = 0;
    int32_t mClipEnd = 0;
};

} // namespace common
