#pragma once

#include "interfaces/MediaShareTypes.h"
#include "sharing/FFmpegWrapperDelegate.h"
#include "sharing/MediaFileMaker.h"
#include "sharing/VideoShareMaker.h"
#include "imprint/config/SharingDelegate.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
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
    /// The audio clip's file type: "mp3" (converted by ffmpeg) or "m4a".
    common::String clipExtension{u"m4a"};
    /// The editor's composed picture of a video of one picture, and whom to tell of it.
    std::shared_ptr<platform::Image> picture;
    imprint::SharingDelegate::VideoCompletion completion;
};

/// The app's media maker: cuts the selected verses out of the chapter audio by their timings
/// into an audio clip (M4A, or MP3 through the ffmpeg runner), or makes a video over that clip
/// of a picture per phrase or of one composed picture, off the main thread (MediaFileMaker,
/// VideoShareMaker). The work starts a tenth of a
/// second after the request; a video shows the reading screen's progress panel from the
/// request on, and every result takes it away. The finished file goes to the delegate's share
/// sheet 1.1 s later with the reference's deep link after it, when the publication has one; a
/// failure is shown to the reader in an alert and leaves no file. Audio not yet on the device
/// is downloaded first (after the reader's consent where the download settings ask for it).
/// One share at a time: a request while one is being made is refused with an alert. Main
/// thread only.
class AudioVideoFileManager {
public:
    static constexpr std::chrono::milliseconds StartDelay{100};
    static constexpr std::chrono::milliseconds ShareDelay{1100};
    static constexpr std::chrono::milliseconds AfterDownloadDelay{500};

    static AudioVideoFileManager& sharedInstance();
    /// Replaces the shared maker by a new one (a switch to another publication): no runner, no
    /// reading screen, no progress hook and no share being made. A share the old maker started
    /// still finishes its work, but shares nothing and tells nobody. Main thread only.
    static void resetSharedInstance();

    /// The reading screen that progress and alerts go to.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// The runner of the MP3 conversion; an FFmpegWrapper is put here before the first clip.
    /// Used on the work queue only.
    std::shared_ptr<FFmpegWrapperDelegate> ffmpegDelegate;
    /// Told how much of a video is made, from 0 to 1, on the main thread.
    std::function<void(double)> videoProgress;

    /// Where the making runs; tests put a queue of their own (nullptr: the maker's worker).
    static void setWorkQueue(platform::SerialQueue* queue);
    /// The chapter audio's file on this device: the recorded download, the packaged file of
    /// the assets, or the download under its stored name in the audio folder; none when there
    /// is none of them. The path is the file's own (a WebM or 3GP file is read as it is).
    static std::optional<std::filesystem::path> chapterAudioFile(const AudioInfo& audio);
    /// The deep link of the reference, empty when the publication has none.
    static common::String deepLinkFor(const rizezivor::Reference& reference);

    /// Whether a share is being made (from its request until its share sheet or failure).
    bool busy() const { return mBusy; }

    /// Starts making the selection's clip (audio) or video and sharing it; when the chapter
    /// audio is still to be downloaded, asks the delegate's prompt or starts the download, and
    /// the share follows it. False, with the reason shown to the reader, when it cannot start
    /// (a share already being made, no audio for the chapter, no timing for the selected
    /// verses, no folder to write in); a text share is not made here and is false too.
    bool shareSelection(const SelectionMedia& selection, const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);

    /// Downloads the chapter audio through the reading screen's audio manager and, half a
    /// second after it has arrived, makes and shares the selection. A failed download closes
    /// the download popover and shows its error; a cancelled one only closes the popover.
    void downloadThenShare(const std::shared_ptr<AudioDownloadItem>& item, const SelectionMedia& selection,
                           const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);

    /// The same for a prompt answered elsewhere (the contents tab), with the request's values.
    void downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                               const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                               const std::shared_ptr<BookCollection>& bookCollection, int64_t bookNumber,
                               const std::shared_ptr<rizezivor::Reference>& reference,
                               AudioVideoFileManagerDelegate* delegate, MediaShareTypes action);

    /// A video of the composed picture with the reference's verses from the chapter audio,
    /// shared through the delegate; the completion gets the outcome. Chapter audio still to be
    /// downloaded is downloaded first without asking (a failed download tells the completion).
    /// False, logged, without a collection or reference or when the chapter has no audio
    /// information; false, with the reason shown to the reader, when making cannot start.

    bool createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     const std::shared_ptr<BookCollection>& collection, int64_t bookNumber, int chapterNumber,
                     int64_t tabNumber, const std::shared_ptr<rizezivor::Reference>& reference,
                     const std::shared_ptr<RizezivorPageDelegate>& reader, AudioVideoFileManagerDelegate* delegate,
                     const imprint::SharingDelegate::VideoCompletion& completion);

private:
    using MadeHandler = std::function<void(bool made, const std::filesystem::path& file)>;
    /// Runs the request on the work queue after the start delay, with the progress panel shown
    /// for a video; the handler runs on the main thread once the panel is gone.
    void startMaking(MediaMakeRequest request, MediaShareTypes action, std::vector<std::filesystem::path> scratch,
                     MadeHandler done);
    using VideoHandler = std::function<void(const VideoOutcome& outcome)>;
    /// The same for a video: after the start delay, with the progress panel shown; its progress
    /// and outcome come back on the main thread, and a failure frees the share slot.
    void startVideo(VideoShareRequest request, VideoHandler done);
    /// The video request over the clip request: the clip cut beside the video, the folders,
    /// and for a video of phrases the phrases with their text; none, with the reason shown,
    /// when its font is missing.
    std::optional<VideoShareRequest> videoRequestFor(const std::shared_ptr<BookCollection>& collection,
                                                     const rizezivor::Reference& reference, const AudioInfo& audio,
                                                     MediaMakeRequest clip, MediaShareTypes kind);
    /// Makes the video request and shares the video made: the completion is told, then the
    /// share sheet gets it after the share delay with the deep link after it.
    void shareVideo(VideoShareRequest request, std::uint64_t generation, const rizezivor::Reference& reference,
                    const std::weak_ptr<AudioVideoFileManagerDelegate>& page,
                    const imprint::SharingDelegate::VideoCompletion& completion);
    /// What the selection's single-picture video shows: its text over the page colour, drawn
    /// later by the worker.
    static SelectionPicture selectionPicture(const SelectionMedia& selection);
    /// The request for the reference's verses of the audio, to a new file named after the
    /// reference; none, with the reason shown, when there is nothing to make it from.
    std::optional<MediaMakeRequest> requestFor(const std::shared_ptr<BookCollection>& collection,
                                               const rizezivor::Reference& reference, const AudioInfo* audio,
                                               MediaShareTypes action, const common::String& clipExtension);
    /// When the chapter audio can be downloaded: the prompt or the download, then true.
    bool downloadFirst(const SelectionMedia& selection, const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);
    /// The video of the editor's picture with the selection's clip as its sound.
    bool makeEditorVideo(const SelectionMedia& selection, const std::weak_ptr<AudioVideoFileManagerDelegate>& page);
    /// Takes the share slot; false, with an alert, while another share holds it.
    bool claim(MediaShareTypes action);
    void release(std::uint64_t generation);
    /// Whether the request of that generation is the maker's latest: not one of a maker
    /// replaced since, nor one given up on.
    bool current(std::uint64_t generation) const { return generation == mGeneration; }
    void reportFailure(MediaShareTypes action, const common::String& message);

    bool mBusy = false;
    std::uint64_t mGeneration = 0;
};

}  // namespace app
