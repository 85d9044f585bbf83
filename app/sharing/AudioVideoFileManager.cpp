/*
 * Cuts the audio of selected verses out of a chapter and shares it as an audio clip or as the
 * sound of a video. A request first makes sure that the chapter's audio is on the device,
 * downloading it when its source allows, then claims the one maker, turns the verses into time
 * ranges and picks an output file. The slow work runs on a background queue and its result is
 * posted back to the main queue, where the page is handed the file and a deep link. A generation
 * number, raised by each successful claim, travels with the request, so that a late result can be
 * told from the current one. Whoever claims the maker must see that it is released on every way
 * out, or later shares are refused.
 */
#include "sharing/AudioVideoFileManager.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/DownloadErrorText.h"
#include "Downloads/AudioDownloadItem.h"
#include "analytics/AnalyticsSupport.h"
#include "sharing/FFmpegWrapper.h"
#include "books/AudioInfo.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "ios/AppLibraryIOS.h"
#include "imprint/config/IMRConfig.h"
#include "imprint/compositor/FontResolver.h"
#include "common/config/CommonStringId.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadSerialQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/phrases/PhraseListWriter.h"

namespace app {

using common::String;

namespace {

// Holds the queue set through setWorkQueue, or null when the built-in one is to be used. The
// pointer is not owned, so an installed queue has to outlive the work handed to it.
platform::SerialQueue*& installedMediaWorkQueue() {
    static platform::SerialQueue* installed = nullptr;
    return installed;
}

// An installed queue goes first; otherwise one background queue is created at the first call and
// kept. As it is serial, two jobs never write in the media folders at the same moment.
platform::SerialQueue& mediaWorkQueue() {
    if (platform::SerialQueue* installed = installedMediaWorkQueue()) return *installed;
    static platform::ThreadSerialQueue queue("MediaMaker", platform::ThreadSerialQueue::Priority::Background,
                                             /*drainOnClose=*/true);
    return queue;
}

// The error code overload keeps a path that cannot be read from throwing: it counts as no file, as
// does a folder.
bool mediaRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// Errors are dropped on purpose: a file that was never written is no failure here, so callers may
// name files that might not exist.
void removeMediaScratch(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        std::error_code error;
        std::filesystem::remove(file, error);
    }
}

/// A page that asked through a plain pointer, held weakly: it may close while the media are made.
std::weak_ptr<AudioVideoFileManagerDelegate> weakMediaDelegate(AudioVideoFileManagerDelegate* delegate) {
    // The weak pointer comes from the screen's own shared ownership, since the plain pointer says
    // nothing about lifetime. A null delegate, one that is no Screen, or a screen not held by a
    // shared pointer gives an empty result; the media are then still made, but no page gets them.
    auto* screen = dynamic_cast<platform::Screen*>(delegate);
    if (!screen) return {};
    return std::dynamic_pointer_cast<AudioVideoFileManagerDelegate>(screen->weak_from_this().lock());
}

// Falls back to the given English text when there is no context, or when the publication has no
// text or an empty one for the id, so that an alert is never blank.
String mediaString(const String& id, const char16_t* fallback) {
    auto ctx = Vedodurod::sharedInstance();
    String text = ctx ? ctx->getString(id) : String();
    return text.isNull() || text.isEmpty() ? String(fallback) : text;
}

/// Removes every file of the folder: it holds the media of one share at a time.
void emptyMediaFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that cannot be opened, or an error on the way, ends the loop without throwing.
    // Subfolders and what they hold stay.
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        // This file marks a folder as a cache for backup programs, so it has to survive the
        // emptying.
        if (it->path().filename() == "CACHEDIR.TAG") continue;
        std::error_code ignored;
        if (!it->is_directory(ignored)) std::filesystem::remove(it->path(), ignored);
    }
}

// Both kinds of video count as textVideo here; makeEditorVideo names imageVideo itself, for the
// picture of the editor.
const AnalyticsEvent::ShareType& mediaShareType(MediaShareTypes action) {
    return action == MediaShareTypes::audio ? AnalyticsEvent::ShareType::audio : AnalyticsEvent::ShareType::textVideo;
}

