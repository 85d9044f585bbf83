/*
 * Plays a radio station's stream and shows its image, a turning ring and a bottom navigation bar.
 * The play and pause buttons swap places through their hidden flags, and the ring turns while the
 * screen counts as playing. Pressing play sets up a player for the station's address; its end and
 * failure events come back to streamFailed, which returns the screen to its stopped look and tells
 * the reader. The station has to be set before the view loads, since the image and title are read
 * then.
 */
#include "radio/RadioViewController.h"

#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/config/StyleName.h"

namespace app {

namespace {

constexpr double kRingSide = 120;
constexpr double kRingLine = 10;

std::shared_ptr<Vedodurod> radioContext() { return Vedodurod::sharedInstance(); }

}  // namespace

RadioViewController::RadioViewController() = default;

RadioViewController::~RadioViewController() { KAV_LOG_INFO("RadioViewController: **** DEINIT ****"); }

void RadioViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    auto context = radioContext();
    if (context && context->getLibrary()) {
        const platform::Color background = context->getViewerBackgroundColor();
        for (platform::View* view : {static_cast<platform::View*>(spinnerView.get()),
                                     static_cast<platform::View*>(stationImageView.get())}) {
            view->backgroundColor = background;
        }
    }
    // The button actions and the bar's action hold the screen weakly, since the screen owns the
    // objects that keep them and a shared pointer would form a cycle.
    std::weak_ptr<RadioViewController> weak = std::static_pointer_cast<RadioViewController>(shared_from_this());
    // The height goes through the toolbar: the constraint's value is copied in, the build may
    // change it, and the result is copied back to the constraint.
    bottomNavBarToolBar.heightConstraint = bottomNavBarHeightConstraint.constant;
    bottomNavBarSupport.buildBottomNavigationBar(
        [weak](BottomNavigationSupport::TapHandler& pressed) {
            if (auto screen = weak.lock()) screen->bottomNavButtonPressed(pressed);
        },
        bottomNavBarToolBar);
    bottomNavBarHeightConstraint.constant = bottomNavBarToolBar.heightConstraint;
    updateBottomNavigationBarColors();
    customBackButton = setCustomBackButton([weak] {
        if (auto screen = weak.lock()) screen->backButtonPressedReturn();
    });
    loadStationImage();
    configure();
    configureSpinningCircleView();
    if (radioStation && !radioStation->getName().isNull()) navigationItem().title = radioStation->getName();
    playButton->addAction([weak] {
        if (auto screen = weak.lock()) screen->playButtonPressed();
    });
    pauseButton->addAction([weak] {
        if (auto screen = weak.lock()) screen->pauseButtonPressed();
    });
}

void RadioViewController::viewDidLayoutSubviews() {
    const platform::Rect& spinner = spinnerView->frame;
    // The ring starts 20 left of and above the spinner and is 120 wide, which centres it on a
    // spinner of 80. With the spinner at x 100, the ring runs from 80 to 200 and both have their
    // middle at 140.
    spinningCircleView->frame = {spinner.x - 20, spinner.y - 20, kRingSide, kRingSide};
}

void RadioViewController::loadStationImage() {
    auto context = radioContext();
    if (!radioStation || !radioStation->hasImageFilename() || !context) return;
    // The loaded flag is set together with the image, so a missing file leaves the view's earlier
    // image and the flag untouched.
    if (auto image = context->loadImageFromAssets_filename(radioStation->getImageFilename(false))) {
        stationImageView->image = image;
        mImageLoaded = true;
    }
}

void RadioViewController::configure() {
    const platform::Color darkGray{1.0 / 3, 1.0 / 3, 1.0 / 3, 1};
    pauseButton->tintColor = darkGray;
    playButton->tintColor = darkGray;
}

void RadioViewController::configureSpinningCircleView() {
    spinningCircleView->configure(kRingSide, kRingLine);
    // Called directly so that the ring has its frame at once, without waiting for the next layout
    // pass.
    viewDidLayoutSubviews();
    spinningCircleView->setCircleColor({1.0 / 3, 1.0 / 3, 1.0 / 3, 1});
    spinningCircleView->setTrackColor({2.0 / 3, 2.0 / 3, 2.0 / 3, 1});
}

