// The audio controller's state and the loading of a chapter's audio: the player it uses, the
// choice between a file and a stream, the wait for a stream's address, the position bar's
// texts, and the play and cancel buttons.

#include "audio/AudioManager.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "context/DownloadErrorText.h"
#include "DB/DBManager.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "analytics/AnalyticsSupport.h"
#include "books/AudioInfo.h"
#include "audio/TrackingPlayer.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <thread>

namespace app {

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() {
    *mAlive = false;
    cancelDelayedPlays();
    if (mSubscription) DownloadManager::sharedInstance().downloadPublisher().unsubscribe(mSubscription);
}

std::shared_ptr<Vedodurod> AudioManager::context() { return Vedodurod::sharedInstance(); }

Player& AudioManager::player() {
    if (!mPlayer) {
        mPlayer = Player::sharedInstance();
        mPlayer->delegate = weak_from_this();
    }
    return *mPlayer;
}

void AudioManager::setPlayer(std::shared_ptr<Player> replacement) {
    mPlayer = std::move(replacement);
    if (mPlayer) mPlayer->delegate = weak_from_this();
}

DBManagerDelegate* AudioManager::localDbManager() const {
    if (mTestDbManager) return mTestDbManager.get();
    return &DBManager::sharedInstance();
}

void AudioManager::load() {
    auto ctx = context();
    mSwipeBetweenBooks = ctx && ctx->getLibrary() && ctx->configHasFeature(rizezivor::RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS);
    mLoaded = true;
    if (ctx && ctx->getAnalyticsManager().isAnalyticsEnabled()) {
        auto tracking = std::make_shared<TrackingPlayer>();
        tracking->setTracker(std::make_shared<AudioPlayTracker>(ctx->getAnalyticsManager()));
        Player::setSharedInstance(tracking);
        setPlayer(tracking);
        return;
    }
    // Becoming the delegate waits for the player, which is made with the first chapter that has
    // audio: a publication without audio never starts the audio stack.
    if (mPlayer) mPlayer->delegate = weak_from_this();
}

bool AudioManager::audioIsPlaying() {
    const auto playing = mPlayer ? mPlayer : Player::existingInstance();
    return playing && playing->isPlaying;
}

std::shared_ptr<Book> AudioManager::book() const {
    auto ctx = context();
    auto container = tabs();
    if (!ctx || !container || !ctx->getLibrary()) return nullptr;
    const auto tab = container->getSelectedTabNumber();
    return ctx->getBookManager().getBook_index_tab(0, static_cast<int>(tab));
}

std::int64_t AudioManager::getBookNumber() const {
    if (auto reader = screen()) return reader->getBookNumber();
    KAV_LOG_WARNING("AudioManager: no reading screen to ask for the book number");
    return -1;
}

void AudioManager::setBookNumber(std::int64_t bookNumber) {
    if (auto reader = screen()) reader->setBookNumber(bookNumber);
}

int AudioManager::getChapterNumber() const {
    if (auto reader = screen()) return reader->getChapterNumber();
    KAV_LOG_WARNING("AudioManager: no reading screen to ask for the chapter number");
    return -1;
}

void AudioManager::setChapterNumber(int chapterNumber) {
    if (auto reader = screen()) reader->setChapterNumber(chapterNumber);
}

common::String AudioManager::getTimeString(std::int64_t minutes, std::int64_t seconds) {
    common::String text = common::String::number(minutes);
    text += u":";
    if (seconds < 10) text += u"0";
    text.appendNumber(seconds);
    return text;
}

Player::Duration AudioManager::getDuration() { return player().getDuration(); }

std::optional<AudioInfo::FilesLength> AudioManager::recordingsLength() {
    const auto current = book();
    const auto audio = current ? current->getAudio() : nullptr;
    if (!audio || !audio->hasMultipleAudioFiles()) return std::nullopt;
    return audio->getLengthOfAudioFiles(
        [this](const common::AudioFileInfo& file) { return packagedRecordingLength(file); });
}

std::int64_t AudioManager::chapterLengthMs(const std::optional<AudioInfo::FilesLength>& recordings) {
    if (recordings) return recordings->total;
    const auto current = book();
    const auto audio = current ? current->getAudio() : nullptr;
    if (!audio) return rizezivor::AudioInfo::DEFAULT_DURATION_MS;
    // The item's own length counts only while the item is this audio's: a clip, or an earlier
    // chapter kept when a stream's address did not come, is not the chapter's.
    const auto& item = mPlayer ? mPlayer->audioDataSource : nullptr;
    if (item && item->getAudioInfo() == audio) {
        if (const std::int64_t known = mPlayer->getMSDuration(); known > 0) return known;
    }
    return audio->getKnownLength().value_or(rizezivor::AudioInfo::DEFAULT_DURATION_MS);
}

common::String AudioManager::timeTextOf(std::int64_t milliseconds) {
    const std::int64_t seconds = milliseconds / 1000;
    return getTimeString(seconds / 60, seconds % 60);
}

double AudioManager::getAudioPageDuration(const std::shared_ptr<Book>& forBook, int chapterNumber) {
    if (!forBook) return 5;
    const auto audio = forBook->getAudio();
    if (!audio) return 5;
    if (forBook->isSingleAudioFileStoryBook()) {
        if (!audio->hasTimings()) return 5;
        const std::int64_t duration = audio->getTimings()->getDurationForStoryBookPage(chapterNumber);
        return duration > 0 ? static_cast<double>(duration) / 1000.0 : 5;
    }
    return audio->getAudioFileDuration();
}

void AudioManager::setAudioToVerse(const common::String& verseNumber, const std::shared_ptr<Book>& bookReferenced) {
    const auto current = bookReferenced ? bookReferenced : book();
    if (!current || !current->hasTimings()) return;
    if (auto timing = current->getTimingFromLabel(verseNumber)) {
        mCurrentTiming = timing;
        mQueuedTiming = timing;
    }
}

void AudioManager::setAudioToChapter(int chapterNumber) {
    const auto current = book();
    if (!current || !current->getAudio()) return;
    const auto audio = current->getAudio();
    if (!audio->hasTimings() || !current->isStorybook()) return;
    const auto chapter = current->getChapter(chapterNumber);
    if (chapter) mQueuedTiming = audio->getTimings()->getFirstTimingForPageNumber(chapter->getChapterNumber());
}

void AudioManager::prepareAudio(bool deleteTempFiles) {
    // A background stream's address asked for an earlier chapter is not installed any more.
    ++mStreamRequest;
    if (deleteTempFiles) {
        // A new chapter: the retry and the selection replay of the earlier one are off.
        cancelDelayedPlays();
        AudioDownloadItem::deleteTempFiles_audioType(AudioType::background);
        AudioDownloadItem::deleteTempFiles_audioType(AudioType::chapter);
    }
    mAudioFileFound = true;
    const auto current = book();
    auto reader = screen();
    if (!current || !reader) return;
    reader->setCurrentChapterHasAudio(current->hasAudio());
    if (!reader->getCurrentChapterHasAudio()) {
        mWasPlaying = false;
        return;
    }
    const auto audio = current->getAudio();
    if (!audio) return;
    AnalyticsSupport::sharedInstance().trackAudioEvents_audioInfo_book_chapterNumber(*audio, *current, getChapterNumber());
    const Book::BackgroundAudio background = current->getBackgroundAudio();
    mAudioFileFound = prepareAudioDataSource(audio);
    mLastAudioFileFound = mAudioFileFound;
    // The bar stands at the chapter's start, with the length of the item just installed.
    showPosition(0);
    if (background.audio) prepareBackgroundAudio(background.audio, background.continuePlaying);
}

bool AudioManager::prepareAudioDataSource(const std::shared_ptr<AudioInfo>& audioInfo) {
    // A stream address still asked for belongs to the chapter prepared before.
    ++mChapterStreamRequest;
    auto ctx = context();
    const auto current = book();
    if (!ctx || !ctx->getLibrary() || !audioInfo || !current) return false;
    auto& books = ctx->getBookManager();
    const auto collection = books.getCurrentBookCollection();
    const auto reference = books.getCurrentReference();
    if (!reference) return false;
    const common::String artist = collection ? collection->getName() : common::String(u"");
    std::optional<common::String> title;
    if (collection) {
        const common::String shown = ctx->getLibrary()->getReferenceDisplayString(
            collection->getLibBookCollection().get(), *reference);
        if (!shown.isNull()) title = shown;
    }
    const auto source = ctx->getAudioSource(audioInfo->getAudioFileInfo().get());
    auto item = std::make_shared<AudioDownloadItem>(current, getChapterNumber(), audioInfo, source);
    if (item->isAudioStreamingSelected_ignoreExt(false)) {
        prepareStreamAudioDataSource(item, artist, title);
        return true;
    }
    return player().prepareAudioDataSource(item, artist, title, true);
}

bool AudioManager::prepareStreamAudioDataSource(const std::shared_ptr<AudioDownloadItem>& item,
                                                const common::String& artist,
                                                const std::optional<common::String>& title) {
    // The address is asked for on a worker and its answer posted back, so the window goes on
    // meanwhile; the earlier chapter's item is taken off so that it does not play in its place.
    // The first of the answer and the deadline counts, and either is dropped once another
    // chapter's audio was prepared.
    const std::uint64_t request = ++mChapterStreamRequest;
    player().awaitStream(item);
    std::weak_ptr<bool> alive = mAlive;
    auto settle = [this, alive, request, item, artist, title](const common::String& address, const common::String& error) {
        auto live = alive.lock();
        if (!live || !*live || request != mChapterStreamRequest) return;
        ++mChapterStreamRequest;
        if (address.isNull() || address.isEmpty()) {
            // Nothing came to play: a press of play meanwhile is given back, and the next press
            // asks again.
            mAudioFileFound = false;
            if (player().isPlaying) {
                player().pauseItem();
                if (auto reader = screen()) reader->updateAudioToolBar(true);
            }
            showDownloadError(error);
            return;
        }
        player().prepareStreamAudioDataSource(address, item, artist, title, true);
        // A press of play that came meanwhile plays the stream now that it is there.
        if (player().isPlaying) player().playItem();
    };
    platform::mainQueue().postDelayed(streamAddressTimeout,
                                      [settle] { settle(common::String::null(), u"Timed out getting audio URL"); });
    std::thread([item, settle] {
        DownloadManager::sharedInstance().fetchDownloadURL_audioDownloadItem_completion(
            item, [settle](const common::String& address, const common::String& error) {
                platform::mainQueue().post([settle, address, error] { settle(address, error); });
            });
    }).detach();
    return true;
}

void AudioManager::showDownloadError(const common::String& message) {
    auto ctx = context();
    auto reader = screen();
    if (!reader) return;
    const common::String text =
        ctx && ctx->getLibrary() ? ctx->getDownloadErrorString(downloadErrorMessageAfterHeading(message)) : message;
    reader->displayErrorAlert(text, u"");
}

void AudioManager::playPressed() {
    mQuizCompletion = nullptr;
    // A press of play ends the reader's pause: the delayed plays may run again.
    pausePressed = false;
    if (!mAudioFileFound) prepareAudio(true);
    downloadAndPlayAudio(true);
}

void AudioManager::speedSelected() {
    if (audioIsPlaying()) player().playItem();
}

void AudioManager::cancelDownload(bool restore) {
    if (restore) mAudioFileFound = mLastAudioFileFound;
    if (auto reader = screen()) reader->enableAudioPlayerButtons();
}

bool AudioManager::playAudioForNextChapter() {
    auto reader = screen();
    if (advanceToNextChapter(false) && reader && reader->getCurrentChapterHasAudio()) {
        downloadAndPlayAudio(true);
        return true;
    }
    return false;
}

platform::MainQueue::TaskId AudioManager::postDelayedOnMain(std::chrono::milliseconds delay, std::function<void()> task) {
    std::weak_ptr<bool> alive = mAlive;
    auto id = std::make_shared<platform::MainQueue::TaskId>(0);
    *id = platform::mainQueue().postDelayed(delay, [this, alive, id, task = std::move(task)] {
        auto live = alive.lock();
        if (!live || !*live) return;
        std::erase(mDelayedPlays, *id);
        task();
    });
    mDelayedPlays.push_back(*id);
    return *id;
}

void AudioManager::cancelDelayedPlays() {
    for (auto id : mDelayedPlays) platform::mainQueue().cancel(id);
    mDelayedPlays.clear();
}

}  // namespace app
