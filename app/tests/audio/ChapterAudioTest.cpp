// Chapter audio on the reading screen: preparing a chapter, the highlight along the timings,
// seeks, and what happens at the end of a chapter in each repeat mode.

#include "AudioFixture.h"

#include "books/AudioInfo.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/Config.h"
#include "reading/ReadingAudioControls.h"
#include "platform/tests/support/DownloadServer.h"
#include "common/tests/support/TestEnvironment.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace audiotest;
using rizezivor::AudioRepeatMode;
using ReadingScreenAudioBarAction = app::ReadingScreenAudioBar::Action;

namespace {

class ChapterAudioTest : public AudioFixture {
protected:
    void play() {
        screen->audioControls().audioPlayPressed();
        queue.runPending();
    }
    void setRepeatMode(const AudioRepeatMode& mode) {
        context->getConfig().setAudioRepeatMode(mode);
        screen->updateAudioToolBar(true);
    }
    /// Moves the reading screen to the chapter, as a chapter turn does.
    void turnTo(int chapter) {
        screen->loadChapter(chapter);
        queue.runPending();
    }
};

TEST_F(ChapterAudioTest, AChapterPlaysFromItsFileAndEachVerseIsHighlightedAtItsStart) {
    open();
    EXPECT_TRUE(screen->getCurrentChapterHasAudio());
    EXPECT_FALSE(screen->audioBar().visible) << "audio is off until the reader plays";
    ASSERT_EQ(mainPlayer().sources.size(), 1u);
    EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(1));
    EXPECT_EQ(screen->shown().posPlayedText, u"0:00");
    // The position bar shows the length once playing starts (21.5 s: 0:21).
    const auto started = queue.now();
    play();
    EXPECT_TRUE(screen->audioBar().visible);
    EXPECT_EQ(screen->shown().posAudioLengthText, u"0:21");
    EXPECT_FALSE(screen->audioBar().showsPlay);
    runFor(7s);
    // Verses 1 to 6 start at 0.2 s, 1.45 s, ... 6.45 s: each highlighted as it starts, not at the
    // next 0.2 s report.
    ASSERT_EQ(highlighted(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    for (std::size_t i = 0; i < tabs->recording->highlights.size(); ++i) {
        EXPECT_EQ((tabs->recording->highlights[i].at - started).count(), timingStart(i)) << "verse " << i + 1;
    }
    EXPECT_EQ(screen->shown().posPlayedText, u"0:07");
    // The highlight stays on a verse through the gap after it and is asked once per verse.
    EXPECT_EQ(audio().getCurrentTiming()->getLabel(), u"6");
}

TEST_F(ChapterAudioTest, ATappedVerseNumberMovesTheAudioThereAndTheHighlightWaitsForTheSeek) {
    open();
    play();
    runFor(2s);
    ASSERT_EQ(highlighted(), (std::vector<std::string>{"1", "2"}));
    screen->onVerseLinkAnnotation(u"9");
    EXPECT_EQ(mainPlayer().seeks.back(), timingStart(8));
    queue.runPending();
    // The sought verse is highlighted at once, and playing goes on from there.
    EXPECT_EQ(highlighted().back(), "9");
    EXPECT_TRUE(mainPlayer().playing());
    runFor(1300ms);
    EXPECT_EQ(highlighted(), (std::vector<std::string>{"1", "2", "9", "10"}));
    // A verse without a timing leaves the audio alone.
    const std::size_t seeks = mainPlayer().seeks.size();
    screen->onVerseLinkAnnotation(u"99");
    EXPECT_EQ(mainPlayer().seeks.size(), seeks);
}

/// The label of chapter 1's timing a seek to the position highlights: the one under it, else
/// the next one to play.
std::string soughtLabel(std::int64_t position) {
    const auto labels = timingLabels(1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (position < timingStart(i) + 1000) return labels[i];
    }
    return "";
}

TEST_F(ChapterAudioTest, AfterATenSecondSkipTheHighlightAndTheTimeShownFollowTheNewPlacePlayingOrPaused) {
    open();
    play();
    runFor(2s);
    ASSERT_EQ(highlighted(), (std::vector<std::string>{"1", "2"}));
    // Forward while playing: the verse at the new time is highlighted at once, and the highlight
    // goes on from there with the audio.
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::Forward10);
    const std::int64_t forward = mainPlayer().seeks.back();
    ASSERT_GE(forward, 11000);
    queue.runPending();
    EXPECT_EQ(highlighted().back(), soughtLabel(forward));
    EXPECT_EQ(screen->shown().posPlayedText, app::AudioManager::getTimeString(0, forward / 1000));
    runFor(2600ms);
    EXPECT_EQ(highlighted().back(), soughtLabel(forward + 2600)) << "the highlight follows the audio";
    EXPECT_NE(soughtLabel(forward + 2600), soughtLabel(forward));
    // Back while paused: the time shown and the highlight move at once, the audio stays paused,
    // and Play goes on from there.
    screen->audioControls().audioPausePressed();
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::Back10);
    const std::int64_t back = mainPlayer().seeks.back();
    queue.runPending();
    EXPECT_FALSE(mainPlayer().playing());
    EXPECT_EQ(screen->shown().posPlayedText, app::AudioManager::getTimeString(0, back / 1000));
    EXPECT_EQ(highlighted().back(), soughtLabel(back));
    // A second skip while paused counts from the place the first one reached.
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::Forward10);
    EXPECT_EQ(mainPlayer().seeks.back(), back + 10000);
    queue.runPending();
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::PlayPause);
    runFor(2600ms);
    EXPECT_EQ(highlighted().back(), soughtLabel(back + 10000 + 2600));

    // Where a seek lands: inside a verse, in the gap before one (that verse is next), in the
    // lead-in before the first.
    struct Case {
        std::int64_t second;
        std::string label;
    };
    for (const Case& c : {Case{7, "6"}, Case{5, "5"}, Case{0, "1"}}) {
        SCOPED_TRACE(c.second);
        audio().setWasPlaying(false);
        audio().seekToTime(c.second);
        queue.runPending();
        EXPECT_EQ(highlighted().back(), c.label);
        ASSERT_TRUE(audio().getCurrentTiming());
        EXPECT_EQ(audio().getCurrentTiming()->getLabel().toUtf8(), c.label);
        EXPECT_EQ(screen->shown().posPlayedText, app::AudioManager::getTimeString(0, c.second));
    }
    // 6 s is 0.2 s before verse 5 ends: played from there, the first report lies in the gap after
    // it and the next at verse 6, which the highlight still reaches.
    audio().seekToTime(6);
    queue.runPending();
    ASSERT_EQ(highlighted().back(), "5");
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::PlayPause);
    runFor(1300ms);
    EXPECT_EQ(highlighted().back(), "6");
}

