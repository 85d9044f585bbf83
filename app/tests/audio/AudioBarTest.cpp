// The audio bar's small models: the repeat button's cycle and icons, the sleep timer's setting
// and its countdown on the reading screen, the speed steps and the bar's keys.

#include "AudioFixture.h"

#include "books/AudioRepeatButtonModel.h"
#include "audio/RizezivorAudioTimerSetting.h"
#include "reading/ReadingScreenAudioBar.h"
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "reading/ReadingAudioControls.h"

using namespace audiotest;
using app::AudioRepeatButtonModel;
using app::ReadingScreenAudioBar;
using Mode = rizezivor::AudioRepeatMode;

namespace {

const Mode CONTINUE = Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
const Mode STOP = Mode::REPEAT_OFF_STOP_AT_END_OF_PAGE;
const Mode PAGE = Mode::REPEAT_PAGE;
const Mode SELECTION = Mode::REPEAT_SELECTION;

TEST(AudioRepeatButtonModelTest, PressesStepThroughTheModesTheChapterOffersAndEveryModeHasItsIcon) {
    AudioRepeatButtonModel model;
    std::vector<std::string> icons;
    for (int press = 0; press < 4; ++press) {
        icons.push_back(model.getIconImageId().toUtf8());
        model.setRepeatMode(model.getNextAvailableRepeatMode(model.getRepeatMode()));
    }
    EXPECT_EQ(model.getRepeatMode(), CONTINUE);
    EXPECT_EQ(icons, (std::vector<std::string>{"ic_repeat_off", "ic_repeat_off_stop", "ic_repeat", "ic_repeat_one"}));

    struct Case {
        std::vector<Mode> offered;
        Mode from;
        Mode next;
    };
    for (const Case& c : {Case{{CONTINUE, STOP, PAGE}, PAGE, CONTINUE}, Case{{STOP, PAGE}, CONTINUE, STOP},
                          Case{{STOP, PAGE}, PAGE, STOP}, Case{{PAGE}, PAGE, PAGE},
                          // No known mode in the list: the search ends after one turn.
                          Case{{}, SELECTION, SELECTION}}) {
        AudioRepeatButtonModel offered;
        offered.setAvailableRepeatModes(c.offered);
        EXPECT_EQ(offered.getNextAvailableRepeatMode(c.from), c.next) << c.from.getText().toUtf8();
    }
    AudioRepeatButtonModel selection(SELECTION);
    selection.setAvailableRepeatModes({STOP, PAGE});
    EXPECT_EQ(selection.getRepeatMode(), STOP);
}

TEST(ReadingScreenAudioBarTest, KeysAndSpeedSteps) {
    using Action = ReadingScreenAudioBar::Action;
    struct Key {
        unsigned keyval;
        bool control, shift, alt;
        std::optional<Action> action;
    };
    for (const Key& k : {Key{0x20, true, false, false, Action::PlayPause}, Key{0x20, false, false, false, std::nullopt},
                         Key{0xff51, true, false, false, Action::PreviousSection},
                         Key{0xff53, true, false, false, Action::NextSection}, Key{0xff53, true, false, true, std::nullopt},
                         Key{'r', true, false, false, Action::Repeat}, Key{'R', true, false, false, Action::Repeat},
                         Key{0x5b, true, false, false, Action::Slower}, Key{0x5d, true, false, false, Action::Faster},
                         Key{'T', true, true, false, Action::Timer}, Key{'t', true, false, false, std::nullopt}}) {
        EXPECT_EQ(ReadingScreenAudioBar::actionForKey(k.keyval, k.control, k.shift, k.alt), k.action) << k.keyval;
    }
    EXPECT_FLOAT_EQ(ReadingScreenAudioBar::stepSpeed(1.0f, 2), 1.5f);
    EXPECT_FLOAT_EQ(ReadingScreenAudioBar::stepSpeed(1.1f, -1), 0.75f);
    EXPECT_FLOAT_EQ(ReadingScreenAudioBar::stepSpeed(2.0f, 3), 2.0f);
    EXPECT_FLOAT_EQ(ReadingScreenAudioBar::stepSpeed(0.5f, -1), 0.5f);
    EXPECT_EQ(ReadingScreenAudioBar::speedText(1.5f), u"1.5\u00d7");
}

class AudioTimerTest : public AudioFixture {};

TEST_F(AudioTimerTest, TheTimerSettingListsItsMinutesAndKeepsItsValueOutOfTheDefaults) {
    open();
    auto mappings = std::make_shared<common::TranslationMappings>();
    mappings->setLanguage(u"en");
    for (const auto& [id, text] : {std::pair{rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_OFF, u"Off"},
                                   std::pair{rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_1_MINUTE, u"1 minute"},
                                   std::pair{rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_N_MINUTES, u"%d minutes"}}) {
        mappings->addOrModifyTranslation(u"en", id, text);
    }
    common::StringManager::INSTANCE.setMappings(mappings);
    std::vector<std::string> names;
    for (const auto& value : app::RizezivorAudioTimerSetting::values()) {
        names.push_back(app::RizezivorAudioTimerSetting::getAudioTimerDisplayName(value).toUtf8());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Off", "1 minute", "5 minutes", "10 minutes", "15 minutes",
                                               "20 minutes", "30 minutes", "40 minutes"}));
    EXPECT_EQ(app::RizezivorAudioTimerSetting::getAudioTimerDisplayName(u"x").toUtf8(), "0 minutes");
    app::RizezivorAudioTimerSetting setting;
    EXPECT_EQ(setting.getValue(), u"0");
    EXPECT_EQ(setting.secondsRemaining, 0);
    setting.setValue(u"15", true);
    EXPECT_EQ(setting.getValue(), u"15");
    EXPECT_FALSE(defaults.get(u"audio_timer").has_value());
    common::StringManager::INSTANCE.setMappings(nullptr);
}

