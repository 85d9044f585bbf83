/*
 * Chooses the reading screen's colour theme from the system appearance, the stored dark-mode pick
 * and the configuration, then recolours the screen. The choices end in loadColorTheme, which makes
 * the theme current before any view is coloured. A system change takes a longer path: the observer
 * schedules a delayed step, which compares the appearance with the last one handled and chooses
 * again if they differ. Start-up should go through updateColorThemeRespectingDarkMode(true), which
 * records that first appearance.
 */
#include "screenkit/ReadingScreenColorTheme.h"

#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "defaults/DefaultsWrapper.h"
#include "screenkit/ReadingScreenViews.h"

#include "common/config/color/CommonDefaultColors.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"

namespace app {

using common::CommonDefaultColors;

ReadingScreenColorTheme::ReadingScreenColorTheme(Vedodurod& context, ReadingScreenViews& views,
                                                 ReadingScreenColorThemeHost& host, DefaultsWrapper& defaults,
                                                 platform::SystemAppearance& appearance)
    : mContext(context), mViews(views), mHost(host), mDefaults(defaults), mAppearance(appearance) {}

ReadingScreenColorTheme::~ReadingScreenColorTheme() {
    // The observer captures this, so it must not outlive the object.
    if (mObserver) mAppearance.removeObserver(*mObserver);
}

std::optional<common::String> ReadingScreenColorTheme::darkModeColorThemeOverride() const {
    return mDefaults.value(DefaultsKey::DarkModeColorThemeOverrideKey);
}

void ReadingScreenColorTheme::setDarkModeColorThemeOverride(const std::optional<common::String>& theme) {
    mDefaults.set(theme, DefaultsKey::DarkModeColorThemeOverrideKey);
}

// A pick is stored only while the system is dark. Picking DARK there clears the stored value
// instead, because DARK is what a missing pick means; a pick made in light appearance just becomes
// the current theme.
void ReadingScreenColorTheme::overrideLightDarkModeAutoColorTheme(const common::String& theme) {
    if (systemIsDark()) {
        if (theme == CommonDefaultColors::DARK) setDarkModeColorThemeOverride(std::nullopt);
        else setDarkModeColorThemeOverride(theme);
    }
    loadColorTheme(theme);
}

// The configuration takes the theme first, so that the host's steps and the colour lookups below
// run with it current. The notification goes out before setButtonColors, so code that runs during
// the post cannot count on the new button tints in mViews.
void ReadingScreenColorTheme::loadColorTheme(const common::String& theme) {
    mContext.getConfig().setCurrentColorTheme(theme);
    mHost.updateBarTheme();
    mHost.setEdgeViewColor();
    mViews.rootViewBackground = mContext.getViewerBackgroundColor();
    platform::NotificationCenter::defaultCenter().post(kColorThemeChangedNotification);
    setButtonColors();
    mHost.updateBottomNavigationBarColors();
}

void ReadingScreenColorTheme::updateColorThemeRespectingDarkMode(bool useConfigDefault) {
    // Start-up records the appearance it chose for: otherwise the first change after it
    // would be taken for the first report and ignored.
    if (useConfigDefault) mLastInterfaceStyle = mAppearance.interfaceStyle();
    // Without a dark theme to offer, the appearance has no say: nothing is loaded or recoloured,
    // but a start-up call has already recorded the appearance.
    if (!mContext.isDarkThemeAvailable()) return;
    common::String theme;
    if (systemIsDark()) {
        // The stored pick is read back unchecked from the defaults store: one that names no
        // theme the publication offers (an update removed it, or the store holds junk) counts
        // as no pick.
        auto pick = darkModeColorThemeOverride();
        if (pick && !mContext.isThemeAvailable_theme(*pick)) pick.reset();
        theme = pick.value_or(CommonDefaultColors::DARK);
    } else if (useConfigDefault) {
        theme = mContext.getConfig().getCurrentColorTheme();
    } else {
        // Light appearance after start-up: the current theme may still be the dark one, so the
        // choice is made afresh.
        theme = getDefaultTheme();
    }
    loadColorTheme(theme);
}

// Sepia stays if it is current, for example after being picked in dark appearance, and it stands
// in when NORMAL is not offered. From DARK with NORMAL on offer, the result is NORMAL.
common::String ReadingScreenColorTheme::getDefaultTheme() const {
    if (mContext.isSepiaThemeAvailable() && (mContext.themeIsSepia() || !mContext.isNormalThemeAvailable())) {
        return CommonDefaultColors::SEPIA;
    }
    return CommonDefaultColors::NORMAL;
}

void ReadingScreenColorTheme::traitCollectionDidChange(std::optional<platform::InterfaceStyle> previous) {
    const platform::InterfaceStyle now = mAppearance.interfaceStyle();
    // With nothing recorded yet, this report becomes the baseline, and the delayed step finds no
    // difference unless the appearance changes again.
    if (!mLastInterfaceStyle) mLastInterfaceStyle = now;
    if (previous != now) {
        // The step captures a raw this, so it first checks the weak pointer; mAlive goes away with
        // the object. Both run on the main thread, so the object cannot vanish between the check
        // and the call.
        std::weak_ptr<int> alive = mAlive;
        platform::mainQueue().postDelayed(kAppearanceChangeDelay, [this, alive] {
            if (alive.lock()) appearanceChangeSettled();
        });
    }
    mHost.updateCustomNavBarLayout();
}

void ReadingScreenColorTheme::appearanceChangeSettled() {
    // The appearance is read when the step runs: two quick changes leave the second step
    // nothing to do.
    const platform::InterfaceStyle now = mAppearance.interfaceStyle();
    // With Light recorded, a switch to Dark and back within the delay ends here: the appearance is
    // Light again and the theme stays.
    if (mLastInterfaceStyle == now) return;
    // The pick lasts for one dark period. It is dropped on leaving dark, so the next dark period
    // starts with DARK.
    if (now != platform::InterfaceStyle::Dark) setDarkModeColorThemeOverride(std::nullopt);
    mLastInterfaceStyle = now;
    updateColorThemeRespectingDarkMode();
    // loadColorTheme has done this already if a theme was loaded; the call matters when no dark
    // theme is offered and the update returned early.
    mHost.setEdgeViewColor();
}

// Reads the colours from the context, so the new theme must be current by now; loadColorTheme sees
// to that. The audio bar and the position bar share one background.
void ReadingScreenColorTheme::setButtonColors() {
    const auto collection = mContext.getBookManager().getCurrentBookCollection();
    const platform::Color audioBackground = mContext.getAudioBackgroundColor();
    mViews.positionViewBackground = audioBackground;
    mViews.vwAudioButtonBackground = audioBackground;
    mViews.audioDividerLineBackground = mContext.getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1, collection);
    mViews.actionBarBackground = mContext.getActionBarBackgroundColor();
    mHost.updateActionBarButtonColors();
    mViews.actionBarTint = mContext.getActionBarButtonColor();
    mViews.playPauseTint = mContext.getAudioPlayButtonColor_bc(collection);
    mViews.audioButtonTint = mContext.getAudioButtonColor_bc(collection);
    mViews.vwAudioButtonTint = mContext.themeIsDark() ? platform::Color::white() : platform::Color::black();
}

void ReadingScreenColorTheme::startObservingAppearance() {
    // A second call keeps the first registration; otherwise its token would be lost and each
    // change handled twice.
    if (mObserver) return;
    mObserver = mAppearance.addObserver([this](platform::InterfaceStyle previous) { traitCollectionDidChange(previous); });
}

}  // namespace app
