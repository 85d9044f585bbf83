// The repeat modes the audio bar's repeat button offers, and the mode it shows.

#include "BookTestSupport.h"

#include "ApplicationCommon/Extensions/AppendIfNotContains.h"
#include "books/AudioRepeatButtonModel.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BookType.h"

#include <gmock/gmock.h>

using namespace booktest;
using app::AudioRepeatButtonModel;
using Mode = rizezivor::AudioRepeatMode;
using Modes = std::vector<Mode>;
using ::testing::ElementsAre;

namespace {

// Checks which repeat modes a book offers for its current chapter and which one the button model
// ends up showing. The book hands the model a list that depends on the next-chapter feature and on
// the chapter's timings, together with the mode stored in the configuration. The model keeps its
// mode if the list has it and otherwise moves on along a fixed cycle. The first two tests use the
// append helper and the model alone; the others go through the fixture's book.
const Mode CONTINUE = Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
const Mode STOP = Mode::REPEAT_OFF_STOP_AT_END_OF_PAGE;
const Mode PAGE = Mode::REPEAT_PAGE;
const Mode SELECTION = Mode::REPEAT_SELECTION;

// Compares modes by their texts, so that a failed check prints readable names.
std::vector<std::string> texts(const Modes& modes) {
    std::vector<std::string> out;
    for (const auto& m : modes) out.push_back(m.getText().toUtf8());
    return out;
}

TEST(AppendIfNotContains, AppendsOnlyWhatIsMissingAndGivesTheMember) {
    std::vector<int> list{1, 2};
    // The first part of the pair tells whether the value was appended, the second is the member
    // now in the list. A value already present leaves the list as it was.
    EXPECT_EQ(app::appendIfNotContains(list, 2), std::make_pair(false, 2));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_EQ(app::appendIfNotContains(list, 3), std::make_pair(true, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    // The member given back is the one in the collection, not the one asked with.
    auto present = std::make_shared<int>(5);
    std::vector<std::shared_ptr<int>> shared{present};
    auto [appended, member] = app::appendIfNotContains(shared, present);
    EXPECT_FALSE(appended);
    EXPECT_EQ(member, present);
}

// The model starts in current, is given offered, and must then show expected.
struct CycleCase {
    Mode current;
    Modes offered;
    Mode expected;
};

TEST(AudioRepeatButtonModel, KeepsAnOfferedModeElseMovesOnAlongTheCycle) {
    // The cycle runs CONTINUE, STOP, PAGE, SELECTION and back to CONTINUE. From SELECTION with
    // only STOP and PAGE offered, the step wraps to CONTINUE, which is not offered, and goes on to
    // STOP. With nothing offered the search has to end, and the mode stays as it was.
    const std::vector<CycleCase> cases{
        {PAGE, {STOP, PAGE}, PAGE},
        {CONTINUE, {STOP, PAGE}, STOP},
        {SELECTION, {STOP, PAGE}, STOP},
        {SELECTION, {CONTINUE, STOP, PAGE}, CONTINUE},
        {SELECTION, {PAGE}, PAGE},
        {STOP, {CONTINUE, SELECTION}, SELECTION},
        {PAGE, {}, PAGE},
    };
    for (const auto& c : cases) {
        AudioRepeatButtonModel model(c.current);
        model.setAvailableRepeatModes(c.offered);
        EXPECT_EQ(model.getRepeatMode(), c.expected) << c.current.getText().toUtf8() << " in " << c.offered.size();
        EXPECT_EQ(model.getAvailableRepeatModes(), c.offered);
    }
}

class RepeatModeTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        // With this feature off the book leaves the model alone, and the tests would see the
        // model's own defaults instead of the chapter's modes.
        setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON, u"true");
        book = loadBook("GEN", sfm("GEN", {1, 2, 3}));
        book->setCurrentChapterNumber(1);
    }
    // One audio file with one timing is enough for the selection mode to be offered. The info goes
    // to the current chapter, so a chapter has to be set first.
    void giveTimings() {
        auto info = std::make_shared<rizezivor::AudioInfo>();
        info->addAudioFile(u"gen1.mp3");
        info->addTiming(u"0", u"1.5");
        book->mCurrentChapter->setAudioInfo(info);
    }
    // Takes plain text instead of a mode, so that tests can also store texts that match no mode.
    void storeMode(const String& text) {
        library->getConfig().getRuntimeValues().putString(rizezivor::Config::RUNTIME_REPEAT_MODE, text);
    }
    // Returns the offered modes and leaves the resulting mode in shown; some tests call it only
    // for that second result. The start mode counts when no known mode is stored.
    Modes offered(Mode start = PAGE) {
        AudioRepeatButtonModel model(start);
        book->updateAudioRepeatButton_buttonModel(model);
        shown = model.getRepeatMode();
        return model.getAvailableRepeatModes();
    }
    std::shared_ptr<app::Book> book;
    Mode shown = CONTINUE;
};

