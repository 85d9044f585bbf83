// Sharing the selection as media from the reading screen, without a window: when the share
// button offers media, the chooser's rows and size, the delayed hand-over of the choice to the
// selected tab and the progress panel's dismissal.
#include "../audio/AudioFixture.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "screenkit/ReadingScreenViews.h"
#include "sharing/AudioVideoFileManager.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "sharing/MediaTypeDelegate.h"
#include "sharing/MediaTypeTableViewController.h"
#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "common/config/CommonStringId.h"
#include "common/features/Features.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "reading/ReadingSelectionActions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::MediaShareTypes;
using rizezivor::RizezivorFeatureName;

/// The selected tab: its collection and pane as the test sets them; records the shares.
class SharingTab : public audiotest::RecordingTab {
public:
    std::shared_ptr<app::BookCollection> collection;
    // Pane 1 with a collection is the state in which media can be offered; a test turns one of
    // them off to see the offer go.
    bool pane1 = true;
    std::vector<std::string> shares;
    std::shared_ptr<app::BookCollection> getSelectedBookCollection() const override { return collection; }
    bool isPane1Selected() const override { return pane1; }
    void shareSelectedText() override { shares.push_back("text"); }
    void shareSelectedMedia(MediaShareTypes action) override {
        // A kind that is neither is written as "other", so that an unexpected hand-over fails the
        // comparison instead of passing for a video.
        shares.push_back(action == MediaShareTypes::audio ? "audio" : action == MediaShareTypes::video ? "video" : "other");
    }
    bool itemsAreSelected() const override { return true; }
};

class MediaShareScreenTest : public audiotest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function and comes back here,
        // so this one has to stop by itself before it opens a screen on a half-prepared fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to be set before open(), which needs the container. A second open() runs the factory
        // again and builds new tabs round the same tab object, so a test's recorded shares and
        // settings last across a reopening.
        app::RizezivorViewController::setTabContainerFactory([this] {
            tabs = std::make_shared<audiotest::AudioTabs>();
            tabs->recording = tab;
            return app::RizezivorViewController::TabContainer{tabs, nullptr};
        });
        open();
        tab->collection = context->getBookManager().getCurrentBookCollection();
        ASSERT_TRUE(tab->collection);
        // Set by hand, as the tests choose whether the chapter has audio rather than going to one
        // that has it.
        screen->setCurrentChapterHasAudio(true);
    }
    // Writes both features each time, so a case never inherits a permission from the one before.
    // Needs tab->collection to be set.
    void allow(bool audio, bool video) {
        auto& features = tab->collection->getFeatures();
        features.setBooleanValue(RizezivorFeatureName::BC_ALLOW_SHARE_AUDIO, audio);
        features.setBooleanValue(RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO, video);
    }
    // Null when no screen is presented and also when the one presented is of another kind, so the
    // tests use it both to fetch the chooser and to check that there is none.
    std::shared_ptr<app::MediaTypeTableViewController> chooser() const {
        return std::dynamic_pointer_cast<app::MediaTypeTableViewController>(screen->presentedScreen());
    }
    double measured(const common::String& id) const {
        // A row's text at 17 points plus 10 for its margin: a text 120 wide counts as 130.
        return app::textWidth(platform::Font::systemFont(17), context->getString(id)) + 10;
    }

    std::shared_ptr<SharingTab> tab = std::make_shared<SharingTab>();
};

TEST_F(MediaShareScreenTest, MediaAreOfferedOnlyWhenTheCollectionAllowsThemAndTheChapterHasTimedAudioInPane1) {
    struct Case {
        const char* name;
        bool audio, video, chapterAudio, pane1, collection;
        bool offered;
    };
    // Each refused case takes away one condition and leaves the others met, so a failure names the
    // condition that is not being looked at. The first two show that either permission is enough
    // by itself.
    const std::vector<Case> cases = {
        {"audio allowed", true, false, true, true, true, true},
        {"video allowed", false, true, true, true, true, true},
        {"neither allowed", false, false, true, true, true, false},
        {"the chapter has no audio", true, true, false, true, true, false},
        {"the selection is in pane 2", true, true, true, false, true, false},
        {"the tab names no collection", true, true, true, true, false, false},
    };
    // Kept aside because the last case sets the tab's collection to null; each round starts by
    // putting it back.
    const auto collection = tab->collection;
    for (const auto& c : cases) {
        tab->collection = collection;
        allow(c.audio, c.video);
        screen->setCurrentChapterHasAudio(c.chapterAudio);
        tab->pane1 = c.pane1;
        // Has to come after allow, which writes through tab->collection.
        if (!c.collection) tab->collection = nullptr;
        EXPECT_EQ(screen->selectionActions().shareMediaEnabled(), c.offered) << c.name;
    }
}

