#pragma once

#include "audio/Player.h"
#include "audio/PlayerDelegate.h"
#include "books/AudioInfo.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/AudioRepeatMode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class AudioFileInfo;
class AudioSource;
}  // namespace common
namespace rizezivor {
class DownloadPageItem;
class Reference;
class SelectedTextItems;
class Timing;
}  // namespace rizezivor

namespace app {

class AudioInfo;
class AudioDownloadItem;
class Book;
class BookCollection;
class DBManagerDelegate;
class DownloadManager;
class RizezivorPageDelegate;
class TabPageDelegate;
class Vedodurod;
struct DownloadEvent;

/// The app's audio controller: one per application context, made on its first request. It
/// stands between the reading screen (rizezivorPageDelegate), its tab container
/// (tabPageDelegate) and the shared player, whose delegate it is: it prepares the current
/// chapter's audio (packaged, downloaded or streamed), moves the highlight along the timings,
/// seeks, plays clips, repeats a page or a selection, advances to the next chapter or book,
/// downloads missing audio and records the downloads, and names the audio files.
///
/// It keeps no book or chapter of its own: those are the reading screen's, read and written
/// through rizezivorPageDelegate. Construction starts nothing; the player is made when audio
/// is first prepared. Main thread only.
class AudioManager : public PlayerDelegate, public std::enable_shared_from_this<AudioManager> {
public:
    using Timing = rizezivor::Timing;
    using TimingPtr = std::shared_ptr<Timing>;
    using DownloadCompletion = std::function<void(bool success, const common::String& message,
                                                  const common::String& eTag, const common::String& lastModified)>;

    AudioManager();
    ~AudioManager() override;

    // ---- Visible fields -------------------------------------------------------------------------
    /// The text the download progress panel shows while a single download runs.
    common::String downloadMessage{u""};
    /// The reader (pause button) or the sleep timer paused playback.
    bool pausePressed = false;
    /// The reading screen, held without keeping it alive; set when the screen loads.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// The reading screen's tab container, held without keeping it alive (the screen owns it).
    std::weak_ptr<TabPageDelegate> tabPageDelegate;
    /// The player in use: the shared player, made and given this controller as its delegate on
    /// first use.
    Player& player();
    /// Replaces the player (tests).
    void setPlayer(std::shared_ptr<Player> replacement);
    /// The local database: the test's when one is set, else the app's.
    DBManagerDelegate* localDbManager() const;
    void setTestDbManager(std::shared_ptr<DBManagerDelegate> manager) { mTestDbManager = std::move(manager); }

    // ---- State and chapter audio loading --------------------------------------------------------
    /// Reads "book-swipe-between-books", puts in the tracking player when analytics is on, and
    /// becomes the player's delegate once the player is made.
    void load();
    bool audioIsPlaying();
    /// How long the audio of a story-book page or a chapter plays, in seconds; 5 when unknown.
    virtual double getAudioPageDuration(const std::shared_ptr<Book>& book, int chapterNumber);
    /// Makes the timing of the verse label the current and the queued timing.
    virtual void setAudioToVerse(const common::String& verseNumber, const std::shared_ptr<Book>& bookReferenced);
    /// In a story book with timings, queues the first timing of the page.
    void setAudioToChapter(int chapterNumber);
    /// Prepares the current chapter's audio for the player.
    void prepareAudio(bool deleteTempFiles = true);
    /// Makes the download item of the chapter's audio and prepares it as a file or a stream.
    bool prepareAudioDataSource(const std::shared_ptr<AudioInfo>& audioInfo);
    /// Asks for the stream's address off the main thread and hands it to the player when it
    /// comes (5 s at most), or shows why not; answers at once.
    bool prepareStreamAudioDataSource(const std::shared_ptr<AudioDownloadItem>& item, const common::String& artist,
                                      const std::optional<common::String>& title);
    /// The audio toolbar's play button.
    void playPressed();
    /// A new speed was chosen: applied at once while playing.
    void speedSelected();
    /// Gives the audio buttons back; with restore, the found flag of the last preparation too.
    void cancelDownload(bool restore);
    /// Moves to the next chapter and starts its audio.
    bool playAudioForNextChapter();