TEST_F(ChapterAudioTest, EachChapterShowsItsOwnLengthAndATurnWhilePlayingPlaysTheNewChapterFromItsStart) {
    open();
    // Before any play, the length of the file installed (21.5 s), not a default of 5 s.
    EXPECT_EQ(screen->shown().posAudioLengthText, u"0:21");
    // A chapter whose file is not there shows the length its timings give (12.45 s); one whose
    // file is there, the file's own (95 s), over its timings'.
    std::filesystem::remove(assets / audioFileName(3));
    turnTo(3);
    EXPECT_FALSE(audio().getAudioFileFound());
    EXPECT_EQ(screen->shown().posAudioLengthText, u"0:12");
    writeFile(assets / audioFileName(3), "audio of chapter 3");
    mainPlayer().durations[common::String::fromUtf8(playedFile(2))] = 95000;
    turnTo(2);
    EXPECT_EQ(screen->shown().posAudioLengthText, u"1:35");

    // A turn while playing (as Right and a swipe make it) plays the new chapter from its start.
    turnTo(1);
    play();
    runFor(2s);
    ASSERT_EQ(highlighted().back(), "2");
    const std::size_t before = highlighted().size();
    ASSERT_TRUE(screen->turnPage(true));
    queue.runPending();
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(2));
    EXPECT_TRUE(audio().audioIsPlaying());
    EXPECT_EQ(screen->shown().posAudioLengthText, u"1:35");
    EXPECT_EQ(screen->shown().posPlayedText, u"0:00");
    runFor(300ms);
    ASSERT_GT(highlighted().size(), before);
    EXPECT_EQ(highlighted().back(), "1");
    // A turn pressed while that page loads waits and acts with it: the audio still plays on.
    ASSERT_TRUE(screen->turnPage(true));
    EXPECT_EQ(screen->getChapterNumber(), 2);
    runFor(app::RizezivorViewController::TurnedPageWait + 100ms);
    EXPECT_EQ(screen->getChapterNumber(), 3);
    EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(3));
    EXPECT_TRUE(mainPlayer().playing());
    // The desktop's Next while playing: the next chapter plays, its own length shown.
    turnTo(1);
    play();
    runFor(500ms);
    using Command = platform::MediaControls::Command;
    ASSERT_EQ(controls.send(Command::NextTrack), platform::MediaControls::CommandStatus::Success);
    runFor(300ms);
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_TRUE(audio().audioIsPlaying());
    EXPECT_EQ(screen->shown().posAudioLengthText, u"1:35");
    // A turn while paused stays paused.
    screen->audioControls().audioPausePressed();
    runFor(app::RizezivorViewController::TurnedPageWait);
    ASSERT_TRUE(screen->turnPage(false));
    runFor(1s);
    EXPECT_EQ(screen->getChapterNumber(), 1);
    EXPECT_FALSE(audio().audioIsPlaying());
    EXPECT_EQ(screen->shown().posAudioLengthText, u"0:21");
}

