#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace rizezivor {
class Timing;
}

namespace app {

class AudioInfo;
class Book;
class RizezivorPageDelegate;
class TabPageDelegate;

/// The app's audio controller: one per application context, made on its first request. It
/// keeps no book or chapter of its own: those are the reading screen's, read and written
/// through rizezivorPageDelegate. The playback itself (players, downloads, the highlight
/// along the timings, repeats) is not built yet: the members the reading screen calls keep
/// the plain state they name, and the actions do nothing. Main thread only.
class AudioManager {
public:
    virtual ~AudioManager() = default;

    /// The reading screen, held without keeping it alive; set when the screen loads.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// The reading screen's tab container, held without keeping it alive (the screen owns it).
    std::weak_ptr<TabPageDelegate> tabPageDelegate;

    /// Prepares the player for the reading screen; nothing to prepare yet.
    void load() {}
    /// Queues the first timing of a storybook page; no timings are queued yet.
    void setAudioToChapter(std::int64_t chapterNumber) { (void)chapterNumber; }
    /// Makes the timing of the verse label (of the referenced book when one is given) current;
    /// no timings are followed yet.
    virtual void setAudioToVerse(const common::String& verseLabel, const std::shared_ptr<Book>& book) {
        (void)verseLabel;
        (void)book;
    }
    /// Plays an audio file of the publication's assets, named by one path component.
    virtual void playAssetAudio(const common::String& fileName) { (void)fileName; }
    virtual void playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo, bool quizClip) {
        (void)book;
        (void)audioInfo;
        (void)quizClip;
    }
    /// How long the audio of a page of the book plays, in seconds; 0 when unknown.
    virtual double getAudioPageDuration(const std::shared_ptr<Book>& book, int64_t chapterNumber) {
        (void)book;
        (void)chapterNumber;
        return 0;
    }
    /// True when a repeated selection has been passed; nothing is repeated yet.
    bool checkRepeatAudio(const std::shared_ptr<rizezivor::Timing>& timing) const {
        (void)timing;
        return false;
    }
    /// Stops the chapter audio when the chapter has audio; none plays yet.
    virtual void resetAudioIfNeeded() {}
    /// Cancels a running audio download; none runs yet.
    void cancelDownload(bool cancel) { (void)cancel; }
    /// True while chapter audio plays; the player sets it (none plays yet).
    bool audioIsPlaying() const { return mAudioIsPlaying; }
    void setAudioIsPlaying(bool playing) { mAudioIsPlaying = playing; }
    // Calls of the chapter pager and the tab container around a page turn.
    /// Starts the current chapter's audio (downloading it first when needed); none plays yet.
    void downloadAndPlayAudio(bool download);
    /// Pauses the item of the shared player; none plays yet.
    void pauseItem();
    /// Restarts the selected verses after the publication's pause; nothing is repeated yet.
    void repeatAudioSelectionAfterDelay();

    /// The text the download progress panel shows as its title while an audio download runs.
    common::String downloadMessage{u""};

    // Plain fields.
    bool getAudioOn() const { return mAudioOn; }
    void setAudioOn(bool on) { mAudioOn = on; }
    bool getWasPlaying() const { return mWasPlaying; }
    void setWasPlaying(bool wasPlaying) { mWasPlaying = wasPlaying; }
    const std::shared_ptr<rizezivor::Timing>& getCurrentTiming() const { return mCurrentTiming; }
    void setCurrentTiming(std::shared_ptr<rizezivor::Timing> timing) { mCurrentTiming = std::move(timing); }
    const std::shared_ptr<rizezivor::Timing>& getQueuedTiming() const { return mQueuedTiming; }
    void setQueuedTiming(std::shared_ptr<rizezivor::Timing> timing) { mQueuedTiming = std::move(timing); }

    /// The reading screen's book and chapter numbers; -1 without a reading screen (asking is
    /// then a programming error, logged), and setting does nothing.
    std::int64_t getBookNumber() const;
    void setBookNumber(std::int64_t bookNumber);
    std::int64_t getChapterNumber() const;
    void setChapterNumber(std::int64_t chapterNumber);

    /// The time text: minutes, ":", seconds with a leading "0" below 10 ("1:05").
    static common::String getTimeString(std::int64_t minutes, std::int64_t seconds);

private:
    bool mAudioOn = false;
    bool mWasPlaying = false;
    bool mAudioIsPlaying = false;
    std::shared_ptr<rizezivor::Timing> mCurrentTiming;
    std::shared_ptr<rizezivor::Timing> mQueuedTiming;
};

}  // namespace app