/// The family the publication names first, which the pictures of phrases are drawn in; empty
/// when it names none.
String videoFontFamily() {
    auto ctx = Vedodurod::sharedInstance();
    if (!ctx) return u"";
    // An empty result makes videoRequestFor skip its check that the font is installed.
    const auto& first = ctx->getConfig().getFonts().getFirst();
    return first && !first->getFamily().isNull() ? first->getFamily() : String(u"");
}

/// Gives the chapter's timings the text of their phrases, as the pictures of the video show it.
void videoTimingTexts(const std::shared_ptr<BookCollection>& collection, const rizezivor::Reference& reference) {
    const auto book = collection ? collection->findBookFromReference(reference) : nullptr;
    const auto chapter = book ? book->getChapter(reference.getChapterNumber()) : nullptr;
    auto ctx = Vedodurod::sharedInstance();
    // Without a chapter or a library the timings keep the text they have, and the video goes on. A
    // chapter found here also proves that collection and book are set, which the lines below rely
    // on.
    if (!chapter || !ctx || !ctx->getLibrary()) return;
    rizezivor::PhraseListWriter writer(ctx->getLibrary(), collection->getLibBookCollection(), book->getLibBook(), chapter);
    writer.addPhraseTextToTimings(book->getLibBook(), chapter);
}

// The one place that owns the maker. It has no lock: work on the background queue posts to the
// main queue before it asks for the shared instance.
std::unique_ptr<AudioVideoFileManager>& sharedMakerSlot() {
    static std::unique_ptr<AudioVideoFileManager> slot;
    return slot;
}

}  // namespace

// The reference holds only until resetSharedInstance replaces the maker, so queued work asks for
// the instance again when it runs instead of keeping it.
AudioVideoFileManager& AudioVideoFileManager::sharedInstance() {
    auto& slot = sharedMakerSlot();
    if (!slot) slot = std::make_unique<AudioVideoFileManager>();
    return *slot;
}

void AudioVideoFileManager::resetSharedInstance() {
    auto& slot = sharedMakerSlot();
    // Only the counter is carried over. With the old maker at generation 4 the new one starts at 5
    // and its first claim makes 6, so a late release(4) matches nothing.
    auto next = std::make_unique<AudioVideoFileManager>();
    // The requests of the old maker count as given up on: their late results free and share
    // nothing of the new one's.
    if (slot) next->mGeneration = slot->mGeneration + 1;
    slot = std::move(next);
}

// Passing null goes back to the built-in queue.
void AudioVideoFileManager::setWorkQueue(platform::SerialQueue* queue) { installedMediaWorkQueue() = queue; }

// Gives an empty text, never null, when there is no library or no link; the callers then share the
// file alone.
String AudioVideoFileManager::deepLinkFor(const rizezivor::Reference& reference) {
    auto ctx = Vedodurod::sharedInstance();
    const auto& library = ctx ? ctx->getLibrary() : nullptr;
    if (!library) return String(u"");
    String link = library->getDeferredDeepLinkForReference(&reference);
    return link.isNull() ? String(u"") : link.trim();
}

// Refuses with an alert while another share holds the maker. After a true result the caller reads
// mGeneration at once and passes that number along, as release works only with the number of the
// latest claim.
bool AudioVideoFileManager::claim(MediaShareTypes action) {
    if (mBusy) {
        reportFailure(action, u"A share is still being made: try again when it is done.");
        return false;
    }
    mBusy = true;
    ++mGeneration;
    return true;
}

void AudioVideoFileManager::release(std::uint64_t generation) {
    // A share that has been given up on (a new publication) frees nothing of a later one.
    if (generation == mGeneration) mBusy = false;
}

