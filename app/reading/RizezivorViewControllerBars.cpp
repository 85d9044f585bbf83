// The reading screen's own navigation bar: its buttons, made once when the view loads; the
// left group and the right-hand actions of each button set, fitted to the width with the
// surplus in the More drop-down; and the bar refresh that chooses the set for the screen's
// state.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingScreenNavBar.h"
#include "screenkit/ReadingScreenViews.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "plans/PlansManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/contents/Contents.h"
#include "interfaces/TabPageDelegate.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace app {

namespace {

/// The width shares of the title buttons.
constexpr double kBookTitleShare = 0.6;
constexpr double kChapterTitleShareWithAudioSection = 0.3;
constexpr double kChapterTitleShare = 0.2;
/// The left group's leading inset in a narrow multitasking window, and otherwise.
constexpr double kMultitaskingLeading = 78;
constexpr double kNormalLeading = 8;

std::shared_ptr<Book> currentCollectionBook(const std::shared_ptr<Vedodurod>& ctx) {
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    return collection ? collection->getCurrentBook() : nullptr;
}

/// The reader is in a reading plan whose back button is on.
bool planBackButtonShown() { return PlansManager::sharedInstance().showBackButtonForPlan(); }

}  // namespace

std::shared_ptr<NavBarButton> RizezivorViewController::makeNavIconButton(const char16_t* image, const char* identifier,
                                                                        const char* name, const char16_t* toolTip,
                                                                        void (RizezivorViewController::*handler)()) {
    auto button = CustomNavigationBar::makeBarButton(image, common::String::null(), std::nullopt,
                                                     platform::Color::white(), [weak = weakSelf(), handler] {
                                                         if (auto screen = weak.lock()) ((*screen).*handler)();
                                                     });
    button->accessibilityIdentifier = identifier;
    button->accessibilityLabel = name;
    button->toolTip = toolTip;
    return button;
}

std::shared_ptr<ReadingScreenNavBar> RizezivorViewController::makeNavBar() {
    auto parts = std::make_shared<ReadingScreenNavBar>();
    auto ctx = context();
    const platform::Color iconColour =
        ctx && ctx->getLibrary() ? ctx->getColorFromName_name(u"ActionBarIconColor") : platform::Color::white();
    auto titleButton = [this, &iconColour](void (RizezivorViewController::*handler)()) {
        return CustomNavigationBar::makeNavTitleButton(u"", [weak = weakSelf(), handler] {
            if (auto screen = weak.lock()) ((*screen).*handler)();
        }, iconColour);
    };
    parts->navBookButton = titleButton(&RizezivorViewController::navBookButtonPressed);
    parts->navBookButton->accessibilityIdentifier = "BookButton";
    parts->navBookButton->toolTip = u"Choose a book (Ctrl+B)";
    parts->navChapterButton = titleButton(&RizezivorViewController::navChapterButtonPressed);
    parts->navChapterButton->accessibilityIdentifier = "ChapterButton";
    parts->navChapterButton->toolTip = u"Choose a chapter (Ctrl+L)";

    using Self = RizezivorViewController;
    parts->navMenuButton =
        makeNavIconButton(u"menu", "menu", "Menu", u"Menu (F9)", &Self::slideMenuButtonPressed);
    parts->navSearchButtonView =
        makeNavIconButton(u"ic_search", "search", "Search", u"Search (Ctrl+F)", &Self::navSearchPressed);
    parts->navFontButtonView = makeNavIconButton(u"ic_action_font_bigger", "text size", "Text size and theme",
                                                 u"Text size and theme (Ctrl+Shift+A)", &Self::navFontPressed);
    parts->navLayoutButtonView =
        makeNavIconButton(u"ic_menu_book", "layout", "Layout", u"Layout (Ctrl+Shift+L)", &Self::navLayoutPressed);
    parts->navAudioButton =
        makeNavIconButton(u"ic_action_volume_muted", "muted", "Turn audio on", u"Turn audio on (Ctrl+M)", &Self::audioButtonPressed);
    parts->navAudioOffButton =
        makeNavIconButton(u"ic_action_volume_on", "volumeOn", "Turn audio off", u"Turn audio off (Ctrl+M)", &Self::audioButtonOffPressed);
    parts->navFullscreenButton =
        makeNavIconButton(u"ic_fullscreen", "fullscreen", "Full screen", u"Full screen (F11)", &Self::fullScreenButtonPressed);
    parts->navMoreButton =
        makeNavIconButton(u"ic_more", "more", "More", u"More (F10)", &Self::moreNavButtonPressed);
    parts->homeButtonCustomButton = makeNavIconButton(
        u"ic_home", "home", "Home", u"Home (Alt+Home); the first contents page: right click (Shift+Alt+Home)",
        &Self::homeButtonPressed);

    const common::String titleOfContents = contentsTitle();
    parts->navContentsTitleButton = titleButton(&RizezivorViewController::contentsTitlePressed);
    parts->navContentsTitleButton->accessibilityIdentifier = "contents title";
    parts->navContentsTitleButton->toolTip = u"Back to the chapter (Ctrl+L)";
    CustomNavigationBar::setNavTitleButtonTitle(parts->navContentsTitleButton, titleOfContents, iconColour,
                                                platform::Font::systemFont(17));

    parts->customNavBar = std::make_shared<CustomNavigationBar>();
    parts->customNavBar->onChange = [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->navBarDidChange();
    };
    if (ctx && ctx->getLibrary()) parts->customNavBar->setBarBackgroundColor(ctx->getBarBackgroundColor());
    parts->customNavBar->setButtonTintColor(platform::Color::white());
    return parts;
}