TEST_F(ChapterAudioTest, PausingStopsTheAudioAndTheHighlightAndPlayGoesOnFromThere) {
    open();
    play();
    runFor(1500ms);
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::PlayPause);
    EXPECT_FALSE(mainPlayer().playing());
    EXPECT_TRUE(screen->audioBar().showsPlay);
    EXPECT_TRUE(audio().pausePressed);
    const auto paused = mainPlayer().position();
    runFor(5s);
    EXPECT_EQ(mainPlayer().position(), paused);
    EXPECT_EQ(highlighted(), (std::vector<std::string>{"1", "2"}));
    screen->audioControls().performAudioAction(ReadingScreenAudioBarAction::PlayPause);
    runFor(1300ms);
    EXPECT_EQ(highlighted(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(audio().pausePressed);
}

TEST_F(ChapterAudioTest, AtTheEndOfAChapterEachRepeatModeDoesItsOwnThing) {
    struct Case {
        AudioRepeatMode mode;
        int chapterAfter;
        bool playingAfter;
        std::vector<std::string> firstHighlightsAfter;
    };
    const std::vector<Case> cases{
        {AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE, 3, true, {"1", "2"}},
        {AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE, 2, false, {}},
        {AudioRepeatMode::REPEAT_PAGE, 2, true, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.getText().toUtf8());
        open();
        turnTo(2);
        setRepeatMode(c.mode);
        play();
        runFor(std::chrono::milliseconds(chapterLength(2) - 100));
        const std::size_t before = highlighted().size();
        runFor(2700ms);
        EXPECT_EQ(screen->getChapterNumber(), c.chapterAfter);
        EXPECT_EQ(audio().audioIsPlaying(), c.playingAfter);
        const auto all = highlighted();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.firstHighlightsAfter);
        if (c.chapterAfter == 3) { EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(3)); }
        if (!c.playingAfter) { EXPECT_TRUE(screen->audioBar().showsPlay); }
        screen->teardown();
        screen.reset();
        app::Player::setSharedInstance(nullptr);
    }
}