// Looks in three places in order: the path recorded for the file, the publication's assets, then
// the audio download folder. Each is accepted only if a regular file is there now, so a recorded
// path whose file has since been deleted falls through to the next place.
std::optional<std::filesystem::path> AudioVideoFileManager::chapterAudioFile(const AudioInfo& audio) {
    if (!audio.hasFilename()) return std::nullopt;
    if (const auto& file = audio.getAudioFileInfo(); file && file->isFound()) {
        const String& recorded = file->getExternalFilePath();
        if (!recorded.isNull() && !recorded.isEmpty() && mediaRegularFile(recorded.toUtf8())) return recorded.toUtf8();
    }
    // Names come from the publication: a file inside the assets, or one file of the audio folder.
    const String packaged = audio.getFilename(audio.hasObfuscatedFilename());
    const auto& assets = runtimeAssetsUrl();
    // The name may hold subfolders here, but has to stay inside the assets; a name that climbs out
    // is passed over.
    if (assets && common::ContainedPath::isInside(packaged) && mediaRegularFile(*assets / packaged.toUtf8())) {
        return *assets / packaged.toUtf8();
    }
    const String downloaded = audio.getDownloadFilename();
    // Stricter than for the assets: a download lies directly in the audio folder, so a name with a
    // folder in it is not looked up.
    if (common::ContainedPath::isPlainName(downloaded)) {
        if (const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true)) {
            if (mediaRegularFile(*folder / downloaded.toUtf8())) return *folder / downloaded.toUtf8();
        }
    }
    return std::nullopt;
}

// The warning is logged in any case; the alert needs a reading screen that is still open.
void AudioVideoFileManager::reportFailure(MediaShareTypes action, const String& message) {
    KAV_LOG_WARNING(u"AudioVideoFileManager: " + message);
    const String title = action == MediaShareTypes::audio ? mediaString(common::CommonStringId::SHARE_AUDIO, u"Share Audio")
                                                          : mediaString(common::CommonStringId::SHARE_VIDEO, u"Share Video");
    if (auto reader = rizezivorPageDelegate.lock()) reader->displayErrorAlert(message, title);
}

// Turns a selection into the audio file, the ranges to cut and the output path, and reports the
// reason itself when it gives nothing. The caller must hold the claim, because the media folder is
// emptied on the way and would otherwise lose the files of a share still being made. It does not
// release the claim on failure; the caller does.
std::optional<MediaMakeRequest> AudioVideoFileManager::requestFor(const std::shared_ptr<BookCollection>& collection,
                                                                  const rizezivor::Reference& reference,
                                                                  const AudioInfo* audio, MediaShareTypes action,
                                                                  const String& clipExtension) {
    const auto source = audio ? chapterAudioFile(*audio) : std::nullopt;
    if (!source) {
        reportFailure(action, mediaString(common::CommonStringId::AUDIO_FILE_NOT_FOUND,
                                          u"The audio of this chapter is not on this device."));
        return std::nullopt;
    }
    const auto& timings = audio->hasTimings() ? audio->getTimings() : nullptr;
    const auto& library = audio->getLibraryAudioInfo();
    MediaMakeRequest request;
    request.chapterAudio = *source;
    if (timings) {
        // With no library entry the duration is 0, so a last timing without a length runs to the
        // end of the file.
        const std::int64_t duration = library ? library->getDuration() : 0;
        request.ranges = AudioClipRanges::forVerseRange(*timings, AudioClipRanges::verseRangeFor(reference, *timings), duration);
    }
    // Checked before the folder is touched, so a selection without timings leaves the last share's
    // media in place.
    if (request.ranges.empty()) {
        reportFailure(action, u"The selected verses have no timings in the chapter audio.");
        return std::nullopt;
    }
    const bool video = action != MediaShareTypes::audio;
    // A video is always mp4. For a clip only "mp3", in any case of letters, is kept; "wav" or an
    // empty text gives m4a.
    const String extension = video ? String(u"mp4") : (clipExtension.toLowerCase() == u"mp3" ? String(u"mp3") : String(u"m4a"));
    // The folder holds the media of one share of this program (another program over the data
    // folder has its own): the last one's go now.
    const auto folder = getCreateOwnSupportDirectory(video ? Constants::VideoShareDirectory : Constants::AudioShareDirectory, true);
    // Has to come before the output is written, as it would delete that too.
    if (folder) emptyMediaFolder(*folder);
    const auto name = AudioManager::getOutputMediaFilename(collection, reference, extension);
    if (name && !video) {
        // The name is reserved in the downloads folder; the clip is made in its own folder.
        if (const auto downloads = getCreateSupportDirectory(Constants::AudioDirectory, false);
            downloads && common::ContainedPath::isPlainName(*name)) {
            removeMediaScratch({*downloads / name->toUtf8()});
        }
    }
    // The name is checked as well as the folder, so that joining the two cannot lead out of the
    // media folder.
    if (!name || !folder || !common::ContainedPath::isPlainName(*name)) {
        reportFailure(action, u"There is no folder to write the media in.");
        return std::nullopt;
    }
    request.output = *folder / name->toUtf8();
    return request;
}