common::String RizezivorViewController::contentsTitle() const {
    return contents ? contents->getContentsTitle() : common::String(u"");
}

void RizezivorViewController::setupCustomNavBar() {
    hideStandardToolbar(true, false);
    if (!mNavBar) mNavBar = makeNavBar();
    // The page area lies below the bar.
    if (auto* shownViews = views()) shownViews->pageViewContainerTopConstraint =
        ReadingScreenViews::PageTopAnchor::CustomNavigationBarBottom;
    navBarDidChange();
}

void RizezivorViewController::hideStandardToolbar(bool hide, bool) {
    auto navigation = navigationController();
    if (!navigation || navigation->navigationBar().hidden == hide) return;
    navigation->navigationBar().hidden = hide;
    navigation->navigationBarDidChange();
}

void RizezivorViewController::applyNavBarTheme() {
    hideStandardToolbar(true, false);
    auto ctx = context();
    if (mNavBar && ctx && ctx->getLibrary()) mNavBar->customNavBar->applyTheme(*ctx);
}

void RizezivorViewController::setNavBarDirection(bool rightToLeft) {
    if (!mNavBar) return;
    mNavBar->customNavBar->setSemanticContent(rightToLeft ? CustomNavigationBar::Direction::RightToLeft
                                                          : CustomNavigationBar::Direction::LeftToRight);
}

void RizezivorViewController::updateCustomNavBarLayout() {
    if (!mNavBar) return;
    mNavBar->customNavBar->setLeftStackLeadingConstant(isMultitasking() ? kMultitaskingLeading : kNormalLeading);
}

std::vector<std::shared_ptr<platform::View>> RizezivorViewController::getCustomNavBarLeftViews(
    const common::String& buttonSet) {
    mCurrentButtonSet = buttonSet;
    if (!mNavBar) return {};
    const ReadingScreenNavBar& parts = *mNavBar;
    if (buttonSet == Constants::navContents) {
        const bool previous = contents && contents->hasPreviousScreens();
        return {previous ? parts.homeButtonCustomButton : parts.navMenuButton, parts.navContentsTitleButton};
    }
    if (buttonSet != Constants::navNoAudio && buttonSet != Constants::navAudioOn && buttonSet != Constants::navAudioOff) {
        return {};
    }
    auto current = currentCollectionBook(context());
    const bool showHome = (contents && contents->hasContentsScreen() && contents->contentsShowArrow()) ||
                          (isSongBook() && !displayingSongList()) || planBackButtonShown();
    std::vector<std::shared_ptr<platform::View>> views{showHome ? parts.homeButtonCustomButton : parts.navMenuButton,
                                                       parts.navBookButton};
    if (current && current->showChapterSelector()) views.push_back(parts.navChapterButton);
    return views;
}