TEST_F(ChapterAudioTest, ASelectionRepeatsAfterTheWaitAndStopsAtBridgedAndLetteredVerses) {
    open();
    turnTo(3);
    // The selection 2 to 3: the timing after it is the bridged verse 3-4, which counts as 3 and
    // so is still inside; 5a is past it.
    auto selection = std::make_shared<rizezivor::SelectedTextItems>();
    selection->add(u"2");
    selection->add(u"3");
    screen->setSelectedTextItemsForRepeat(selection);
    setRepeatMode(AudioRepeatMode::REPEAT_SELECTION);
    play();
    runFor(std::chrono::milliseconds(timingStart(3) + 100));
    // 5a ended the pass: paused back at verse 2, highlighted there, played again after 2 s.
    EXPECT_EQ(highlighted(), (std::vector<std::string>{"1", "2", "3-4", "2"}));
    EXPECT_FALSE(audio().audioIsPlaying());
    EXPECT_EQ(mainPlayer().seeks.back(), timingStart(1));
    runFor(1800ms);
    EXPECT_FALSE(audio().audioIsPlaying());
    runFor(200ms);
    EXPECT_TRUE(audio().audioIsPlaying());
    runFor(2500ms);
    EXPECT_EQ(highlighted(), (std::vector<std::string>{"1", "2", "3-4", "2", "3-4", "2"}));
    // Pausing during the wait cancels the replay.
    ASSERT_FALSE(audio().audioIsPlaying());
    screen->audioControls().audioPausePressed();
    runFor(5s);
    EXPECT_FALSE(audio().audioIsPlaying());
}

TEST_F(ChapterAudioTest, AFileThatCannotBePlayedIsShownAndDoesNotWalkOnThroughTheBook) {
    open();
    play();
    runFor(1s);
    mainPlayer().fail(u"Could not determine type of stream.");
    queue.runPending();
    runFor(3s);
    EXPECT_EQ(screen->getChapterNumber(), 1);
    EXPECT_FALSE(audio().audioIsPlaying());
    EXPECT_TRUE(screen->audioBar().showsPlay);
    // An alert without a title of its own shows the failure as its title.
    EXPECT_NE((screen->shown().alertTitle.toUtf8() + screen->shown().alertMessage.toUtf8()).find("Could not determine type of stream."),
              std::string::npos);
    // The next press of play prepares the chapter again.
    const std::size_t installs = mainPlayer().sources.size();
    play();
    EXPECT_GT(mainPlayer().sources.size(), installs);
}

TEST_F(ChapterAudioTest, TheRetryAfterAnotherChaptersEndIsDroppedWhenTheReaderPausesOrMovesOn) {
    open();
    play();
    runFor(500ms);
    // The end of an item of another chapter: its audio is fetched again 0.5 s later...
    audio().audioCompletedPlaying(nullptr);
    const int playsBefore = mainPlayer().plays;
    runFor(600ms);
    EXPECT_GT(mainPlayer().plays, playsBefore);
    // ...unless the reader paused meanwhile, or the reading screen moved to another chapter.
    audio().audioCompletedPlaying(nullptr);
    screen->audioControls().audioPausePressed();
    const int playsPaused = mainPlayer().plays;
    runFor(1s);
    EXPECT_EQ(mainPlayer().plays, playsPaused);
    play();
    audio().audioCompletedPlaying(nullptr);
    turnTo(2);
    runFor(1s);
    EXPECT_FALSE(mainPlayer().playing());
}

TEST_F(ChapterAudioTest, PlayingFromASelectionStartsAtItsVerseAndAnIdWithoutATimingPlaysOn) {
    open();
    auto selection = std::make_shared<rizezivor::SelectedTextItems>();
    selection->add(u"4");
    tabs->recording->selection = selection;
    audio().playAudioFromSelectedText();
    queue.runPending();
    EXPECT_TRUE(audio().getAudioOn());
    EXPECT_EQ(mainPlayer().seeks.back(), timingStart(3));
    runFor(100ms);
    EXPECT_EQ(highlighted().front(), "4");
    // A selected id that has no timing reaches no seek: the audio plays on from where it is.
    screen->audioControls().audioPausePressed();
    auto unknown = std::make_shared<rizezivor::SelectedTextItems>();
    unknown->add(u"s1");
    tabs->recording->selection = unknown;
    const std::size_t seeks = mainPlayer().seeks.size();
    audio().playAudioFromSelectedText();
    queue.runPending();
    EXPECT_EQ(mainPlayer().seeks.size(), seeks);
    EXPECT_TRUE(audio().audioIsPlaying());
}

