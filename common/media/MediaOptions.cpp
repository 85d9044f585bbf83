/*
 * Decides which conversion settings count as set and picks an audio encoder for an output
 * extension.
 */
#include "common/media/MediaOptions.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace common {

bool MediaOptions::hasFileFormat() const noexcept {
    return StringUtils::isNotBlank(mFileFormat);
}

bool MediaOptions::hasAudioCodec() const noexcept {
    return StringUtils::isNotBlank(mAudioCodec);
}

bool MediaOptions::hasVideoCodec() const noexcept {
    return StringUtils::isNotBlank(mVideoCodec);
}

bool MediaOptions::hasPixelFormat() const noexcept {
    return StringUtils::isNotBlank(mPixelFormat);
}

// Codecs, preset and pixel format are not looked at. MediaProcessingTask copies the audio stream
// when this holds and no audio codec is set.
bool MediaOptions::isKeepTheSame() const noexcept {
    return !hasFileFormat() && !hasBitrate() && !hasSamplingFrequency() && !hasNumChannels();
}

String MediaOptions::getAudioCodecByExtension(const String& extension) {
    if (extension.isNull()) throw NullPointerException("getAudioCodecByExtension needs an extension");
    // Extensions are compared without a point, so "MP3" matches and ".mp3" does not; the ""
    // returned for the rest counts as no codec in hasAudioCodec.
    if (extension.equalsIgnoreCase(String(AUDIO_EXT_MP3))) return String(AUDIO_CODEC_MP3);
    if (extension.equalsIgnoreCase(String(AUDIO_EXT_M4A))) return String(AUDIO_CODEC_AAC);
    if (extension.equalsIgnoreCase(String(AUDIO_EXT_WEBM))) return String(AUDIO_CODEC_OPUS);
    return String(u"");
}

} // namespace common
