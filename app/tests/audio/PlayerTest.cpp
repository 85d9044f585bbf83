// The shared player over fake platform players: items and their files, conversions, held-back
// seeks, the speed, the desktop's commands and what is published as playing, the background
// track and the tracking player.

#include "AudioFixture.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "audio/TrackingPlayer.h"
#include "platform/core/NotificationCenter.h"
#include "books/Book.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/library/AudioInfo.h"
#include "context/RizezivorSettings.h"

using namespace audiotest;
using Command = platform::MediaControls::Command;
using Status = platform::MediaControls::CommandStatus;

namespace {

/// Records what the player reports.
class RecordingDelegate : public app::PlayerDelegate {
public:
    // Positions in the order reported, in milliseconds of the audio. The speed test reads the last
    // one, so a test that does so must have let the clock run while playing.
    std::vector<std::int64_t> times;
    std::vector<bool> seeksDone;
    int ends = 0;
    int failures = 0;
    int previous = 0;
    int next = 0;
    int interruptions = 0;
    void audioCompletedPlaying(const std::shared_ptr<app::AudioDownloadItem>&) override { ++ends; }
    void audioTimeUpdate(std::int64_t position) override { times.push_back(position); }
    void seekToPostProcessing(bool finished) override { seeksDone.push_back(finished); }
    void audioInterrupted() override { ++interruptions; }
    void previousTrack() override { ++previous; }
    void nextTrack() override { ++next; }
    void audioFailedPlaying(const std::shared_ptr<app::AudioDownloadItem>&, const common::String&) override { ++failures; }
    void remotePlaybackChanged(bool playing) override { remote.push_back(playing); }
    // One entry for each remotePlaybackChanged call, so a test can tell from the length that a
    // refused command reported nothing.
    std::vector<bool> remote;
};

// Runs the shared player over the fixture's fake platform players. Tests build an item with
// packaged(), hand it to the player, then read the result from the fakes (ownMain() and its
// neighbours), the recording delegate, and the fixture's runner, controls and queue.
class PlayerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // packaged() takes the book from the screen, so the screen must be open before a test asks
        // for an item.
        open();
        // The reading screen's shared player, with a delegate of the test's: the commands of
        // the desktop reach every player made, so the test makes no second one.
        player = app::Player::sharedInstance();
        // The instance is shared, so the delegate is set again for each test; otherwise reports
        // would not reach this test's recorder.
        player->delegate = delegate;
    }
    // The test lets go of its player before the fixture beneath it is taken down, the reverse of
    // the order in SetUp.
    void TearDown() override {
        player.reset();
        AudioFixture::TearDown();
    }
    /// A download item of a packaged file of that name (any extension), of a source of that type.
    std::shared_ptr<app::AudioDownloadItem> packaged(const std::string& name, app::AudioType type = app::AudioType::chapter,
                                                     const common::AudioSourceType& sourceType = common::AudioSourceType::ASSETS) {
        auto file = std::make_shared<common::AudioFileInfo>();
        file->setFilename(common::String::fromUtf8(name));
        // The file and the source below carry the same id, a1. Change both together, or the item's
        // file will name a source other than the one it is given.
        file->setAudioSourceId(u"a1");
        auto info = std::make_shared<app::AudioInfo>(file);
        // A clip keeps the info made straight from the file. The other types are rebuilt by
        // withType(), because their type is passed along with a library entry.
        if (type != app::AudioType::clip) info = withType(file, type);
        auto source = std::make_shared<common::AudioSource>(u"a1");
        source->setType(sourceType);
        return std::make_shared<app::AudioDownloadItem>(screen->book(), 1, info, source);
    }
    // A library entry has separate places for the chapter's file and the background's. The file is
    // copied into the one that fits the type, and the type is then given to the wrapping info so
    // that it looks in the same place.
    static std::shared_ptr<app::AudioInfo> withType(const std::shared_ptr<common::AudioFileInfo>& file, app::AudioType type) {
        auto library = std::make_shared<rizezivor::AudioInfo>();
        if (type == app::AudioType::background) {
            *library->getBackgroundAudioFile() = *file;
        } else {
            *library->getAudioFile() = *file;
        }
        return std::make_shared<app::AudioInfo>(library, type);
    }
    // The shared player's three platform players are found from the end of the list: main, then
    // background, then content. A platform player made later would shift all three, so ask for
    // them before making another. With fewer than three in the list, at() throws instead of
    // reading outside it.
    platform::FakeAudioPlayer& ownMain() { return *players.made.at(players.made.size() - 3); }
    platform::FakeAudioPlayer& ownBackground() { return *players.made.at(players.made.size() - 2); }
    platform::FakeAudioPlayer& ownContent() { return *players.made.at(players.made.size() - 1); }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<app::Player> player;
};