std::vector<std::shared_ptr<platform::View>> RizezivorViewController::getCustomNavBarRightViews(
    const common::String& buttonSet, int maxButtons) {
    if (!mNavBar) return {};
    ReadingScreenNavBar& parts = *mNavBar;
    parts.moreDropdownText.clear();
    auto ctx = context();
    const bool loaded = ctx && ctx->getLibrary();
    auto collection = loaded ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    const bool contentsSet = buttonSet == Constants::navContents;
    const bool audioSet = buttonSet == Constants::navAudioOn || buttonSet == Constants::navAudioOff;

    std::vector<NavRightButton> actions;
    if (audioSet && loaded && ctx->configHasFeature(rizezivor::RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF) &&
        current && !current->hasAudioSection()) {
        const bool showOff = buttonSet == Constants::navAudioOn && !mAudioOffPressed;
        actions.push_back({showOff ? parts.navAudioOffButton : parts.navAudioButton, u""});
    }
    if (current && current->isUsingPetalPlayer() && !contentsSet) actions.push_back({parts.navFullscreenButton, u""});
    if (loaded && ctx->configHasFeature(common::CommonFeatureName::SEARCH) &&
        !(collection && collection->isFromUserAddedYouVersion())) {
        actions.push_back({parts.navSearchButtonView, ctx->getString(common::CommonStringId::MENU_SEARCH)});
    }
    bool textSize = false;
    if (contentsSet) {
        textSize = loaded && ctx->getLibrary()->getContents().getFeatures().hasFeature(u"show-text-size-button");
    } else {
        textSize = !(current && current->isUsingPetalPlayer()) && loaded && ctx->showTextSizeButton();
    }
    if (textSize) {
        actions.push_back({parts.navFontButtonView, ctx->getString(common::CommonStringId::MENU_TEXT_APPEARANCE)});
    }
    if (loaded && ctx->navBarShowConfigButton()) {
        actions.push_back({parts.navLayoutButtonView, ctx->getString(rizezivor::RizezivorStringId::MENU_LAYOUT)});
    }
    auto views = addRightButtons(actions, maxButtons);
    for (const auto& view : views) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) button->tintColor = platform::Color::white();
    }
    return views;
}

std::vector<std::shared_ptr<platform::View>> RizezivorViewController::addRightButtons(
    const std::vector<NavRightButton>& buttons, int maxButtons) {
    std::vector<std::shared_ptr<platform::View>> shown;
    if (!mNavBar) return shown;
    const bool overflow = maxButtons < static_cast<int>(buttons.size());
    for (const NavRightButton& action : buttons) {
        if (overflow && static_cast<int>(shown.size()) >= maxButtons - 1) {
            mNavBar->moreDropdownText.push_back(action);
        } else {
            shown.push_back(action.button);
        }
    }
    if (overflow) shown.push_back(mNavBar->navMoreButton);
    return shown;
}

void RizezivorViewController::updateNavigationButtons() {
    if (mNavBar) ++mNavBar->pendingRightRebuilds;
    platform::mainQueue().post([weak = weakSelf()] {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->mNavBar) --screen->mNavBar->pendingRightRebuilds;
        screen->arrangeRightBarButtons();
    });
}

void RizezivorViewController::arrangeRightBarButtons() {
    if (!mNavBar) return;
    // Several refreshes in one turn of the main queue need one rebuild: the last one's.
    if (mNavBar->pendingRightRebuilds > 0) return;
    const int budget = mNavBar->customNavBar->maxNumberRightButtons(nativeContentSize().first);
    mNavBar->customNavBar->setRightItems(getCustomNavBarRightViews(mCurrentButtonSet, budget));
}

void RizezivorViewController::updateNavBar() {
    auto ctx = context();
    const bool loaded = ctx && ctx->getLibrary();
    auto current = book();
    const double chapterShare =
        current && current->hasAudioSection() ? kChapterTitleShareWithAudioSection : kChapterTitleShare;
    common::String set;
    if (mDisplayingContents) {
        set = Constants::navContents;
        setToolbarHidden(true);
    } else if (current && current->isQuizBook()) {
        set = loaded && ctx->getConfig().isQuizAudioOn() ? Constants::navAudioOn : Constants::navAudioOff;
        setToolbarHidden(true);
    } else if (mCurrentChapterHasAudio) {
        if (audioIsOn() && !mFullscreen) {
            set = Constants::navAudioOn;
            setToolbarHidden(false);
        } else {
            set = Constants::navAudioOff;
            setToolbarHidden(true);
        }
    } else {
        set = Constants::navNoAudio;
        setAudioOn(false);
        setToolbarHidden(true);
    }
    auto left = getCustomNavBarLeftViews(set);
    if (mNavBar) {
        mNavBar->customNavBar->setLeftItems(
            left, {{mNavBar->navBookButton.get(), kBookTitleShare}, {mNavBar->navChapterButton.get(), chapterShare}});
    }
    mCurrentButtonSet = set;
    updateNavigationButtons();
}

}  // namespace app