// Runs the cut in three steps: a short wait on the main queue, the work on the media queue, and
// the result back on the main queue. The claim is released here only when making fails; after a
// success it stays held until the handler releases it. The handler is called in both cases, even
// for a request that is no longer current, so it has to check the generation itself.
void AudioVideoFileManager::startMaking(MediaMakeRequest request, MediaShareTypes action,
                                        std::vector<std::filesystem::path> scratch, MadeHandler done) {
    if (action != MediaShareTypes::audio) {
        if (auto reader = rizezivorPageDelegate.lock()) reader->showMediaCreationInProgress();
    }
    // A wrapper that is already set is kept. The queued work holds its own share of it, so it
    // lives on if the maker is replaced meanwhile.
    if (!ffmpegDelegate) ffmpegDelegate = std::make_shared<FFmpegWrapper>();
    const std::uint64_t generation = mGeneration;
    // The lambda takes no `this`: the maker may be gone when it runs. It is mutable so that the
    // request can be moved on to the worker instead of copied.
    platform::mainQueue().postDelayed(StartDelay, [request = std::move(request), scratch = std::move(scratch),
                                                   done = std::move(done), ffmpeg = ffmpegDelegate, generation]() mutable {
        mediaWorkQueue().async([request = std::move(request), scratch = std::move(scratch), done = std::move(done),
                                ffmpeg = std::move(ffmpeg), generation] {
            const MediaFileMaker::Result result = MediaFileMaker::make(request, ffmpeg.get());
            // The scratch files go whether or not the clip was made, and only after the maker has
            // finished reading them.
            removeMediaScratch(scratch);
            platform::mainQueue().post([result, done, generation] {
                AudioVideoFileManager& maker = sharedInstance();
                // A late result must not close the progress display of a newer share, so the
                // reader is looked up only for the current generation.
                auto reader = maker.current(generation) ? maker.rizezivorPageDelegate.lock() : nullptr;
                if (reader) reader->dismissMediaCreationInProgress();
                if (!result.made) {
                    KAV_LOG_WARNING("AudioVideoFileManager: " + result.problem);
                    maker.release(generation);
                }
                done(result.made, result.file);
            });
        });
    });
}

// True means that the request has been taken over by a download or a prompt and the caller must
// stop; false means that the audio cannot be fetched, and the caller goes on to requestFor, which
// reports it as not found.
bool AudioVideoFileManager::downloadFirst(const SelectionMedia& selection,
                                          const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate) {
    auto ctx = Vedodurod::sharedInstance();
    const auto& audio = selection.audio;
    const auto& file = audio ? audio->getAudioFileInfo() : nullptr;
    const auto source = ctx && file ? ctx->getAudioSource(file.get()) : nullptr;
    const auto& type = source ? source->getType() : std::nullopt;
    // An empty type differs from both values, so audio without a known source ends here too.
    if (type != common::AudioSourceType::DOWNLOAD && type != common::AudioSourceType::VOZO) return false;
    const auto book = selection.collection ? selection.collection->findBookFromReference(selection.reference) : nullptr;
    if (!book) return false;
    auto item = std::make_shared<AudioDownloadItem>(book, audio->getChapterNumber(), audio, source);
    const auto local = AudioManager::getAudioFilenameFromLocalStorage(*item);
    if (!local) return false;
    // The prompt hands on the collection, reference, audio and action, but no picture or verse
    // text. A singleImageVideo needs those, so it is downloaded without asking and keeps its whole
    // selection.
    if (ctx->promptForAudio(*item) && selection.action != MediaShareTypes::singleImageVideo) {
        auto page = delegate.lock();
        // The page has closed, so there is nobody to ask: the request counts as handled and
        // nothing is downloaded.
        if (!page) return true;
        auto reference = std::make_shared<rizezivor::Reference>(selection.reference);
        page->showDownloadAlert(item, String::fromUtf8(local->string()), selection.clipExtension, audio,
                                selection.collection, reference, selection.action);
        return true;
    }
    downloadThenShare(item, selection, delegate);
    return true;
}