TEST_F(MediaShareScreenTest, WithoutTimingsTheShareButtonSharesTextAtOnce) {
    allow(true, true);
    // Jonah without its timing files: the chapter audio stays, the timings go.
    for (int chapter = 1; chapter <= 4; ++chapter) std::filesystem::remove(assets / ("JON_" + std::to_string(chapter) + ".txt"));
    // The screen was opened with the timings already loaded, so removing the files shows only
    // after it is taken down and opened again.
    screen->teardown();
    open();
    // The tab still holds the collection from before the reopening and has to be given the one
    // loaded now.
    tab->collection = context->getBookManager().getCurrentBookCollection();
    // Set again after the reopening, so that a chapter without audio is not the reason why text is
    // shared.
    screen->setCurrentChapterHasAudio(true);
    ASSERT_FALSE(screen->book() && screen->book()->hasTimings());
    // No time is run before the checks: without a chooser the text goes to the tab at once, not
    // after the 1.1 s that follow a chosen row.
    screen->selectionActions().actionSharePressed();
    EXPECT_EQ(tab->shares, std::vector<std::string>{"text"});
    EXPECT_FALSE(chooser());
}

TEST_F(MediaShareScreenTest, TheChooserOffersItsRowsInOrderAtItsSize) {
    struct Case {
        const char* name;
        bool audio, video;
        std::vector<MediaShareTypes> rows;
        double height;
    };
    // Each row is 50 high, so two rows make 100 and three make 150. Text comes first in every
    // case, and audio before video.
    const std::vector<Case> cases = {
        {"audio only", true, false, {MediaShareTypes::text, MediaShareTypes::audio}, 100},
        {"video only", false, true, {MediaShareTypes::text, MediaShareTypes::video}, 100},
        {"both", true, true, {MediaShareTypes::text, MediaShareTypes::audio, MediaShareTypes::video}, 150},
    };
    for (const auto& c : cases) {
        allow(c.audio, c.video);
        // Starts each case with the bar showing, so that the check below sees what opening the
        // chooser does to it.
        screen->hideActionBar(false);
        screen->selectionActions().actionSharePressed();
        auto shown = chooser();
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(shown->rows(), c.rows) << c.name;
        EXPECT_EQ(shown->preferredContentHeight, c.height) << c.name;
        // Compares only that the chooser uses the computed width; the numbers behind that width
        // have their own test below.
        EXPECT_EQ(shown->preferredContentWidth, screen->selectionActions().shareMediaWidth(tab->collection->getFeatures())) << c.name;
        EXPECT_FALSE(screen->views()->actionBarHidden) << c.name << ": the bar stays under the chooser";
        EXPECT_TRUE(tab->shares.empty()) << c.name;
        // Closed before the next round, so that chooser() cannot find this one again and check old
        // rows against new permissions.
        shown->dismiss(false);
    }
}

TEST_F(MediaShareScreenTest, TheChooserIsAtLeast203WideAndCountsOnlyTheOfferedRowsTexts) {
    // Only the text row has a least width: 143 and the 60 added below give the 203 of the test's
    // name. With texts measured at 130, 170 and 200 for text, audio and video, audio alone gives
    // 170 + 60 = 230; video's 200 counts only once video is allowed.
    const double text = std::max(143.0, measured(common::CommonStringId::SHARE_TEXT));
    const double audio = measured(common::CommonStringId::SHARE_AUDIO);
    const double video = measured(common::CommonStringId::SHARE_VIDEO);
    struct Case {
        bool audio, video;
        double width;
    };
    for (const Case& c : std::vector<Case>{{false, false, text + 60},
                                           {true, false, std::max(text, audio) + 60},
                                           {false, true, std::max(text, video) + 60},
                                           {true, true, std::max({text, audio, video}) + 60}}) {
        allow(c.audio, c.video);
        // The width can be asked for without opening the chooser, which also allows the case where
        // neither kind of media is offered.
        const double width = screen->selectionActions().shareMediaWidth(tab->collection->getFeatures());
        EXPECT_DOUBLE_EQ(width, c.width) << c.audio << c.video;
        EXPECT_GE(width, 203);
    }
}