TEST_F(ChapterAudioTest, PositionMovesGoByTimingAndIntoTheNeighbouringChapter) {
    open();
    turnTo(2);
    play();
    runFor(1500ms);
    ASSERT_EQ(audio().getCurrentTiming()->getLabel(), u"2");
    audio().movePlayerPositionInChapter(app::Constants::AudioForward);
    EXPECT_EQ(mainPlayer().seeks.back(), timingStart(2));
    queue.runPending();
    EXPECT_EQ(highlighted().back(), "3");
    // Back one timing from the first verse of chapter 2: chapter 1's last verse, playing on.
    audio().seekTo(screen->book()->getFirstTiming());
    queue.runPending();
    audio().movePlayerPositionInChapter(app::Constants::AudioBack);
    queue.runPending();
    EXPECT_EQ(screen->getChapterNumber(), 1);
    EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(1));
    EXPECT_EQ(mainPlayer().seeks.back(), timingStart(16));
    EXPECT_TRUE(audio().audioIsPlaying());
}

TEST_F(ChapterAudioTest, AMoveWhilePausedStaysSilentAndPausedAndTheDesktopsPlayThenPlaysOnFromThere) {
    using Command = platform::MediaControls::Command;
    using Status = platform::MediaControls::CommandStatus;
    struct Case {
        const char* name;
        std::int64_t direction;
        /// Chapter 2's verses start 0.2 s earlier: its first verse at 0 s.
        bool chapter2FromZero;
        /// Play is sent before the new chapter's item is ready and its seek made.
        bool playAtOnce;
        int chapter;
        std::int64_t target;
        std::string highlightedAfterPlay;
    };
    // Jonah has no headings: the next section is the next chapter, whose item is installed anew
    // and sought once ready (a start at 0 s is not sought at all).
    const std::vector<Case> cases{
        {"the next verse", app::Constants::AudioForward, false, false, 1, timingStart(2), "4"},
        {"the next chapter", app::Constants::AudioForwardSection, false, false, 2, timingStart(0), "2"},
        {"the next chapter, played at once", app::Constants::AudioForwardSection, false, true, 2, timingStart(0), "2"},
        {"the next chapter from 0 s", app::Constants::AudioForwardSection, true, false, 2, 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string timings;
        const auto labels = timingLabels(2);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const std::int64_t start = timingStart(i) - (c.chapter2FromZero ? 200 : 0);
            timings += std::to_string(start / 1000.0) + "\t" + std::to_string((start + 1000) / 1000.0) + "\t" +
                       labels[i] + "\n";
        }
        writeFile(assets / "JON_2.txt", timings);
        open();
        turnTo(1);
        play();
        runFor(1500ms);
        ASSERT_EQ(controls.send(Command::Pause), Status::Success);
        const int plays = mainPlayer().plays;
        if (c.direction == app::Constants::AudioForwardSection) {
            ASSERT_EQ(controls.send(Command::NextTrack), Status::Success);
        } else {
            audio().movePlayerPositionInChapter(c.direction);
        }
        // Nothing is heard, and nothing says playing, while the move is made.
        EXPECT_EQ(screen->getChapterNumber(), c.chapter);
        EXPECT_FALSE(audio().audioIsPlaying());
        EXPECT_EQ(mainPlayer().plays, plays);
        EXPECT_FALSE(controls.playingStates.back());
        if (!c.playAtOnce) {
            runFor(2s);
            EXPECT_FALSE(audio().audioIsPlaying());
            EXPECT_FALSE(mainPlayer().playing());
            EXPECT_EQ(mainPlayer().position(), c.target);
            EXPECT_TRUE(screen->audioBar().showsPlay);
        }
        EXPECT_EQ(controls.send(Command::Play), Status::Success);
        runFor(1300ms);
        EXPECT_TRUE(audio().audioIsPlaying());
        EXPECT_TRUE(mainPlayer().playing());
        EXPECT_EQ(mainPlayer().position(), c.target + 1300);
        EXPECT_EQ(highlighted().back(), c.highlightedAfterPlay);
        screen->teardown();
        screen.reset();
        app::Player::setSharedInstance(nullptr);
    }
}

TEST_F(ChapterAudioTest, APackagedFileOtherThanMp3PlaysFromACopyAndAMissingOneLeavesNoChapterBehind) {
    open();
    turnTo(4);
    EXPECT_EQ(mainPlayer().source().toUtf8(), playedFile(4));
    EXPECT_TRUE(std::filesystem::exists(playedFile(4)));
    // Chapter 3's file is missing: nothing is installed, so chapter 4 cannot play in its place.
    std::filesystem::remove(assets / audioFileName(3));
    turnTo(3);
    EXPECT_TRUE(mainPlayer().source().isEmpty());
    EXPECT_FALSE(audio().getAudioFileFound());
}

