#pragma once

#include "common/media/FFmpegPreset.h"
#include "common/text/String.h"

#include <cstdint>
#include <string_view>

namespace common {

/// The codecs, rates, channels, preset, pixel format and metadata handling of one media
/// conversion. Numbers of 0 or less, blank texts and the MEDIUM preset count as not set.
class MediaOptions {
public:
    static constexpr std::int32_t BITRATE_3GP = 12200;
    static constexpr std::int32_t SAMPLING_RATE_3GP = 8000;
    static constexpr std::u16string_view AUDIO_CODEC_AAC = u"aac";
    static constexpr std::u16string_view AUDIO_CODEC_VORBIS = u"libvorbis";
    static constexpr std::u16string_view AUDIO_CODEC_MP3 = u"libmp3lame";
    static constexpr std::u16string_view AUDIO_CODEC_OPUS = u"libopus";
    static constexpr std::u16string_view AUDIO_EXT_M4A = u"m4a";
    static constexpr std::u16string_view AUDIO_EXT_MP3 = u"mp3";
    static constexpr std::u16string_view AUDIO_EXT_WEBM = u"webm";
    static constexpr std::u16string_view VIDEO_CODEC_MPEG4 = u"mpeg4";
    static constexpr std::u16string_view VIDEO_CODEC_VP9 = u"libvpx-vp9";
    static constexpr std::u16string_view VIDEO_CODEC_VP8 = u"libvpx";
    static constexpr std::u16string_view PIXEL_FORMAT_YUV420P = u"yuv420p";

    MediaOptions() = default;

    /// Compared exactly with "3gp" and "webm".
    const String& getFileFormat() const noexcept { return mFileFormat; }
    void setFileFormat(const String& format) { mFileFormat = format; }
    bool hasFileFormat() const noexcept;
    /// Audio bits per second.
    std::int32_t getBitrate() const noexcept { return mBitrate; }
    void setBitrate(std::int32_t bitrate) noexcept { mBitrate = bitrate; }
    bool hasBitrate() const noexcept { return mBitrate > 0; }
    /// Hz.
    std::int32_t getSamplingFrequency() const noexcept { return mSamplingFrequency; }
    void setSamplingFrequency(std::int32_t hertz) noexcept { mSamplingFrequency = hertz; }
    bool hasSamplingFrequency() const noexcept { return mSamplingFrequency > 0; }
    std::int32_t getNumChannels() const noexcept { return mNumChannels; }
    void setNumChannels(std::int32_t channels) noexcept { mNumChannels = channels; }
    bool hasNumChannels() const noexcept { return mNumChannels > 0; }
    const String& getAudioCodec() const noexcept { return mAudioCodec; }
    void setAudioCodec(const String& codec) { mAudioCodec = codec; }
    bool hasAudioCodec() const noexcept;
    const String& getVideoCodec() const noexcept { return mVideoCodec; }
    void setVideoCodec(const String& codec) { mVideoCodec = codec; }
    bool hasVideoCodec() const noexcept;
    const FFmpegPreset& getPreset() const noexcept { return mPreset; }
    void setPreset(FFmpegPreset preset) noexcept { mPreset = preset; }
    bool hasPreset() const noexcept { return mPreset != FFmpegPreset::MEDIUM; }
    const String& getPixelFormat() const noexcept { return mPixelFormat; }
    void setPixelFormat(const String& format) { mPixelFormat = format; }
    bool hasPixelFormat() const noexcept;
    bool isKeepMetadata() const noexcept { return mKeepMetadata; }
    void setKeepMetadata(bool keep) noexcept { mKeepMetadata = keep; }

    /// True when no file format, bit rate, sampling frequency or channel count is set.
    bool isKeepTheSame() const noexcept;

    /// The audio encoder for an output extension (mp3, m4a, webm, ignoring case); "" otherwise.
    static String getAudioCodecByExtension(const String& extension);

private:
    String mFileFormat{u""};
    std::int32_t mBitrate = 0;
    std::int32_t mSamplingFrequency = 0;
    std::int32_t mNumChannels = 0;
    String mAudioCodec{u""};
    String mVideoCodec{u""};
    FFmpegPreset mPreset = FFmpegPreset::MEDIUM;
    String mPixelFormat{u""};
    bool mKeepMetadata = true;
};

} // namespace common