TEST_F(PlayerTest, PackagedFilesPlayWhereTheyLieOrFromACopyAndAMissingOneInstallsNothing) {
    writeFile(assets / "clip.wav", "wave");
    struct Case {
        std::string name;
        app::AudioType type;
        std::string played;  // empty: nothing installed
    };
    // The two names that exist cover both ways of playing: an MP3 is played where it lies, while
    // clip.wav becomes current.wav in the audio folder. The two missing names repeat this, since
    // each way has to notice the absence for itself.
    const std::vector<Case> cases{
        {"JON_1.mp3", app::AudioType::chapter, (assets / "JON_1.mp3").string()},
        {"clip.wav", app::AudioType::chapter, (audioFolder() / "current.wav").string()},
        {"missing.wav", app::AudioType::chapter, ""},
        {"missing.mp3", app::AudioType::chapter, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier chapter was there: a missing file must not leave it to play.
        ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_2.mp3"), u"WEB", u"Jonah 2", true));
        const bool found = player->prepareAudioDataSource(packaged(c.name, c.type), u"WEB", u"Jonah 1", true);
        EXPECT_EQ(found, !c.played.empty());
        // JON_2.mp3 was installed just before, so an empty source here shows that the failed
        // preparation took it out, not merely that nothing was added.
        EXPECT_EQ(ownMain().source().toUtf8(), c.played);
        EXPECT_EQ(player->getFileUrl().has_value(), !c.played.empty());
    }
    // A background track goes to the background player as currentbg.* and leaves the chapter.
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_1.mp3"), u"WEB", u"Jonah 1", true));
    // The value is kept rather than assumed: what matters is that preparing a background track
    // does not change it, whichever it is.
    const bool ready = player->playerReady;
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("clip.wav", app::AudioType::background), std::nullopt,
                                               std::nullopt, false));
    EXPECT_EQ(ownBackground().source().toUtf8(), (audioFolder() / "currentbg.wav").string());
    EXPECT_EQ(ownMain().source().toUtf8(), (assets / "JON_1.mp3").string());
    EXPECT_EQ(player->playerReady, ready);
    EXPECT_EQ(player->getFileUrl(), std::filesystem::path(assets / "JON_1.mp3"));
}

TEST_F(PlayerTest, WebmAndThreeGpAreConvertedByAnArgumentVectorAndAFailedConversionIsNoFile) {
    std::vector<std::string> made;
    // Plays the converter's part. The last argument is the target as "file:" and a path; substr(5)
    // drops those five characters, and writing the file there gives the player a result to find.
    runner.action = [&](const std::vector<std::string>& argv) {
        const std::string target = argv.back().substr(5);
        writeFile(target, "converted");
        made.push_back(target);
    };
    // Quotes, a semicolon, spaces and a dollar sign would be split or expanded by a shell. None of
    // them appears in the expected arguments, because the input is the copy, current.webm.
    const std::string odd = "chapter \"1\"; rm -rf $HOME.webm";
    writeFile(assets / odd, "webm");
    ASSERT_TRUE(player->prepareAudioDataSource(packaged(odd), std::nullopt, std::nullopt));
    ASSERT_EQ(runner.runs.size(), 1u);
    const auto& argv = runner.runs[0];
    // The copy's name comes from the clear name's extension; the paths go in whole, marked as files.
    const std::vector<std::string> expected{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i",
                                            "file:" + (audioFolder() / "current.webm").string(), "-acodec",
                                            "pcm_s16le", "-ar", "44100",
                                            "file:" + (audioFolder() / "current.wav").string()};
    // The whole vector is compared, so order and count matter too. The indexes used for the second
    // run rest on this layout: -i is 6, the input 7, and the codec option 8.
    EXPECT_EQ(argv, expected);
    EXPECT_EQ(ownMain().source().toUtf8(), (audioFolder() / "current.wav").string());
    EXPECT_EQ(runner.limits[0], std::chrono::duration_cast<std::chrono::milliseconds>(app::Player::ConversionTimeLimit));

    writeFile(assets / "talk.3gp", "3gp");
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("talk.3gp"), std::nullopt, std::nullopt));
    EXPECT_EQ(runner.runs[1][8], "-c:a");
    EXPECT_EQ(runner.runs[1].back(), "file:" + (audioFolder() / "current.m4a").string());

    // Upper-case extensions are not converted; a conversion that fails gives no file to play.
    writeFile(assets / "LOUD.WEBM", "webm");
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("LOUD.WEBM"), std::nullopt, std::nullopt));
    // Still the two runs from before: LOUD.WEBM was copied with its extension's case kept and
    // handed over as it is.
    EXPECT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(ownMain().source().toUtf8(), (audioFolder() / "current.WEBM").string());
    // Without an action nothing writes the target, and the answer set next makes the run count as
    // failed.
    runner.action = nullptr;
    runner.answer = {true, false, 1};
    EXPECT_FALSE(player->prepareAudioDataSource(packaged(odd), std::nullopt, std::nullopt));
    EXPECT_TRUE(ownMain().source().isEmpty());
    // The first conversion wrote this same path. A file left there could be taken for the result
    // of the failed one.
    EXPECT_FALSE(std::filesystem::exists(audioFolder() / "current.wav"));
}