// Downloads through the reading screen's audio manager, then starts the share again from its
// selection. No claim is held during the download; shareSelection or makeEditorVideo takes it
// afterwards.
void AudioVideoFileManager::downloadThenShare(const std::shared_ptr<AudioDownloadItem>& item, const SelectionMedia& selection,
                                              const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate) {
    auto reader = rizezivorPageDelegate.lock();
    if (!item || !reader) {
        KAV_LOG_WARNING(u"downloadThenShare: no reading screen to download through");
        if (selection.completion) selection.completion(false, std::nullopt);
        return;
    }
    // The callback holds the screen weakly, so that a long download does not keep a closed reader
    // alive.
    std::weak_ptr<RizezivorPageDelegate> weakReader = reader;
    const bool started = reader->getAudioManager().downloadFile(
        item, item->getDownloadMessage(true),
        [weakReader, selection, delegate](bool success, const String& message, const String&, const String&) {
            auto screen = weakReader.lock();
            if (screen) {
                screen->getAudioManager().setDownloadInProgress(false);
                screen->dismissDownloadPopover();
            }
            if (success) {
                // The file is looked for again before going on. Without that test shareSelection
                // would find no audio and could start the same download once more, over and over.
                platform::mainQueue().postDelayed(AfterDownloadDelay, [selection, delegate] {
                    AudioVideoFileManager& maker = sharedInstance();
                    // Downloaded: the file is found now, or the reader is told it is missing.
                    if (!chapterAudioFile(*selection.audio)) {
                        maker.reportFailure(selection.action, mediaString(common::CommonStringId::AUDIO_FILE_NOT_FOUND,
                                                                          u"The audio of this chapter is not on this device."));
                        if (selection.completion) selection.completion(false, std::nullopt);
                        return;
                    }
                    // Only the editor's request carries a finished picture, which tells the two
                    // ways of sharing apart.
                    if (selection.picture) {
                        maker.makeEditorVideo(selection, delegate);
                    } else {
                        maker.shareSelection(selection, delegate);
                    }
                });
                return;
            }
            // The editor is told: it does not wait for a video that will not come.
            if (selection.completion) selection.completion(false, std::nullopt);
            // An empty text is a cancel: nothing more is said.
            if (!message.isNull() && !message.isEmpty() && screen) {
                auto ctx = Vedodurod::sharedInstance();
                screen->displayErrorAlert(
                    ctx ? ctx->getDownloadErrorString(downloadErrorMessageAfterHeading(message)) : message, u"");
            }
        });
    // A download that did not start is cancelled and the editor is told at once.
    if (!started) {
        reader->getAudioManager().cancelDownload(true);
        if (selection.completion) selection.completion(false, std::nullopt);
    }
}

// Rebuilds the selection from the separate values that showDownloadAlert was given and goes
// straight to the download, without a second prompt. The unnamed parameters are not used.
void AudioVideoFileManager::downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>& item, const String&,
                                                  const String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                                                  const std::shared_ptr<BookCollection>& bookCollection, int64_t,
                                                  const std::shared_ptr<rizezivor::Reference>& reference,
                                                  AudioVideoFileManagerDelegate* delegate, MediaShareTypes action) {
    if (!reference || !audioInfo) return;
    SelectionMedia selection;
    selection.collection = bookCollection;
    selection.reference = *reference;
    selection.audio = audioInfo;
    selection.action = action;
    // The prompt carries the clip's file type where the request named one.
    if (outputFileName.toLowerCase() == u"mp3" || outputFileName.toLowerCase().endsWith(u".mp3")) selection.clipExtension = u"mp3";
    downloadThenShare(item, selection, weakMediaDelegate(delegate));
}