    // ---- Seeking, clips and reset ---------------------------------------------------------------
    void seekToStart();
    void seekToTime(std::int64_t timeInSeconds);
    /// Seeks to the timing's start, playing when the audio was playing (wasPlaying); without a
    /// timing, goes on from where it is.
    void seekTo(const TimingPtr& timing);
    /// Like seekTo, but the audio stays paused at the timing.
    void seekToDelay(const TimingPtr& timing);
    void seekToTextSelection(const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems);
    virtual void playAssetAudio(const common::String& filename);
    void playAudioClip(const common::String& filename, const std::shared_ptr<Book>& book);
    virtual void playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo, bool quizClip = false);
    void playAudioClip(const std::shared_ptr<Book>& book, const std::shared_ptr<AudioInfo>& audioInfo,
                       bool quizClip = false);
    void playAudioClip(const std::shared_ptr<AudioDownloadItem>& downloadItem, bool quizClip = false);
    void playQuizAudioClip(const common::String& filename, const std::shared_ptr<Book>& book,
                           std::function<void()> completion);
    void pauseItem();
    virtual void resetAudioIfNeeded();
    void resetAudio();

    // ---- Highlight and play from a selection ----------------------------------------------------
    void audioTimeUpdate(std::int64_t positionMs) override;
    void moveToTiming(const TimingPtr& timing);
    void seekToPostProcessing(bool finished) override;
    void seekToDelayPostProcessing(bool finished);
    void movePlayerPositionInChapter(std::int64_t direction);
    void playAudioFromSelectedText();
    /// The minutes, ":" and the seconds in two digits ("1:05").
    static common::String getTimeString(std::int64_t minutes, std::int64_t seconds);
    Player::Duration getDuration();