TEST_F(PlayerTest, ASeekBeforeTheItemIsReadyIsMadeOnceItIsAndNotOnTheNextItem) {
    // Set before the item is prepared, so that it stays unready until becomeReady() is called and
    // the seeks below have to wait.
    ownMain().autoReady = false;
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_1.mp3"), std::nullopt, std::nullopt));
    int completions = 0;
    player->seekTo(3000, [&](bool) { ++completions; });
    player->seekTo(5000, [&](bool) { ++completions; });
    EXPECT_TRUE(ownMain().seeks.empty());
    // One position is held, not a list: 5000 has replaced 3000, and so a single seek is made
    // later.
    EXPECT_EQ(player->pendingSeekTime, 5000);
    ownMain().becomeReady();
    queue.runPending();
    EXPECT_EQ(ownMain().seeks, std::vector<std::int64_t>{5000});
    // A held seek is reported to the delegate, once, and not through the callbacks given to
    // seekTo(); the count of completions stays 0 for both calls.
    EXPECT_EQ(delegate->seeksDone, std::vector<bool>{true});
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(player->pendingSeekTime, 0);

    // A seek kept for an item that is then replaced does not land on the new one.
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_2.mp3"), std::nullopt, std::nullopt));
    player->seekTo(4000, [](bool) {});
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_3.mp3"), std::nullopt, std::nullopt));
    ownMain().becomeReady();
    queue.runPending();
    // The list still holds the first item's 5000 alone. The 4000 was dropped when JON_3.mp3 took
    // the place of JON_2.mp3.
    EXPECT_EQ(ownMain().seeks, std::vector<std::int64_t>{5000});
    // A seek to 0 before ready is no seek.
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_2.mp3"), std::nullopt, std::nullopt));
    // 0 is also the value pendingSeekTime has when nothing is held, as checked above, so a held
    // seek to 0 cannot be told from none.
    player->seekTo(0, [](bool) {});
    ownMain().becomeReady();
    queue.runPending();
    EXPECT_EQ(ownMain().seeks.size(), 1u);
}

TEST_F(PlayerTest, TheReadersSpeedAppliesWhenPlayingAndAgainASecondLater) {
    auto setting = context->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED);
    ASSERT_NE(setting, nullptr);
    struct Case {
        const char16_t* value;
        float speed;
    };
    // An empty text, a word and a negative number all fall back to normal speed; a usable number
    // is taken as it is, below 1 as well as above.
    for (const Case& c : {Case{u"1.5", 1.5f}, Case{u"", 1.0f}, Case{u"fast", 1.0f}, Case{u"-2", 1.0f}, Case{u"0.75", 0.75f}}) {
        setting->setValue(c.value, false);
        EXPECT_FLOAT_EQ(player->getRate(), c.speed) << common::String(c.value).toUtf8();
    }
    setting->setValue(u"1.5", false);
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_1.mp3"), std::nullopt, std::nullopt));
    queue.runPending();
    // Rates set while the item was being prepared are thrown away, so that the counts below start
    // from play.
    ownMain().rates.clear();
    player->playItem();
    EXPECT_FLOAT_EQ(ownMain().rate(), 1.5f);
    const std::size_t atPlay = ownMain().rates.size();
    runFor(1000ms);
    // Exactly one more setting in the second after play: the speed is applied again once, not
    // repeatedly.
    EXPECT_EQ(ownMain().rates.size(), atPlay + 1);
    EXPECT_FLOAT_EQ(ownMain().rates.back(), 1.5f);
    // The reported positions are the item's own: at 1.5 a second of the clock is 1.5 s of audio.
    EXPECT_GE(delegate->times.back(), 1400);
    // A speed of 1 sets nothing more than play's own normal speed.
    setting->setValue(u"1.0", false);
    // Paused first, so that the next playItem() is a fresh start and picks up the changed setting.
    player->pauseItem();
    ownMain().rates.clear();
    player->playItem();
    runFor(1500ms);
    // The run of 1.5 s goes past the moment at which the other speed was set again, so a second
    // entry would have shown up by now.
    EXPECT_EQ(ownMain().rates, std::vector<float>{1.0f});
}

