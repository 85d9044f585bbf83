#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "CustomNavBar/BottomNavigationSupport.h"
#include "screenkit/LayoutConstraint.h"
#include "radio/SpinningCircleView.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <functional>
#include <memory>

namespace common {
class NavigationMenuItem;
}
namespace rizezivor {
class RadioStation;
}

namespace app {

/// The radio screen: one internet radio station of the publication, its name as the title and
/// its picture, a play and a pause button, a ring that turns while the stream plays, and the
/// app's bottom navigation bar. It plays the stream with a player of its own (never the chapter
/// audio's), made afresh at each press of play from the station's address: an "http" or
/// "https" address only. A stream that cannot be played, or stops, is shown: the ring stops,
/// the play button comes back and an alert says why. Main thread only.
class RadioViewController : public CommonViewController {
public:
    RadioViewController();
    ~RadioViewController() override;

    /// The station shown; set before the screen loads.
    std::shared_ptr<rizezivor::RadioStation> radioStation;

    void viewDidLoad() override;
    /// The ring follows the place its layout gives the spinner view.
    void viewDidLayoutSubviews();
    void playButtonPressed();
    void pauseButtonPressed();
    /// A press of a bottom-bar button: its item is kept and the screen is left.
    void bottomNavButtonPressed(const BottomNavigationSupport::TapHandler& handler);
    void updateBottomNavigationBarColors();

    /// The item pressed on the bottom bar, for the reading screen.
    std::shared_ptr<common::NavigationMenuItem> navItemPressed;
    /// What leaving through the bottom bar does (the reading screen's unwind).
    std::function<void(RadioViewController&)> bottomBarPressedInRadio;

    // ---- The views, as the layout gives them ----------------------------------------------------
    std::shared_ptr<platform::View> bottomNavBarView = std::make_shared<platform::View>();
    BottomNavigationSupport::Toolbar bottomNavBarToolBar;
    std::shared_ptr<platform::View> bottomNavBarDivider = std::make_shared<platform::View>();
    /// The bar's height; 0 when the publication has no bottom-bar items.
    LayoutConstraint bottomNavBarHeightConstraint{49};
    std::shared_ptr<platform::View> spinnerView = std::make_shared<platform::View>();
    std::shared_ptr<platform::ImageView> stationImageView = std::make_shared<platform::ImageView>();
    std::shared_ptr<platform::Button> playButton = std::make_shared<platform::Button>();
    std::shared_ptr<platform::Button> pauseButton = std::make_shared<platform::Button>();
    std::shared_ptr<platform::Button> customBackButton;
    BottomNavigationSupport bottomNavBarSupport;
    const std::shared_ptr<SpinningCircleView> spinningCircleView = std::make_shared<SpinningCircleView>();

    /// The stream player; none before the first press of play (or for an address refused).
    const std::unique_ptr<platform::AudioPlayer>& player() const { return mPlayer; }
    /// Whether a picture was read from the assets for the station.
    bool stationImageLoaded() const { return mImageLoaded; }

    void* nativeContentWidget() override;

private:
    void loadStationImage();
    void configure();
    void configureSpinningCircleView();
    void configureAudioPlayer();
    void streamFailed(const common::String& reason);
    void updateNativeView();

    std::unique_ptr<platform::AudioPlayer> mPlayer;
    bool mImageLoaded = false;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
