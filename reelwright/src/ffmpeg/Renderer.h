#pragma once

#include "reelwright/src/ffmpeg/Commands.h"

namespace reelwright::helper {
class WorkerPool;
}

namespace reelwright::ffmpeg {

class Tool;

/// The rendering steps, each running ffmpeg or ffprobe through the tool. The lists hold one
/// entry per slide; durations are checked milliseconds.
class Renderer {
public:
    Renderer(Tool& tool, const helper::WorkerPool& pool, const common::String& tempPath, bool verbose)
        : mTool(tool), mPool(pool), mTemp(tempPath), mVerbose(verbose) {}

    /// "temp<i>-<n>.mp4" for every slide, on the worker pool.
    void makeTempVideosWithoutAudio(const std::vector<common::String>& pictures,
                                    const std::vector<std::int64_t>& timingsMs,
                                    const std::vector<helper::Motion>& motions) const;
    /// Joins the slide videos with xfade into "video_with_no_audio.mp4".
    void mergeTempVideos(const std::vector<common::String>& transitions,
                         const std::vector<std::int64_t>& transitionMs) const;
    /// Joins them with the old fade over a black background.
    void mergeTempVideosOldFade(const std::vector<std::int64_t>& transitionMs) const;
    /// A single slide's video is the joined video, copied as it is.
    void copyLoneVideo() const;
    /// Lays the slides' sounds under the joined video ("merged_video.mp4"), then cuts it to the
    /// picture track's length ("final.mp4").
    void addAudio(const std::vector<std::int64_t>& timingsMs, const std::vector<common::String>& sounds) const;
    void trimEnd() const;
    /// Copies "final.mp4" to the destination without encoding it again, whole or not at all
    /// (osutil::WholeFile): a failed or stopped copy leaves the destination as it was.
    void copyFinal(const common::String& destination) const;

    /// The segments of the sound step: a slide's sound starts where the earlier slides with
    /// the same file left it; a silent slide gets silence of its own length.
    static std::vector<SoundSegment> soundSegments(const std::vector<std::int64_t>& timingsMs,
                                                   const std::vector<common::String>& sounds);

    common::String tempVideo(std::size_t index) const;
    common::String joined() const { return mTemp + u"/video_with_no_audio.mp4"; }
    common::String merged() const { return mTemp + u"/merged_video.mp4"; }
    common::String final() const { return mTemp + u"/final.mp4"; }

private:
    std::vector<common::String> tempVideos() const;

    Tool& mTool;
    const helper::WorkerPool& mPool;
    common::String mTemp;
    bool mVerbose;
    mutable std::size_t mCount = 0;
};

} // namespace reelwright::ffmpeg