void RadioViewController::updateBottomNavigationBarColors() {
    auto context = radioContext();
    if (!context || !context->getLibrary()) return;
    const auto collection = context->getBookManager().getCurrentBookCollection();
    bottomNavBarDivider->backgroundColor = context->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1, collection);
    bottomNavBarToolBar.barTintColor = context->getBarBackgroundColor_style(common::CommonStyleName::UI_BOTTOM_NAVIGATION);
    bottomNavBarToolBar.tintColor = context->getBarButtonColor_style(common::CommonStyleName::UI_BOTTOM_NAVIGATION);
    bottomNavBarView->backgroundColor =
        context->getBackgroundColorFromStyle(common::CommonStyleName::UI_BOTTOM_NAVIGATION, collection, false);
    bottomNavBarSupport.updateBottomNavigationBarSelection(common::NavigationMenuItemType::PLANS);
}

// Makes a new player for the station's stream. Since play calls this each time, going on after a
// pause opens the stream again instead of resuming the paused player. No station counts as a null
// address and is turned down like an unsuitable one.
void RadioViewController::configureAudioPlayer() {
    // The desktop has no audio session whose category could be set: playback needs none.
    const common::String address = radioStation ? radioStation->getStreamUrl() : common::String::null();
    // Only a web stream: a local file or another scheme is not a station's stream.
    if (address.isNull() || !platform::AudioPlayer::isAcceptedLocation(address) ||
        platform::AudioPlayer::isLocalLocation(address)) {
        KAV_LOG_WARNING("RadioViewController: the station's stream address is not an http or https address");
        return;
    }
    auto made = platform::AudioPlayer::create();
    std::weak_ptr<RadioViewController> weak = std::static_pointer_cast<RadioViewController>(shared_from_this());
    // The events are connected before the source is set, so a failure while opening the stream is
    // already reported. Both handlers end in streamFailed: a station's stream is not expected to
    // finish, so its end is treated like an error.
    made->setEvents({nullptr,
                     [weak] {
                         if (auto screen = weak.lock()) screen->streamFailed(u"The stream ended.");
                     },
                     [weak](const common::String& reason) {
                         if (auto screen = weak.lock()) screen->streamFailed(reason);
                     }});
    made->setSource(address);
    // The finished player replaces the earlier one last, after its events and source are in place.
    mPlayer = std::move(made);
}

void RadioViewController::playButtonPressed() {
    pauseButton->hidden = false;
    playButton->hidden = true;
    spinningCircleView->animate(true);
    configureAudioPlayer();
    if (mPlayer) mPlayer->play();
    updateNativeView();
}

void RadioViewController::pauseButtonPressed() {
    pauseButton->hidden = true;
    playButton->hidden = false;
    spinningCircleView->animate(false);
    if (mPlayer) mPlayer->pause();
    updateNativeView();
}

// Sets the same look as a press on pause but leaves the player alone, then shows the reason in an
// alert. The title is the station's name, or empty without one, and the button text falls back to
// "OK" without a library.
void RadioViewController::streamFailed(const common::String& reason) {
    // Shown as stopped, and said: the ring must not turn over silence.
    pauseButton->hidden = true;
    playButton->hidden = false;
    spinningCircleView->animate(false);
    updateNativeView();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = radioStation && !radioStation->getName().isNull() ? radioStation->getName() : common::String(u"");
    alert->message = reason;
    auto context = radioContext();
    alert->actions.push_back({context && context->getLibrary() ? context->getOKString() : common::String(u"OK"),
                              platform::AlertController::ActionStyle::Default, nullptr});
    present(alert, true);
}

void RadioViewController::bottomNavButtonPressed(const BottomNavigationSupport::TapHandler& handler) {
    auto item = bottomNavBarSupport.getMenuItemPressed(handler);
    if (!item) return;
    // The item is stored before the callback runs, so whoever receives the screen can read from it
    // which item was pressed. A press that belongs to no item changes nothing.
    navItemPressed = item;
    if (bottomBarPressedInRadio) bottomBarPressedInRadio(*this);
}

}  // namespace app