// Shares the selection as audio or video, and returns true once making, a download or a prompt has
// taken over. The steps are ordered: refuse when busy, fetch the audio, claim, build the request,
// then queue the work. Every failure between the claim and the queued work releases the claim.
bool AudioVideoFileManager::shareSelection(const SelectionMedia& selection,
                                           const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate) {
    if (selection.action == MediaShareTypes::text) {
        KAV_LOG_WARNING(u"AudioVideoFileManager: text is shared as text, not made into media");
        return false;
    }
    // Any action other than audio and singleImageVideo is treated as a plain video; text has been
    // turned away above.
    const MediaShareTypes action = selection.action == MediaShareTypes::audio || selection.action == MediaShareTypes::singleImageVideo
                                       ? selection.action
                                       : MediaShareTypes::video;
    // Asked before the download, so that a busy maker does not lead to a prompt or a download
    // first. The claim is bound to fail here and is called for its alert.
    if (mBusy) return claim(action);
    // Selections without audio pass by this line and are reported by requestFor, as is audio that
    // cannot be downloaded.
    if (selection.audio && !chapterAudioFile(*selection.audio) && downloadFirst(selection, delegate)) return true;
    if (!claim(action)) return false;
    const std::uint64_t generation = mGeneration;
    auto request = requestFor(selection.collection, selection.reference, selection.audio.get(), action, selection.clipExtension);
    if (!request) {
        release(generation);
        return false;
    }
    // Counted once the request is built, so a share whose making fails later is counted too.
    AnalyticsSupport::sharedInstance().trackShareContent_contentType_reference(mediaShareType(action), &selection.reference);
    if (action == MediaShareTypes::audio) {
        startMaking(std::move(*request), action, {},
                    [delegate, generation, reference = selection.reference](bool made, const std::filesystem::path& file) {
                        // The first test drops the result of a replaced maker without an alert. A
                        // failed clip needs no release here, as startMaking has done it.
                        if (!sharedInstance().current(generation)) return;
                        if (!made) {
                            sharedInstance().reportFailure(MediaShareTypes::audio, u"The audio clip could not be made.");
                            return;
                        }
                        // The claim is still held during this wait, which keeps a new share from
                        // emptying the folder before the file is handed over. The maker may be
                        // replaced meanwhile, hence the second test of the generation.
                        platform::mainQueue().postDelayed(ShareDelay, [delegate, generation, reference, file] {
                            if (!sharedInstance().current(generation)) return;
                            // Released before the page is looked up, so a page that has closed
                            // does not leave the maker busy.
                            sharedInstance().release(generation);
                            std::vector<String> items{String::fromUtf8(file.string())};
                            if (const String link = deepLinkFor(reference); !link.isEmpty()) items.push_back(link);
                            if (auto page = delegate.lock()) page->shareMedia_mediaToShare_action(items, MediaShareTypes::audio);
                        });
                    });
        return true;
    }
    // The audio can be dereferenced: requestFor gives nothing for a null one.
    auto video = videoRequestFor(selection.collection, selection.reference, *selection.audio, std::move(*request), action);
    if (!video) {
        release(generation);
        return false;
    }
    // The still picture is drawn by the worker, before the clip is cut.
    if (action == MediaShareTypes::singleImageVideo) video->still = selectionPicture(selection);
    shareVideo(std::move(*video), generation, selection.reference, delegate, selection.completion);
    return true;
}

// Builds the video request around the clip that requestFor prepared. Like requestFor it reports
// its own failures and leaves the release to the caller.
std::optional<VideoShareRequest> AudioVideoFileManager::videoRequestFor(const std::shared_ptr<BookCollection>& collection,
                                                                       const rizezivor::Reference& reference,
                                                                       const AudioInfo& audio, MediaMakeRequest clip,
                                                                       MediaShareTypes kind) {
    const auto images = getCreateOwnSupportDirectory(Constants::ImagesDirectory, true);
    const auto videos = getCreateOwnSupportDirectory(Constants::VideoShareDirectory, true);
    if (!images || !videos) {
        removeMediaScratch({clip.output});
        reportFailure(kind, u"There is no folder to write the video in.");
        return std::nullopt;
    }
    VideoShareRequest request;
    request.kind = kind;
    // Taken before clip.output changes below, as that path still names the video at this point.
    request.videoName = clip.output.filename().string();
    request.imagesFolder = *images;
    request.videoFolder = *videos;
    // The clip is cut by the same code as a shared clip, beside the video it is the sound of.
    clip.output = *videos / (request.videoName + ".clip.m4a");
    // Only this kind draws pictures of the phrases, so only it needs the font and the phrase
    // texts. The singleImageVideo gets its still or picture from the caller.
    if (kind == MediaShareTypes::video) {
        request.fontFamily = videoFontFamily();
        if (!request.fontFamily.isEmpty() && !imprint::FontResolver::familyExists(request.fontFamily)) {
            removeMediaScratch({*videos / request.videoName});
            reportFailure(kind, u"The font \u201C" + request.fontFamily + u"\u201D of the video's pictures is not installed.");
            return std::nullopt;
        }
        // Has to run before phrasesInClip, which reads the timings that get their text here.
        videoTimingTexts(collection, reference);
        if (const auto& timings = audio.getTimings()) request.phrases = VideoShareMaker::phrasesInClip(*timings, clip.ranges);
    }
    // Moved last, because the phrases above are chosen by the clip's ranges.
    request.clip = std::move(clip);
    return request;
}

