#pragma once

#include "contents/VerseOfDayInfo.h"
#include "common/text/String.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rizezivor {
class ContentsScreen;
}

namespace app {

class ContentsCallback;
class AudioVideoFileManagerDelegate;

/// The app's contents-screen state: the contents screen on show, which link handling needs,
/// and the ids of the screens the reader came through. One shared instance, made on first use
/// and replaced by a reset. Main thread only.
class Contents {
public:
    static std::shared_ptr<Contents> sharedInstance();
    Contents();
    ~Contents();
    /// A new instance becomes the shared one; holders of the old one keep it.
    static void resetSharedInstance();
    /// The contents screen shown at present; none when no contents screen is on show.
    std::shared_ptr<rizezivor::ContentsScreen> getCurrentScreen() const { return mCurrentScreen; }
    void setCurrentScreen(std::shared_ptr<rizezivor::ContentsScreen> screen) { mCurrentScreen = std::move(screen); }

    /// True when the loaded publication's contents have a screen with items.
    bool hasContentsScreen() const;
    /// True when there is a contents screen and the contents say to launch on it.
    bool alwaysLaunchContents() const;
    /// True when the contents show the up arrow (navigation type "up").
    bool contentsShowArrow() const;
    /// Empties the stack of screens and answers the id of the contents' first screen (the
    /// empty text when there is none).
    common::String getFirstScreen();
    /// Goes to the screen of that id: the screen shown so far goes on the stack.
    void moveToScreen(const common::String& id);
    /// Takes the last screen off the stack and makes it the one shown; its id, or the empty
    /// text (nothing changes) when the stack is empty.
    common::String moveBackScreen();
    bool hasPreviousScreens() const { return !mPreviousScreens.empty(); }
    /// The id of the screen shown before the reader left the contents; the empty text when
    /// the stack is empty.
    common::String returnToPreviousScreen() const;

    // The verse of the day. Contents pages are written on another thread, which asks the
    // callback; the result of the last picture build is kept under one lock.
    /// The callback handed to the contents page writer (made with the model).
    const std::shared_ptr<ContentsCallback>& vodCallback() const { return mVodCallback; }
    /// Records the last build of the verse-of-the-day picture (after the picture was replaced).
    void setVerseOfDayResult(bool successful, const common::String& referenceText);
    bool getVodSuccessful() const;
    /// The reference text of the last verse of the day; "" before any.
    common::String getVodReferenceText() const;

    // Contents tab: the pages of the screens, item audio and the verse of the day.
    /// The page of the current contents screen, written afresh; "" when there is none (this
    /// build has no contents page writer yet).
    common::String getCurrentScreenHtml() const;
    /// moveToScreen, then the page of that screen ("" as above).
    common::String moveToScreenHtml(const common::String& id);
    /// The audio file of the current screen's item at that position; none when there is no
    /// current screen or the item has no audio (contents items carry none in this build).
    std::optional<common::String> getContentsAudioFilename_index(int index) const;
    /// The verse of the day last shown; none before one was.
    const std::optional<VerseOfDayInfo>& getLastVod() const { return mLastVod; }
    void setLastVod(std::optional<VerseOfDayInfo> vod) { mLastVod = std::move(vod); }
    /// With a verse of the day, remembers the media delegate (weakly) for the text-over-image
    /// editor; nothing without one.
    void setVerseOfDayForEdit_avDelegate(const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);
    std::weak_ptr<AudioVideoFileManagerDelegate> verseOfDayMediaDelegate() const { return mVodDelegate; }

private:
    std::optional<VerseOfDayInfo> mLastVod;
    std::weak_ptr<AudioVideoFileManagerDelegate> mVodDelegate;
    std::shared_ptr<rizezivor::ContentsScreen> mCurrentScreen;
    common::String mCurrentScreenId{u""};
    std::vector<common::String> mPreviousScreens;
    std::shared_ptr<ContentsCallback> mVodCallback;
    mutable std::mutex mVodMutex;
    bool mVodSuccessful = false;
    common::String mVodReferenceText{u""};
};

}  // namespace app
