#pragma once

#include "contents/VerseOfDayInfo.h"
#include "common/text/String.h"
#include "imprint/config/IMRTextViewDelegate.h"
#include "interfaces/Utils.h"
#include "imprint/config/SharingDelegate.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rizezivor {
class Contents;
class ContentsDisplayWriter;
class ContentsScreen;
}  // namespace rizezivor

namespace app {

class ContentsCallback;
class AudioVideoFileManagerDelegate;
class Vedodurod;

/// The model behind the contents tab: which contents screen is shown, the stack of screens the
/// reader came through, the pages of the screens (written by the library's contents page writer)
/// and the verse-of-the-day picture that a screen's card shows. One shared instance per loaded
/// publication, made on first use and replaced by a reset. Main thread only.
///
/// Every operation that returns a page returns the whole HTML of one contents screen, or ""
/// when it has nothing to show: the caller then keeps the page shown. A screen id that names no
/// screen changes nothing and gives "".
///
/// It is also the text-over-image editor's host while the verse of the day is edited.
class Contents : public imprint::IMRTextViewDelegate, public imprint::SharingDelegate, public std::enable_shared_from_this<Contents> {
public:
    static std::shared_ptr<Contents> sharedInstance();
    /// A new instance becomes the shared one; holders of the old one keep it.
    static void resetSharedInstance();
    /// No instance is shared until the next use makes one, for the context shared then (a
    /// publication switch: the next publication's start makes its own).
    static void discardSharedInstance();
    Contents();
    ~Contents() override;

    // Moves between screens.
    /// Empties the stack and shows the contents' first screen.
    common::String getFirstScreen();
    /// Shows the screen of that id; the screen shown so far goes on the stack.
    common::String moveToScreen(const common::String& id);
    /// Takes the last screen off the stack and shows it; "" (nothing changes) when the stack is empty.
    common::String moveBackScreen();
    /// The screen shown before the reader left the contents, looked up again; "" (nothing
    /// changes) when the stack is empty.
    common::String returnToPreviousScreen();
    /// The page of the screen shown, written again by the present writer (no new lookup, no
    /// verse-of-the-day build); "" before the first move.
    common::String getCurrentScreenHtml() const;
    /// The screen shown; none before the first move.
    std::shared_ptr<rizezivor::ContentsScreen> getCurrentScreen() const { return mContentsScreen; }
    bool hasPreviousScreens() const { return !mPreviousScreens.empty(); }

    // Screen lookup.
    /// The screen of that id (letter case ignored), none when there is none. Takes a new page
    /// writer, gives it the verse-of-the-day callback and, unless titleOnly, builds the picture
    /// again when the screen has a verse-of-the-day card. The moves' state is not changed.
    std::shared_ptr<rizezivor::ContentsScreen> getScreenFromScreenId_titleOnly(const common::String& id,
                                                                               bool titleOnly = false);
    /// The library's contents; none when no library is loaded.
    rizezivor::Contents* getContents() const;

    // Questions about the contents.
    /// True when some screen has items and the launch options allow the contents.
    bool hasContentsScreen() const;
    /// True when the launch options allow the up arrow and the contents navigate "up".
    bool contentsShowArrow() const;
    /// True when there is a contents screen and the contents say to launch on it.
    bool alwaysLaunchContents() const;
    /// The title of the screen shown, by the contents' title type, in the interface language; "" when none.
    common::String getContentsTitle() const;
    /// The audio file of the shown screen's item at that position: for the interface language,
    /// else "default", else the first non-blank; none for any missing piece.
    std::optional<common::String> getContentsAudioFilename_index(std::int64_t index) const;

    // The verse of the day.
    /// The callback that every contents page writer gets.
    const std::shared_ptr<ContentsCallback>& vodCallback() const { return mVodCallback; }
    /// With a screen that has a verse-of-the-day card (and not titleOnly): the verse of now and
    /// its picture file, and when both are there the picture is built again.
    void checkVerseOfDayOnContentsScreen(const std::shared_ptr<rizezivor::ContentsScreen>& screen, bool titleOnly);
    /// Records the result of a picture build: the card shows the picture and reference only
    /// while the last build in this process succeeded.
    void setVerseOfDayResult(bool successful, const common::String& referenceText);
    bool getVodSuccessful() const;
    /// The last verse's reference text while the last build succeeded, "" otherwise.
    common::String getVodReferenceText() const;
    /// The verse of the day last given to a build; none before one was.
    std::optional<VerseOfDayInfo> getLastVod() const { return mLastVod; }
    /// Prepares the text-over-image editor for the last verse (the caller opens it); nothing
    /// without one. The delegate, held weakly, receives the prompts of a video made from the editor.
    void setVerseOfDayForEdit_avDelegate(const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate);
    std::weak_ptr<AudioVideoFileManagerDelegate> verseOfDayMediaDelegate() const { return mVodDelegate; }

    // The editor's host.
    std::shared_ptr<platform::Screen> getTextViewController() override;
    void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) override;
    /// A single-picture video of the last verse; false (logged, the completion not called) when
    /// the verse, its reference or book, the page delegate or the asking screen is missing.
    bool createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     VideoCompletion completion) override;

private:
    common::String pageOf(const std::shared_ptr<rizezivor::ContentsScreen>& screen) const;
    std::optional<common::String> interfaceLanguageCode() const;
    void setVerseOfDay(const VerseOfDayInfo& vod, const std::filesystem::path& file);

    std::shared_ptr<Vedodurod> mRizezivor;
    std::optional<common::String> mCurrentScreenId;
    std::vector<common::String> mPreviousScreens;
    std::shared_ptr<rizezivor::ContentsDisplayWriter> mContentsDisplayWriter;
    std::shared_ptr<rizezivor::ContentsScreen> mContentsScreen;
    std::shared_ptr<ContentsCallback> mVodCallback;

    std::optional<VerseOfDayInfo> mLastVod;
    std::weak_ptr<AudioVideoFileManagerDelegate> mVodDelegate;
    mutable std::mutex mVodMutex;
    bool mVodSuccessful = false;
    common::String mVodReferenceText{u""};
};

}  // namespace app
