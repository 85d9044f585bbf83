// The radio screen: the station shown, its stream on a player of its own, the turning ring, and
// a stream that fails.

#include "../audio/AudioFixture.h"

#include "radio/RadioViewController.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/config/Config.h"

using namespace audiotest;

namespace {

class RadioScreenTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        open();
        station = std::make_shared<rizezivor::RadioStation>(u"r1");
        station->setName(u"Radio Jonah");
        station->setStreamUrl(u"https://radio.example.org/live.mp3");
    }
    std::shared_ptr<app::RadioViewController> made() {
        auto radio = std::make_shared<app::RadioViewController>();
        radio->radioStation = station;
        radio->spinnerView->frame = {100, 200, 80, 80};
        radio->navigationItem().title = u"before";
        radio->loadViewIfNeeded();
        return radio;
    }
    std::size_t playersMade() const { return players.made.size(); }
    std::shared_ptr<rizezivor::RadioStation> station;
};

TEST_F(RadioScreenTest, TheStationsNameAndPictureAreShownAndTheRingSitsAroundTheSpinner) {
    std::filesystem::copy_file(assets / "illustrations" / "ruth-field.png", assets / "station.png");
    station->setImageFilename(u"station.png");
    auto radio = made();
    EXPECT_EQ(radio->navigationItem().title, u"Radio Jonah");
    EXPECT_TRUE(radio->stationImageLoaded());
    ASSERT_NE(radio->stationImageView->image, nullptr);
    EXPECT_EQ(radio->spinningCircleView->frame, (platform::Rect{80, 180, 120, 120}));
    EXPECT_DOUBLE_EQ(radio->spinningCircleView->spinningCircle.strokeEnd, 0.25);
    EXPECT_DOUBLE_EQ(radio->spinningCircleView->trackLayer.lineWidth, 10);
    // The publication has no bottom bar: its height is 0.
    EXPECT_EQ(radio->bottomNavBarHeightConstraint.constant, 0);
    radio->spinnerView->frame = {10, 20, 80, 80};
    radio->viewDidLayoutSubviews();
    EXPECT_EQ(radio->spinningCircleView->frame, (platform::Rect{-10, 0, 120, 120}));

    // A station without a name keeps the title; an empty name sets an empty one. No picture
    // name: nothing is read.
    station = std::make_shared<rizezivor::RadioStation>(u"r2");
    EXPECT_EQ(made()->navigationItem().title, u"before");
    EXPECT_FALSE(made()->stationImageLoaded());
    station->setName(u"");
    EXPECT_EQ(made()->navigationItem().title, u"");
}

TEST_F(RadioScreenTest, EachPlayOpensTheStreamAfreshAndPauseStopsTheRingWhereItsHalfTurnEnds) {
    auto radio = made();
    const std::size_t before = playersMade();
    radio->pauseButtonPressed();
    EXPECT_TRUE(radio->pauseButton->hidden);
    EXPECT_FALSE(radio->playButton->hidden);
    EXPECT_FALSE(radio->spinningCircleView->turning());
    EXPECT_EQ(radio->player(), nullptr);

    radio->playButtonPressed();
    ASSERT_NE(radio->player(), nullptr);
    EXPECT_EQ(radio->player()->source(), u"https://radio.example.org/live.mp3");
    EXPECT_TRUE(radio->player()->playing());
    EXPECT_TRUE(radio->playButton->hidden);
    EXPECT_FALSE(radio->pauseButton->hidden);
    radio->playButtonPressed();
    EXPECT_EQ(playersMade(), before + 2);

    // Half a turn to pi in a second, back to 0 in the next, on and on.
    auto& ring = *radio->spinningCircleView;
    EXPECT_DOUBLE_EQ(ring.targetRotation(), app::SpinningCircleView::HalfTurn);
    runFor(1000ms);
    EXPECT_DOUBLE_EQ(ring.targetRotation(), 0);
    runFor(1000ms);
    EXPECT_DOUBLE_EQ(ring.targetRotation(), app::SpinningCircleView::HalfTurn);
    runFor(500ms);
    radio->pauseButtonPressed();
    EXPECT_DOUBLE_EQ(ring.shownRotation(), app::SpinningCircleView::HalfTurn);
    EXPECT_FALSE(radio->player()->playing());
    runFor(3s);
    EXPECT_FALSE(ring.turning());
    radio->playButtonPressed();
    runFor(1500ms);
    radio->pauseButtonPressed();
    EXPECT_DOUBLE_EQ(ring.shownRotation(), 0);
}

TEST_F(RadioScreenTest, ABottomBarButtonKeepsItsItemAndLeavesTheScreen) {
    auto item = std::make_shared<common::NavigationMenuItem>();
    item->setType(common::NavigationMenuItemType::fromString(u"search"));
    item->getTitle().add(u"default", u"Search");
    context->getConfig().getBottomNavigationItems().add(item);
    auto radio = made();
    int left = 0;
    radio->bottomBarPressedInRadio = [&left](app::RadioViewController&) { ++left; };
    EXPECT_EQ(radio->bottomNavBarHeightConstraint.constant, 49) << "the bar keeps its height with an item";
    ASSERT_EQ(radio->bottomNavBarSupport.bottomNavBarButtons.size(), 1u);
    const auto& button = radio->bottomNavBarSupport.bottomNavBarButtons.front();
    EXPECT_EQ(button.button->label->text, u"Search");
    button.handler->tap();
    EXPECT_EQ(radio->navItemPressed, item);
    EXPECT_EQ(left, 1);

    // A handler that is none of the bar's buttons keeps nothing and stays.
    app::BottomNavigationSupport::TapHandler stranger;
    radio->navItemPressed.reset();
    radio->bottomNavButtonPressed(stranger);
    EXPECT_EQ(radio->navItemPressed, nullptr);
    EXPECT_EQ(left, 1);
}

TEST_F(RadioScreenTest, AStreamThatFailsOrIsNoWebAddressIsNeverShownAsPlaying) {
    auto radio = made();
    radio->playButtonPressed();
    auto* stream = dynamic_cast<platform::FakeAudioPlayer*>(radio->player().get());
    ASSERT_NE(stream, nullptr);
    stream->fail(u"Could not resolve server name.");
    EXPECT_FALSE(radio->playButton->hidden);
    EXPECT_TRUE(radio->pauseButton->hidden);
    EXPECT_FALSE(radio->spinningCircleView->turning());
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(radio->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, u"Could not resolve server name.");

    // A station whose address is a local file, or another scheme, gets no player at all.
    for (const char16_t* address : {u"file:///etc/passwd", u"/home/reader/secret.mp3", u"ftp://radio.example.org/a"}) {
        station->setStreamUrl(address);
        auto other = made();
        other->playButtonPressed();
        EXPECT_EQ(other->player(), nullptr) << common::String(address).toUtf8();
    }
}

}  // namespace