// A clip's row hides the bar at once (the clip is made first); the text's keeps it, as its share
// menu opens at the bar's share button.
TEST_F(MediaShareScreenTest, AChosenRowSharesOnTheTab1point1SecondsLaterAndAClipsHidesTheBarAtOnce) {
    allow(true, true);
    struct Case {
        int row;
        std::vector<std::string> shares;
        bool barHidden;
    };
    // With both kinds allowed the rows are text, audio and video, so 0, 1 and 2 choose them in
    // that order.
    for (const Case& c : std::vector<Case>{{0, {"text"}, false}, {1, {"audio"}, true}, {2, {"video"}, true}}) {
        tab->shares.clear();
        // The audio case leaves the bar hidden; without bringing it back, the video case would
        // pass even if its row hid nothing.
        screen->hideActionBar(false);
        screen->selectionActions().actionSharePressed();
        auto shown = chooser();
        ASSERT_TRUE(shown);
        // The local pointer keeps the chooser alive while it closes itself and the screen lets go
        // of it.
        shown->didSelectRow(c.row);
        EXPECT_FALSE(chooser()) << "the chooser closes itself";
        EXPECT_EQ(screen->views()->actionBarHidden, c.barHidden) << c.row;
        // 1099 ms and then 1 ms: the share must not come before 1.1 s have passed, nor later than
        // that.
        runFor(std::chrono::milliseconds(1099));
        EXPECT_TRUE(tab->shares.empty()) << c.row;
        runFor(std::chrono::milliseconds(1));
        EXPECT_EQ(tab->shares, c.shares) << c.row;
    }
    // The list still holds the "video" of the last round and is left so on purpose: a share
    // started by this call would add a second entry.
    screen->shareMedia(MediaShareTypes::singleImageVideo);
    runFor(std::chrono::milliseconds(1100));
    EXPECT_EQ(tab->shares, std::vector<std::string>{"video"}) << "a single-picture video is never a choice";
}

TEST_F(MediaShareScreenTest, TheProgressPanelShowsAndIsDismissedOnce) {
    screen->showMediaCreationInProgress();
    auto panel = screen->getMediaCreationInProgress();
    ASSERT_TRUE(panel);
    // The panel is both the screen presented and the one the reading screen remembers; a dismissal
    // has to clear the two together, as the checks below show.
    EXPECT_EQ(screen->presentedScreen(), panel);
    EXPECT_EQ(panel->creatingMedia, context->getString(common::CommonStringId::VIDEO_CREATING_VIDEO));
    screen->dismissMediaCreationInProgress();
    EXPECT_FALSE(screen->getMediaCreationInProgress());
    EXPECT_FALSE(screen->presentedScreen());
    screen->dismissMediaCreationInProgress();  // nothing left to dismiss
    EXPECT_FALSE(screen->getMediaCreationInProgress());
}

TEST_F(MediaShareScreenTest, TheProgressPanelFollowsTheVideoBeingMadeWithoutRunningBack) {
    screen->showMediaCreationInProgress();
    auto panel = screen->getMediaCreationInProgress();
    ASSERT_TRUE(panel);
    // The progress is an optional value: empty means that nothing has been reported, which differs
    // from a report of 0.
    EXPECT_FALSE(panel->progress()) << "no bar before the first report";
    EXPECT_EQ(panel->progressText(), u"");
    // A reference to the maker's own callback, which the panel set when it was shown. Calling it
    // stands for a report from a running video, with no video being made.
    const auto& report = app::AudioVideoFileManager::sharedInstance().videoProgress;
    ASSERT_TRUE(report) << "the panel asks the maker for its progress";
    struct Case {
        double reported;
        double shown;
        const char16_t* text;
    };
    // The cases run in order on one panel, and each builds on the value before. -0.5 is raised to
    // 0 and 1.7 lowered to 1; 0.1 after 0.25 and a NaN change nothing. The percentage is cut, not
    // rounded, so 0.999 reads 99 % and 100 % appears only at the end.
    const Case cases[] = {
        {-0.5, 0.0, u"0 %"}, {0.25, 0.25, u"25 %"}, {0.1, 0.25, u"25 %"},  // never back
        {std::nan(""), 0.25, u"25 %"}, {0.999, 0.999, u"99 %"}, {1.7, 1.0, u"100 %"},
    };
    for (const Case& c : cases) {
        report(c.reported);
        ASSERT_TRUE(panel->progress()) << c.reported;
        EXPECT_DOUBLE_EQ(*panel->progress(), c.shown) << c.reported;
        EXPECT_EQ(panel->progressText(), c.text) << c.reported;
    }
    screen->dismissMediaCreationInProgress();
    // After the dismissal the test's pointer is dropped as well; the weak one then shows whether
    // the maker's callback kept the panel alive.
    std::weak_ptr<app::MediaCreationInProgressViewController> gone = panel;
    panel.reset();
    report(0.5);  // a report after the panel has gone reaches nothing
    EXPECT_TRUE(gone.expired());
    // The maker is shared between tests, so the dismissed panel's callback is taken out and the
    // next test starts with none.
    app::AudioVideoFileManager::sharedInstance().videoProgress = nullptr;
}

}  // namespace