TEST_F(PlayerTest, DesktopCommandsReachThePlayerAndItsDelegateAndWhatPlaysIsPublished) {
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_1.mp3"), u"World English Bible", u"Jonah 1", true));
    queue.runPending();
    for (Command command : {Command::Play, Command::Pause, Command::PreviousTrack, Command::NextTrack}) {
        EXPECT_TRUE(controls.isEnabled(command));
    }
    // A command that would change nothing is refused: Pause while nothing plays, and Play below
    // while it already plays.
    EXPECT_EQ(controls.send(Command::Pause), Status::CommandFailed);
    EXPECT_EQ(controls.send(Command::Play), Status::Success);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(controls.send(Command::Play), Status::CommandFailed);
    // Three commands have been sent, but only the accepted Play was reported.
    EXPECT_EQ(delegate->remote, std::vector<bool>{true});
    EXPECT_EQ(controls.send(Command::NextTrack), Status::Success);
    EXPECT_EQ(controls.send(Command::PreviousTrack), Status::Success);
    EXPECT_EQ(delegate->next, 1);
    EXPECT_EQ(delegate->previous, 1);

    runFor(1000ms);
    ASSERT_EQ(controls.published.size(), 2u);
    const auto& info = controls.published.back();
    EXPECT_EQ(info.title, u"Jonah 1");
    EXPECT_EQ(info.artist, u"World English Bible");
    EXPECT_DOUBLE_EQ(*info.elapsedSeconds, 1.0);
    // chapterLength() counts in milliseconds and the desktop is given seconds, hence the division
    // by 1000.0, which keeps the fraction.
    EXPECT_DOUBLE_EQ(*info.durationSeconds, chapterLength(1) / 1000.0);
    EXPECT_FLOAT_EQ(info.rate, 1.0f);
    EXPECT_EQ(controls.playingStates, std::vector<bool>{true});
    EXPECT_EQ(controls.send(Command::Pause), Status::Success);
    runFor(2000ms);
    // Pausing stops the publishing: two more seconds add no entry, and the pause itself shows only
    // as a false in playingStates.
    EXPECT_EQ(controls.published.size(), 2u);
    EXPECT_EQ(controls.playingStates, (std::vector<bool>{true, false}));

    // A clip turns the commands off and publishes nothing; a player that has gone answers failed.
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("JON_2.mp3", app::AudioType::clip), std::nullopt, std::nullopt, false));
    EXPECT_FALSE(controls.isEnabled(Command::Play));
    player->playItem();
    runFor(1000ms);
    EXPECT_EQ(controls.published.size(), 2u);
    player->pauseItem();
    delegate.reset();
    player->delegate.reset();
    // Both the test's reference and the player's are dropped above, so there is no delegate left
    // to take the next track and the command cannot succeed.
    EXPECT_EQ(controls.send(Command::NextTrack), Status::CommandFailed);
}