TEST_F(AudioTimerTest, TheSleepTimerCountsDownEverySecondAndPausesTheAudioAtTheEnd) {
    open();
    screen->audioControls().audioPlayPressed();
    int markers = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        app::ReadingAudioControls::AudioTimerMarkerNotification, [&](const platform::Notification&) { ++markers; });
    // Off, then one minute.
    screen->audioControls().audioTimerPressed();
    EXPECT_EQ(screen->getAudioTimeoutValue(), 60);
    EXPECT_EQ(screen->audioBar().timerRemaining, u"1:00");
    runFor(30s);
    EXPECT_EQ(screen->getAudioTimeoutValue(), 30);
    EXPECT_EQ(markers, 30);
    EXPECT_TRUE(audio().audioIsPlaying());
    runFor(31s);
    EXPECT_EQ(screen->getAudioTimeoutValue(), 0);
    EXPECT_EQ(markers, 60);
    EXPECT_FALSE(audio().audioIsPlaying());
    EXPECT_TRUE(audio().pausePressed);
    EXPECT_TRUE(screen->audioBar().showsPlay);
    // Choosing a time again starts afresh; choosing "Off" stops it.
    screen->audioControls().audioTimerSetting().setValue(u"5", false);
    screen->audioControls().audioTimeoutSelected();
    EXPECT_EQ(screen->getAudioTimeoutValue(), 300);
    runFor(2s);
    screen->audioControls().audioTimerSetting().setValue(u"0", false);
    screen->audioControls().audioTimeoutSelected();
    runFor(5s);
    EXPECT_EQ(screen->getAudioTimeoutValue(), 0);
    EXPECT_EQ(markers, 62);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(AudioTimerTest, TheRepeatButtonKeepsItsModeInTheConfigurationAndTheSpeedStepsReachThePlayer) {
    open();
    screen->audioControls().audioPlayPressed();
    runFor(1500ms);
    for (const Mode& expected : {STOP, PAGE, SELECTION, CONTINUE}) {
        screen->audioControls().btnRepeatAudioPressed();
        EXPECT_EQ(audio().getAudioRepeatMode(), expected);
        EXPECT_EQ(screen->getRepeatMode(), expected);
        if (expected == SELECTION) {
            // The verse playing (2) becomes the selection repeated.
            ASSERT_NE(screen->getSelectedTextItemsForRepeat(), nullptr);
            EXPECT_EQ(screen->getSelectedTextItemsForRepeat()->getLastVerseRange(), u"2");
        }
    }
    // The speed's steps reach the player at once while it plays.
    screen->audioControls().audioSpeedStep(2);
    EXPECT_FLOAT_EQ(mainPlayer().rate(), 1.5f);
    EXPECT_EQ(screen->audioBar().speed, 1.5f);
}

}  // namespace