// Follows the same three steps as startMaking, with progress reports added. The claim is released
// here on failure only, and the handler is called in both cases.
void AudioVideoFileManager::startVideo(VideoShareRequest request, VideoHandler done) {
    if (auto reader = rizezivorPageDelegate.lock()) reader->showMediaCreationInProgress();
    const std::uint64_t generation = mGeneration;
    platform::mainQueue().postDelayed(StartDelay, [request = std::move(request), done = std::move(done), generation]() mutable {
        mediaWorkQueue().async([request = std::move(request), done = std::move(done), generation] {
            // Called by the video maker during its work, so each report is posted to the main
            // queue; those of a share that is no longer current are dropped there.
            const auto progress = [generation](double fraction) {
                platform::mainQueue().post([fraction, generation] {
                    const AudioVideoFileManager& maker = sharedInstance();
                    if (maker.current(generation) && maker.videoProgress) maker.videoProgress(fraction);
                });
            };
            const VideoOutcome outcome = VideoShareMaker::make(request, progress);
            platform::mainQueue().post([outcome, done, generation] {
                AudioVideoFileManager& maker = sharedInstance();
                auto reader = maker.current(generation) ? maker.rizezivorPageDelegate.lock() : nullptr;
                if (reader) reader->dismissMediaCreationInProgress();
                if (!outcome.made) {
                    KAV_LOG_WARNING("AudioVideoFileManager: " + outcome.domain + ": " + outcome.problem);
                    maker.release(generation);
                }
                done(outcome);
            });
        });
    });
}

// Makes the video and hands it to the page. The completion, if set, is called once whatever
// happens: with false for a late or failed video, with the file's path for a made one.
void AudioVideoFileManager::shareVideo(VideoShareRequest request, std::uint64_t generation,
                                       const rizezivor::Reference& reference,
                                       const std::weak_ptr<AudioVideoFileManagerDelegate>& page,
                                       const imprint::SharingDelegate::VideoCompletion& completion) {
    // Read before the request is moved away on the next line.
    const MediaShareTypes kind = request.kind;
    startVideo(std::move(request), [page, completion, generation, kind, reference](const VideoOutcome& outcome) {
        // A video of a publication left since: its editor is told, nothing is shown or shared.
        if (!sharedInstance().current(generation)) {
            if (completion) completion(false, std::nullopt);
            return;
        }
        if (!outcome.made) {
            sharedInstance().reportFailure(kind, String(u"The video could not be made: ") + String::fromUtf8(outcome.problem) + u".");
        }
        const String file = String::fromUtf8(outcome.file.string());
        // The editor hears of the video before the wait, so its answer does not depend on the page
        // still being open.
        if (completion) completion(outcome.made, outcome.made ? std::optional<String>(file) : std::nullopt);
        if (!outcome.made) return;
        platform::mainQueue().postDelayed(ShareDelay, [page, generation, kind, reference, file] {
            if (!sharedInstance().current(generation)) return;
            // As for audio, the claim ends just before the handover and whether or not the page is
            // still there.
            sharedInstance().release(generation);
            std::vector<String> items{file};
            if (const String link = deepLinkFor(reference); !link.isEmpty()) items.push_back(link);
            if (auto target = page.lock()) target->shareMedia_mediaToShare_action(items, kind);
        });
    });
}