    // ---- Repeat, completion and advance ---------------------------------------------------------
    void audioCompletedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem) override;
    void audioFailedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem,
                            const common::String& reason) override;
    void audioInterrupted() override;
    /// A play or pause of the desktop's: as the reading screen's own buttons, for the highlight,
    /// the audio bar and the background track.
    void remotePlaybackChanged(bool playing) override;
    void previousTrack() override;
    void nextTrack() override;
    rizezivor::AudioRepeatMode getAudioRepeatMode() const;
    /// True when the audio has passed the end of the repeated selection.
    bool checkRepeatAudio(const TimingPtr& timing);
    void repeatAudioSelectionAfterDelay();
    bool advanceToNextChapter(bool force);
    bool advanceToNextBook();
    bool goToPreviousChapter();
    bool goToPreviousBook();

    // ---- Background audio -----------------------------------------------------------------------
    void prepareBackgroundAudio(const std::shared_ptr<AudioInfo>& audioInfo, bool continuePlaying);
    void backgroundPlayerPause();

    // ---- Downloads ------------------------------------------------------------------------------
    void downloadAndPlayAudio(bool play);
    bool downloadingBackgroundAudio(bool play);
    bool downloadingAudioFile(bool play);
    void downloadAudio(bool play, const std::shared_ptr<AudioDownloadItem>& audioDownloadItem);
    void downloadBackgroundAudio(bool play, const std::shared_ptr<AudioDownloadItem>& audioDownloadItem);
    void downloadAudioClip(const std::shared_ptr<AudioDownloadItem>& audioDownloadItem);
    /// Starts one download and follows it; false only when there is no network.
    bool downloadFile(const std::shared_ptr<AudioDownloadItem>& downloadItem, const common::String& message,
                      DownloadCompletion completionHandler);
    void setSingleDownloadReturns(const std::shared_ptr<AudioDownloadItem>& downloadItem,
                                  DownloadCompletion completionHandler);

    // ---- Download records -----------------------------------------------------------------------
    void processDownloadedFile(const std::shared_ptr<AudioDownloadItem>& item, bool success,
                               const common::String& fullFilename);
    std::shared_ptr<AudioDownloadItem> findAudioDownloadItemForPageItem(const rizezivor::DownloadPageItem& pageItem);
    void loadAllAudioDownloadsFromDatabase();

    // ---- File locations and shared media names (static) -----------------------------------------
    /// The stored file's place in the "Audio" folder; none without the folder, or for a name
    /// that is not a single file name.
    static Player::FileUrl getAudioFilenameFromLocalStorage(const common::String& filename);
    static Player::FileUrl getAudioFilenameFromLocalStorage(const AudioDownloadItem& item);
    static Player::FileUrl getStaticAudioFileUrl(const AudioDownloadItem& audioDataSource, bool mustExist = true);
    static Player::FileUrl getStaticAudioUrl(const common::String& filename, const common::String& clearName,
                                             const common::String& nameExtension, bool mustExist);
    static bool loadFileLocation(common::AudioFileInfo& audioFileInfo, const rizezivor::Reference& reference,
                                 DBManagerDelegate* database);
    static bool deleteDownloadedFile(common::AudioFileInfo& audioFileInfo, const rizezivor::Reference& reference,
                                     DBManagerDelegate* database);
    /// A free file name for a media file made for sharing, reserved by creating it empty.
    static std::optional<common::String> getOutputMediaFilename(const std::shared_ptr<BookCollection>& bc,
                                                                const rizezivor::Reference& reference,
                                                                const common::String& ext);

    // ---- Accessors of private fields ------------------------------------------------------------
    bool getAudioOn() const { return mAudioOn; }
    void setAudioOn(bool on) { mAudioOn = on; }
    bool getWasPlaying() const { return mWasPlaying; }
    void setWasPlaying(bool wasPlaying) { mWasPlaying = wasPlaying; }
    void setQuizCompletion(std::function<void()> completion) { mQuizCompletion = std::move(completion); }
    bool getDownloadInProgress() const { return mDownloadInProgress; }
    void setDownloadInProgress(bool value) { mDownloadInProgress = value; }
    void setPlayingAudioClip(bool value) { mPlayingAudioClip = value; }
    bool getPlayingAudioClip() const { return mPlayingAudioClip; }
    const TimingPtr& getCurrentTiming() const { return mCurrentTiming; }
    void setCurrentTiming(TimingPtr timing) { mCurrentTiming = std::move(timing); }
    const TimingPtr& getQueuedTiming() const { return mQueuedTiming; }
    void setQueuedTiming(TimingPtr timing) { mQueuedTiming = std::move(timing); }
    const TimingPtr& getNextTiming() const { return mNextTiming; }
    bool getAudioFileFound() const { return mAudioFileFound; }
    bool getBackgroundAudioFound() const { return mBackgroundAudioFound; }
    bool getCurrentChapterHasBackground() const { return mCurrentChapterHasBackground; }
    bool getAudioMoving() const { return mAudioMoving; }
    bool getRepeatingAudioFirstTime() const { return mRepeatingAudioFirstTime; }
    const common::String& getCurrentDownloadFilename() const { return mCurrentDownloadFilename; }
    bool getLoadedAudioDatabase() const { return mLoadedAudioDatabase; }

    /// The reading screen's book and chapter numbers; -1 without a reading screen (asking is
    /// then a programming error, logged), and setting does nothing.
    std::int64_t getBookNumber() const;
    void setBookNumber(std::int64_t bookNumber);
    int getChapterNumber() const;
    void setChapterNumber(int chapterNumber);

    /// How long the controller waits for a stream's address before it shows the failure.
    inline static std::chrono::milliseconds streamAddressTimeout{5000};
    /// How long the retry after another chapter's item ended waits.
    static constexpr std::chrono::milliseconds RetryDelay{500};