TEST_F(PlayerTest, TheBackgroundTrackLoopsFadesInTwentiethsAndIsHeardAgainAfterItsFade) {
    writeFile(assets / "rain.wav", "rain");
    ASSERT_TRUE(player->prepareAudioDataSource(packaged("rain.wav", app::AudioType::background), std::nullopt, std::nullopt));
    queue.runPending();
    // The volume is given in hundredths: 40 becomes 0.4 on the platform player. It is also the
    // level the fade starts from and returns to.
    player->setBackgroundVolume(40);
    EXPECT_FLOAT_EQ(ownBackground().volume(), 0.4f);
    player->backgroundPlayerPlay();
    player->backgroundPlayerPlay();
    // The second call finds the track playing and does not start it again.
    EXPECT_EQ(ownBackground().plays, 1);
    // The track's end starts it again from the beginning.
    ownBackground().finish();
    EXPECT_EQ(ownBackground().seeks.back(), 0);
    EXPECT_TRUE(ownBackground().playing());
    EXPECT_TRUE(player->backgroundPlaying);
    // From 0.4: seven steps of 0.05, 0.1 s apart, then the pause.
    player->backgroundPlayerFade();
    runFor(650ms);
    EXPECT_TRUE(ownBackground().playing());
    // Seven steps are done by 650 ms: 0.4 - 7 x 0.05 = 0.05. The comparison allows a small
    // difference because repeated float subtraction is not exact. The next 100 ms take the clock
    // past the pause.
    EXPECT_NEAR(ownBackground().volume(), 0.05, 1e-6);
    runFor(100ms);
    EXPECT_FALSE(ownBackground().playing());
    EXPECT_FALSE(player->backgroundPlaying);
    // Paused, the volume is back where it was, so that the next play is heard.
    EXPECT_FLOAT_EQ(ownBackground().volume(), 0.4f);
    player->backgroundPlayerPlay();
    EXPECT_TRUE(ownBackground().playing());
    // A packaged sound plays on the content player and leaves the chapter alone.
    writeFile(assets / "bell.mp3", "bell");
    const bool chapterPlaying = player->isPlaying;
    player->playAssetAudioFile(u"bell.mp3");
    EXPECT_EQ(ownContent().source().toUtf8(), (assets / "bell.mp3").string());
    EXPECT_TRUE(ownContent().playing());
    EXPECT_EQ(player->isPlaying, chapterPlaying);
    // A sound that is not MP3 plays from its copy, made when it is asked for.
    player->playAssetAudioFile(u"rain.wav");
    // The content player's copy has a name of its own, apart from current.* and currentbg.*, so a
    // sound does not overwrite the file of a chapter or of the background track, even when it
    // comes from the same packaged file as here.
    EXPECT_EQ(ownContent().source().toUtf8(), (audioFolder() / "currentClp.wav").string());
}

TEST_F(PlayerTest, TheTrackingPlayerReportsOneStartAndTheDurationAtThePause) {
    platform::NotificationCenter center;
    std::vector<std::string> events;
    std::vector<std::int64_t> durations;
    auto token = center.addObserver(app::AnalyticsManager::EVENT_NOTIFICATION, [&](const platform::Notification& note) {
        const auto* payload = note.object ? note.object->dictionary() : nullptr;
        // A notification without a dictionary carries no event to record, and the lines below
        // would have nothing to read from.
        if (!payload) return;
        events.push_back(payload->at(app::AnalyticsManager::EVENT_NAME).text()->toUtf8());
        const auto* properties = payload->at(app::AnalyticsManager::EVENT_PROPERTIES).dictionary();
        const auto played = properties->find(common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION);
        // The duration is looked up rather than demanded, since the play event does not carry it;
        // that is why two events leave one duration.
        if (played != properties->end()) durations.push_back(*played->second.integer());
    });
    app::AnalyticsManager analytics(center);
    auto tracker = std::make_shared<app::AudioPlayTracker>(analytics);
    tracker->setEvents(common::AnalyticsEventAudioPlay(), common::AnalyticsEventAudioDuration());
    std::int64_t clock = 1'000'000;
    // The clock is captured by reference, so adding to it below moves the tracker's time without
    // waiting.
    tracker->now = [&] { return clock; };
    auto tracking = std::make_shared<app::TrackingPlayer>();
    tracking->setTracker(tracker);
    tracking->playItem();
    EXPECT_EQ(tracker->getPlayStartTime(), 1'000'000);
    clock += 5000;
    tracking->playItem();
    // Playing again while a start is already recorded keeps the first start, so the 5000 ms before
    // this call still count.
    EXPECT_EQ(tracker->getPlayStartTime(), 1'000'000);
    clock += 2400;
    tracking->pauseItem();
    // The pause closes the stretch of 5000 + 2400 = 7400 ms and sets the start back to 0, which
    // stands for no play under way.
    EXPECT_EQ(tracker->getPlayStartTime(), 0);
    // One play event for the two plays; 7.4 s played count as 7 s.
    EXPECT_EQ(events, (std::vector<std::string>{"wk_audio_play", "wk_audio_duration"}));
    EXPECT_EQ(durations, std::vector<std::int64_t>{7});
    // The observer writes to vectors declared after the center, which are destroyed before it, so
    // it is taken off while they still exist.
    center.removeObserver(token);
}

}  // namespace