// Null texts become empty ones, and without a context the background is dark grey, so the worker
// gets a complete picture description.
SelectionPicture AudioVideoFileManager::selectionPicture(const SelectionMedia& selection) {
    // The verses in white over the page colour.
    auto ctx = Vedodurod::sharedInstance();
    SelectionPicture still;
    still.background = ctx ? ctx->getLayoutTabBackgroundColor_bc(selection.collection) : platform::Color::darkGray();
    still.text = selection.text.isNull() ? String(u"") : selection.text;
    still.reference = selection.referenceText.isNull() ? String(u"") : selection.referenceText;
    return still;
}

// Makes a video from a picture the editor has already drawn. On false the completion has not been
// called; on true the request was taken over, and the completion may still report a failure.
bool AudioVideoFileManager::createVideo(imprint::IMRConfig&, const std::shared_ptr<platform::Image>& picture,
                                        const std::shared_ptr<BookCollection>& collection, int64_t, int chapterNumber,
                                        int64_t, const std::shared_ptr<rizezivor::Reference>& reference,
                                        const std::shared_ptr<RizezivorPageDelegate>& reader,
                                        AudioVideoFileManagerDelegate* delegate,
                                        const imprint::SharingDelegate::VideoCompletion& completion) {
    if (!collection || !reference) {
        KAV_LOG_WARNING(u"createVideo: No current book collection");
        return false;
    }
    const auto book = collection->findBookFromReference(*reference);
    // A number from 1 to 100000 is taken as it is; 0, a negative or a larger one gives way to the
    // reference's own chapter.
    const int chapter = chapterNumber > 0 && chapterNumber <= 100000 ? chapterNumber : reference->getChapterNumber();
    // The chapter the page shows has its audio prepared with the timings; another has none yet.
    auto audio = book ? book->getAudio() : nullptr;
    // The book's current audio may belong to another chapter, whose timings would cut the wrong
    // sound, so its chapter number is compared first.
    if (book && (!audio || audio->getChapterNumber() != chapter)) audio = book->getAudioInfoForChapter(chapter);
    if (!audio || !audio->getLibraryAudioInfo()) {
        KAV_LOG_WARNING(u"createVideo: No audio info");
        return false;
    }
    // Set before the checks below, so that their alerts appear on this reader. Without a reader
    // the one known before stays.
    if (reader) rizezivorPageDelegate = reader;
    // No picture is refused at once, before any download for it.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        reportFailure(MediaShareTypes::singleImageVideo, u"The picture of the video could not be made.");
        return false;
    }
    SelectionMedia selection;
    selection.collection = collection;
    selection.reference = *reference;
    selection.audio = audio;
    selection.action = MediaShareTypes::singleImageVideo;
    selection.picture = picture;
    selection.completion = completion;
    const std::weak_ptr<AudioVideoFileManagerDelegate> page = weakMediaDelegate(delegate);
    // A busy maker skips the download and goes to makeEditorVideo, whose claim refuses with the
    // alert.
    if (!mBusy && !chapterAudioFile(*audio) && downloadFirst(selection, page)) return true;
    return makeEditorVideo(selection, page);
}

// The part of createVideo that follows the download, also run from downloadThenShare. It expects
// the audio to be on the device and starts no download itself.
bool AudioVideoFileManager::makeEditorVideo(const SelectionMedia& selection,
                                            const std::weak_ptr<AudioVideoFileManagerDelegate>& page) {
    if (!claim(MediaShareTypes::singleImageVideo)) return false;
    const std::uint64_t generation = mGeneration;
    // The clip type has no effect here, as requestFor names every video mp4.
    auto request = requestFor(selection.collection, selection.reference, selection.audio.get(),
                              MediaShareTypes::singleImageVideo, u"m4a");
    if (!request) {
        release(generation);
        return false;
    }
    auto video = videoRequestFor(selection.collection, selection.reference, *selection.audio, std::move(*request),
                                 MediaShareTypes::singleImageVideo);
    if (!video) {
        release(generation);
        return false;
    }
    // Uses the editor's own picture, where shareSelection fills in `still` from the verse text.
    video->picture = selection.picture;
    AnalyticsSupport::sharedInstance().trackShareContent_contentType_reference(AnalyticsEvent::ShareType::imageVideo,
                                                                               &selection.reference);
    shareVideo(std::move(*video), generation, selection.reference, page, selection.completion);
    return true;
}

}  // namespace app