private:
    std::shared_ptr<Book> book() const;
    std::shared_ptr<RizezivorPageDelegate> screen() const { return rizezivorPageDelegate.lock(); }
    std::shared_ptr<TabPageDelegate> tabs() const { return tabPageDelegate.lock(); }
    static std::shared_ptr<Vedodurod> context();
    /// Shows the download error text followed by the message, with an empty title.
    void showDownloadError(const common::String& message);
    /// For chapter audio of several recordings (an illustrated page narrated a recording a
    /// sentence), what the position bar counts in: the recordings' length together and the part
    /// before the one now current. None for other audio, or when a recording's length cannot be
    /// found: the bar then counts in the item playing.
    std::optional<AudioInfo::FilesLength> recordingsLength();
    /// A recording's own length, read from its file where the publication packages it; none for
    /// a recording from elsewhere.
    std::optional<std::int64_t> packagedRecordingLength(const common::AudioFileInfo& file);
    /// The time text of whole seconds of the milliseconds.
    static common::String timeTextOf(std::int64_t milliseconds);
    /// How long the current chapter's audio lasts, in milliseconds: its recordings' length
    /// together; else the length of its item once the player knows it (a file's at once, a
    /// stream's once it has started); else the length its definition or its timings give; else
    /// 5 seconds.
    std::int64_t chapterLengthMs(const std::optional<AudioInfo::FilesLength>& recordings);
    /// The position bar at the position of the chapter's audio (milliseconds into the item
    /// playing): the time played, the length and the slider.
    void showPosition(std::int64_t positionMs);
    /// What follows a seek: the audio goes on as it was (playing or paused), or pauses there
    /// (the delayed seek of a selection).
    enum class AfterSeek { AsItWas, Pause };
    /// Seeks the player to the position, then runs the post-processing `after` names.
    void seekPlayer(std::int64_t milliseconds, AfterSeek after);
    /// After a seek: the position bar at the new place and the sought timing highlighted.
    void showSoughtPlace();
    /// The timing a seek to the position goes to: the one under it, else (in a gap, before the
    /// first) the next one to play; none past the last.
    TimingPtr timingAtOrAfter(std::int64_t positionMs);
    /// Asks the player to report again at the start of the timing after the one playing.
    void askForNextBoundary(const TimingPtr& playing, std::int64_t positionMs);
    /// Playback has just started or moved: the next timing's start is asked for at once, not at
    /// the first 0.2 s report.
    void followFromHere();
    /// Cancels the delayed plays (the retry, the selection replay) that a pause, a reset or a
    /// change of chapter must stop.
    void cancelDelayedPlays();
    platform::MainQueue::TaskId postDelayedOnMain(std::chrono::milliseconds delay, std::function<void()> task);
    /// The one download followed: its events arrive through this.
    void onDownloadEvent(const DownloadEvent& event);

    std::shared_ptr<Player> mPlayer;
    bool mLoaded = false;
    std::shared_ptr<DBManagerDelegate> mTestDbManager;
    std::uint64_t mSubscription = 0;
    common::String mCurrentDownloadFilename{u""};
    DownloadCompletion mMediaDownloadHandler;
    bool mAudioFileFound = true;
    bool mAudioMoving = false;
    bool mBackgroundAudioFound = true;
    std::shared_ptr<AudioInfo> mBackgroundAudioInfo;
    bool mCurrentChapterHasBackground = false;
    bool mLastAudioFileFound = true;
    bool mPlayingAudioClip = false;
    bool mAudioOn = false;
    bool mDownloadInProgress = false;
    TimingPtr mNextTiming;
    /// Where the last seek went, in milliseconds: a report there or later has left the place the
    /// audio stood before it, and ends the hold of the highlight (mAudioMoving).
    std::int64_t mSoughtPositionMs = 0;
    std::function<void()> mQuizCompletion;
    bool mRepeatingAudioFirstTime = false;
    bool mSwipeBetweenBooks = false;
    bool mLoadedAudioDatabase = false;
    bool mWasPlaying = false;
    TimingPtr mCurrentTiming;
    TimingPtr mQueuedTiming;
    /// The delayed plays still to come (the retry and the selection replay).
    std::vector<platform::MainQueue::TaskId> mDelayedPlays;
    /// The stream address being waited for: a later answer belongs to an earlier request.
    std::uint64_t mStreamRequest = 0;
    /// The same for the chapter's own stream.
    std::uint64_t mChapterStreamRequest = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