TEST_F(RepeatModeTest, OfferedModesFollowTheChapter) {
    struct Case {
        bool goesOn;
        bool timings;
        std::vector<std::string> expected;
    };
    // Stop and page are in all four rows. Going on to the next chapter puts continue in front, and
    // timings put selection at the end.
    const std::vector<Case> cases{
        {true, true, {"repeat-off-continue", "repeat-off-stop", "repeat-page", "repeat-selection"}},
        {true, false, {"repeat-off-continue", "repeat-off-stop", "repeat-page"}},
        {false, true, {"repeat-off-stop", "repeat-page", "repeat-selection"}},
        {false, false, {"repeat-off-stop", "repeat-page"}},
    };
    for (const auto& c : cases) {
        setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER, c.goesOn ? u"true" : u"false");
        book->setCurrentChapterNumber(1);
        // All rounds share one book, so timings given in one row have to be taken away again for a
        // row without them.
        if (c.timings) {
            giveTimings();
        } else {
            book->mCurrentChapter->removeAudioInfo();
        }
        EXPECT_EQ(texts(offered()), c.expected) << c.goesOn << c.timings;
    }
}

TEST_F(RepeatModeTest, TheStoredModeIsShownWhenOffered) {
    giveTimings();
    storeMode(u"repeat-selection");
    // Starting from STOP, which is offered too, shows that the stored mode takes precedence over
    // the model's own.
    offered(STOP);
    EXPECT_EQ(shown, SELECTION);
}

// A stored mode the chapter does not offer moves on along the cycle.
TEST_F(RepeatModeTest, StoredSelectionWithoutTimingsMovesOn) {
    setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER, u"true");
    storeMode(u"repeat-selection");
    // The model starts in STOP, which is offered, yet CONTINUE is shown: the stored selection
    // replaces the start mode first, and the step along the cycle begins there.
    offered(STOP);
    EXPECT_EQ(shown, CONTINUE);

    setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER, u"false");
    // With continue no longer offered, the step from selection passes over it and ends at STOP.
    offered(STOP);
    EXPECT_EQ(shown, STOP);
}

TEST_F(RepeatModeTest, MissingOrUnknownStoredTextKeepsTheModelsMode) {
    EXPECT_EQ(book->getAudioRepeatModeFromConfig(AudioRepeatButtonModel(PAGE)), PAGE) << "nothing stored";
    offered(PAGE);
    EXPECT_EQ(shown, PAGE);

    // An unknown text, an empty one and one in the wrong letter case all fall back to the mode of
    // the model passed in; the match is case-sensitive.
    for (const char16_t* text : {u"repeat-everything", u"", u"REPEAT-PAGE"}) {
        storeMode(String(text));
        EXPECT_EQ(book->getAudioRepeatModeFromConfig(AudioRepeatButtonModel(STOP)), STOP) << String(text).toUtf8();
    }
    storeMode(u"repeat-page");
    EXPECT_EQ(book->getAudioRepeatModeFromConfig(AudioRepeatButtonModel(STOP)), PAGE);
}

TEST_F(RepeatModeTest, NoButtonForStoryBooksOrWithoutTheFeature) {
    EXPECT_TRUE(book->hasAudioRepeatButton());
    // If the update went ahead without a button, this stored mode would replace STOP in the model,
    // so the check for STOP below would fail.
    storeMode(u"repeat-page");
    setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON, u"false");
    EXPECT_FALSE(book->hasAudioRepeatButton());
    AudioRepeatButtonModel model(STOP);
    // Without a button the model is left as it was made: all four modes offered.
    const auto untouched = AudioRepeatButtonModel().getAvailableRepeatModes();
    book->updateAudioRepeatButton_buttonModel(model);
    EXPECT_EQ(model.getRepeatMode(), STOP);
    EXPECT_EQ(model.getAvailableRepeatModes(), untouched);

    // The feature is switched on again, so that only the book type can take the button away.
    setAppFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON, u"true");
    book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    EXPECT_FALSE(book->hasAudioRepeatButton());
    book->updateAudioRepeatButton_buttonModel(model);
    EXPECT_EQ(model.getAvailableRepeatModes(), untouched);
}

}  // namespace
