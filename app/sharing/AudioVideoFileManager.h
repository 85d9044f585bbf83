#pragma once

#include "interfaces/MediaShareTypes.h"
#include "sharing/MediaFileMaker.h"
#include "sharing/VideoShareMaker.h"
#include "imprint/config/SharingDelegate.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
class SerialQueue;
}  // namespace platform

namespace app {

class AudioDownloadItem;
class AudioInfo;
class BookCollection;
class RizezivorPageDelegate;

/// What the media maker asks of the page that started it: to clear its selection when no
/// video can be made.
class AudioVideoFileManagerDelegate {
public:
    virtual ~AudioVideoFileManagerDelegate() = default;
    virtual void clearSelectedTextItems() = 0;

    // Media from the contents page: asking before a download, and sharing what was made.
    /// Asks the reader whether to download the audio the media needs; on consent starts the
    /// download and sharing. Nothing by default.
    virtual void showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                                   const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                                   const std::shared_ptr<BookCollection>& bookCollection,
                                   const std::shared_ptr<rizezivor::Reference>& reference, MediaShareTypes action) {
        (void)item, (void)sourcePath, (void)outputFileName, (void)audioInfo, (void)bookCollection, (void)reference,
            (void)action;
    }
    /// Shares the finished media. Nothing by default.
    virtual void shareMedia_mediaToShare_action(const std::vector<common::String>& mediaToShare, MediaShareTypes action) {
        (void)mediaToShare, (void)action;
    }
};

/// A page's selection to share as media: the collection and reference (which name the file),
/// the chapter's audio, and the text and reference text drawn on a video's picture.
struct SelectionMedia {
    std::shared_ptr<BookCollection> collection;
    rizezivor::Reference reference{common::String(u""), 0, common::String(u"")};
    std::shared_ptr<AudioInfo> audio;
    MediaShareTypes action = MediaShareTypes::audio;
    common::String text{u""};
    common::String referenceText{u""};
    bool rtl = false;
};

/// The app's media maker: cuts the selected verses out of the chapter audio by their timings
/// into an audio clip, or makes a video of one still picture with that clip, off the main
/// thread (MediaFileMaker), while the reading screen shows its progress panel. The finished
/// file goes to the delegate's share sheet; a failure is shown to the reader in an alert.
/// Main thread only.
class AudioVideoFileManager {
public:
    static AudioVideoFileManager& sharedInstance();

    /// The reading screen that progress and alerts go to.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// Told how much of a video is made, from 0 to 1, on the main thread.
    std::function<void(double)> videoProgress;

    /// Where the making runs; tests put a queue of their own (nullptr: the maker's worker).
    static void setWorkQueue(platform::SerialQueue* queue);
    /// The chapter audio's file on this device: the recorded download, the packaged file of
    /// the assets, or the download under its stored name in the audio folder; none when there
    /// is none of them.
    static std::optional<std::filesystem::path> chapterAudioFile(const AudioInfo& audio);

    /// Starts making the selection's clip (audio) or video and sharing it; false, with the
    /// reason shown to the reader, when it cannot start (no audio file here, no timing for the
    /// selected verses, no folder to write in).
    bool shareSelection(const SelectionMedia& selection, const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);

    /// Downloads the audio and then makes and shares the media through the delegate. Its least
    /// form: no media maker, logged; the delegate is never called.
    void downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                               const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                               const std::shared_ptr<BookCollection>& bookCollection, int64_t bookNumber,
                               const std::shared_ptr<rizezivor::Reference>& reference,
                               AudioVideoFileManagerDelegate* delegate, MediaShareTypes action);

    /// A video of the composed picture with the reference's verses from the chapter audio,
    /// shared through the delegate; the completion gets the outcome. False, logged, without a
    /// collection or reference or when the chapter has no audio information; false, with the
    /// reason shown to the reader, when making cannot start.

    bool createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     const std::shared_ptr<BookCollection>& collection, int64_t bookNumber, int64_t chapterNumber,
                     int64_t tabNumber, const std::shared_ptr<rizezivor::Reference>& reference,
                     const std::shared_ptr<RizezivorPageDelegate>& reader, AudioVideoFileManagerDelegate* delegate,
                     const imprint::SharingDelegate::VideoCompletion& completion);

private:
    using MadeHandler = std::function<void(bool made, const std::filesystem::path& file)>;
    /// Runs the request on the work queue with the progress panel shown; the handler runs on
    /// the main thread once the panel is gone.
    void startMaking(MediaMakeRequest request, std::vector<std::filesystem::path> scratch, MadeHandler done);
    using VideoHandler = std::function<void(const VideoOutcome& outcome)>;
    /// The same for a video: its progress and outcome come back on the main thread.
    void startVideo(VideoShareRequest request, VideoHandler done);
    /// The video request over the clip request: the clip cut beside the video, the folders,
    /// and for a video of phrases the phrases with their text; none, with the reason shown,
    /// when its font is missing.
    std::optional<VideoShareRequest> videoRequestFor(const std::shared_ptr<BookCollection>& collection,
                                                     const rizezivor::Reference& reference, const AudioInfo& audio,
                                                     MediaMakeRequest clip, MediaShareTypes kind);
    /// The request for the reference's verses of the audio, to a new file named after the
    /// reference; none, with the reason shown, when there is nothing to make it from.
    std::optional<MediaMakeRequest> requestFor(const std::shared_ptr<BookCollection>& collection,
                                               const rizezivor::Reference& reference, const AudioInfo* audio,
                                               MediaShareTypes action);
    void reportFailure(MediaShareTypes action, const common::String& message);
    /// The selection's text composed over the page colour, for its single-picture video; none
    /// when it cannot be drawn.
    std::shared_ptr<platform::Image> selectionPicture(const SelectionMedia& selection, const std::filesystem::path& beside);
};

}  // namespace app