/// A loopback port that takes connections and never answers them; closing it resets them.
class SilentPort {
public:
    SilentPort() {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(mSocket, 8) != 0 || ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close();
            return;
        }
        mPort = ntohs(address.sin_port);
    }
    ~SilentPort() { close(); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    void close() {
        if (mSocket >= 0) ::close(mSocket);
        mSocket = -1;
    }
    int port() const { return mPort; }

private:
    int mSocket = -1;
    int mPort = 0;
};

// A streamed chapter's address comes from the audio service: the reading screen asks for it
// without holding the main thread, shows the failure of a service that never answers once the
// deadline has passed on the main queue, and plays the address of one that answers.
TEST_F(ChapterAudioTest, AStreamAddressIsAskedForWhileTheMainQueueRuns) {
    struct Case {
        const char* name;
        bool answers;  // false: the service takes the request and never answers
    };
    const std::vector<Case> cases = {{"silent service", false}, {"answering service", true}};
    const auto savedTimeout = app::AudioManager::streamAddressTimeout;
    app::AudioManager::streamAddressTimeout = 30s;
    const std::shared_ptr<void> restore(nullptr,
                                        [savedTimeout](void*) { app::AudioManager::streamAddressTimeout = savedTimeout; });
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SilentPort silent;
        std::unique_ptr<DownloadServer> service;
        std::string base = "http://127.0.0.1:" + std::to_string(silent.port()) + "/service";
        if (test.answers) {
            service = std::make_unique<DownloadServer>(testenv::sourceDir().string() + "/app/tests/Downloads/audio_service");
            ASSERT_FALSE(service->url("/").empty());
            base = service->url("/service");
        }
        sourceId = "v1";
        ASSERT_TRUE(writePublication("<feature name=\"audio-access-method\" value=\"stream\"/>",
                                     "  <audio-sources>\n    <audio-source id=\"v1\" type=\"vozo\" default=\"true\">"
                                     "<name>Stream</name><address>" + base + "</address><dam-id>STREAM1</dam-id>"
                                     "<key>test-key</key><access-methods value=\"stream\"/></audio-source>\n"
                                     "  </audio-sources>\n"));
        if (screen) screen->teardown();
        screen.reset();
        const auto alert = [this] { return screen->shown().alertTitle.toUtf8() + screen->shown().alertMessage.toUtf8(); };
        // Checked by tasks of the main queue posted before the screen opens and before play is
        // pressed: each runs before any answer of the service.
        bool freeMeanwhile = true;
        const auto check = [&] { freeMeanwhile = freeMeanwhile && (!screen || alert().empty()); };
        queue.post(check);
        open();
        queue.post(check);
        play();
        EXPECT_TRUE(freeMeanwhile) << "the main thread waited for the audio service: " << alert();
        EXPECT_TRUE(alert().empty()) << alert();
        if (test.answers) {
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (mainPlayer().source() != u"https://cdn.example.org/jonah-1.mp3" &&
                   std::chrono::steady_clock::now() < deadline) {
                queue.waitAndRun(1s);
            }
            EXPECT_EQ(mainPlayer().source().toUtf8(), "https://cdn.example.org/jonah-1.mp3");
            EXPECT_TRUE(audio().audioIsPlaying()) << "the press of play plays the stream once it is there";
            continue;
        }
        EXPECT_TRUE(mainPlayer().source().isEmpty()) << "no earlier item plays in the stream's place";
        runFor(30s);
        EXPECT_NE(alert().find("Timed out getting audio URL"), std::string::npos) << alert();
        EXPECT_FALSE(audio().audioIsPlaying());
        EXPECT_TRUE(screen->audioBar().showsPlay) << "the press of play is given back";
        // The service goes: the worker's late answer reaches the queue and is dropped.
        silent.close();
        queue.waitAndRun(30s);
        EXPECT_EQ(alert().find("Error retrieving url"), std::string::npos) << alert();
    }
}

}  // namespace
