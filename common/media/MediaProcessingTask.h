#pragma once

#include "common/media/MediaImageSize.h"
#include "common/media/MediaImages.h"
#include "common/media/MediaOptions.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace common {

/// One media conversion: input and output files, an optional concat list, optional still
/// pictures, an optional part (start and end time) and the options, written as the argument
/// list of the ffmpeg program.
///
/// Run only the list of buildFfmpegCommandOptionList, as an argument vector; the one-text forms
/// are for logs and for runners that split at spaces with double quotes grouping, and refuse
/// values that such a split cannot give back. File names that ffmpeg could read as an option
/// or a protocol ("-x.mp3", "concat:a|b") are given with the "file:" prefix; the concat list
/// is read with "-protocol_whitelist file", so its entries can only name local files.
class MediaProcessingTask {
public:
    MediaProcessingTask() = default;

    const String& getDescription() const noexcept { return mDescription; }
    void setDescription(const String& description) { mDescription = description; }
    bool hasDescription() const noexcept;

    MediaOptions& getMediaOptions() noexcept { return mMediaOptions; }
    const MediaOptions& getMediaOptions() const noexcept { return mMediaOptions; }
    void setMediaOptions(const MediaOptions& options) { mMediaOptions = options; }

    const String& getInputFilename() const noexcept { return mInputFilename; }
    void setInputFilename(const String& filename) { mInputFilename = filename; }
    bool hasInputFilename() const noexcept;
    const String& getOutputFilename() const noexcept { return mOutputFilename; }
    void setOutputFilename(const String& filename) { mOutputFilename = filename; }
    bool hasOutputFilename() const noexcept;
    const String& getConcatListFilename() const noexcept { return mConcatListFilename; }
    void setConcatListFilename(const String& filename) { mConcatListFilename = filename; }
    bool hasConcatListFilename() const noexcept;

    /// Milliseconds; below 0 means from the beginning, respectively to the end.
    std::int32_t getStartTimeMs() const noexcept { return mStartTimeMs; }
    void setStartTimeMs(std::int32_t ms) noexcept { mStartTimeMs = ms; }
    std::int32_t getEndTimeMs() const noexcept { return mEndTimeMs; }
    void setEndTimeMs(std::int32_t ms) noexcept { mEndTimeMs = ms; }
    String getStartTimeAsString() const { return msToHHMMSSFormat(mStartTimeMs); }
    String getEndTimeAsString() const { return msToHHMMSSFormat(mEndTimeMs); }

    MediaImageSize& getVideoSize() noexcept { return mVideoSize; }

    /// The still pictures, made on first use.
    MediaImages& getImages();
    bool hasImage() const noexcept { return mImages && !mImages->isEmpty(); }
    bool hasSingleImage() const noexcept { return mImages && mImages->size() == 1; }
    /// The one picture's file name; null unless there is exactly one.
    String getSingleImageFilename() const;
    /// The concat-list lines of the pictures.
    StringList getImageListForConcatMuxer() { return getImages().getImageListForConcatMuxer(); }

    /// When the input and output extensions differ (ignoring case), the audio codec of the
    /// output's extension ("" for one it does not know); nothing unless both names are set.
    void setCodecByFilenames();

    static String getFfmpegCommand() { return String(u"ffmpeg"); }
    /// "ffmpeg" and the options in one text.
    String buildFfmpegCommand() const;
    /// The options in one text, values with a space in double quotes.
    String buildFfmpegCommandOptions() const;
    /// The options as argument items, nothing quoted: the form to run.
    StringList buildFfmpegCommandOptionList() const;
    /// The items joined by single spaces.
    static String listToString(const StringList& list);
    /// "HH:MM:SS.mmm", hours not limited to two digits.
    static String msToHHMMSSFormat(std::int32_t ms);

private:
    void addFfmpegCommandOptions(StringList& items) const;
    void addAudioOptions(StringList& items) const;
    void addAudioMap(StringList& items) const;
    void addVideoOptions(StringList& items) const;

    String mDescription;
    MediaOptions mMediaOptions;
    std::int32_t mStartTimeMs = -1;
    std::int32_t mEndTimeMs = -1;
    String mInputFilename;
    String mOutputFilename;
    String mConcatListFilename;
    std::shared_ptr<MediaImages> mImages;
    MediaImageSize mVideoSize;
};

} // namespace common
