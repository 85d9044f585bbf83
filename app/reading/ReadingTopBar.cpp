// The reading screen's own navigation bar: its buttons, made once when the view loads; the
// left group and the right-hand actions of each button set, fitted to the width with the
// surplus in the More drop-down; the bar refresh that chooses the set for the screen's state;
// and the title buttons: the chapter title (its published character, its audio section's
// reference or its number in the collection's digits, with the selector's arrow), the book
// title (shortened to the book's abbreviation when it would take more than 0.6 of the bar),
// their fonts, and the contents screen's title.

#include "reading/ReadingTopBar.h"

#include "reading/ReadingScreenNavBar.h"
#include "reading/RizezivorViewController.h"
#include "screenkit/ReadingScreenViews.h"

#include "ApplicationCommon/Views/CommonViewController.h"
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
#include "screenkit/FontManager.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/Chapter.h"

#include <algorithm>

namespace app {

// The bar's parts stay unset until setupCustomNavBar makes them, so the methods that touch them
// test mNavBar first and do nothing, or return an empty result, before then.
ReadingTopBar::ReadingTopBar(RizezivorViewController& screen) : mScreen(screen) {}

ReadingTopBar::~ReadingTopBar() = default;

namespace {

/// The width shares of the title buttons.
constexpr double kBookTitleShare = 0.6;
// Used by updateNavBar for a book with an audio section, whose chapter title can be the section's
// reference text and so needs more room than a chapter number.
constexpr double kChapterTitleShareWithAudioSection = 0.3;
constexpr double kChapterTitleShare = 0.2;
/// The left group's leading inset in a narrow multitasking window, and otherwise.
constexpr double kMultitaskingLeading = 78;
constexpr double kNormalLeading = 8;

// The current collection's current book; null when the context, the collection or the book is
// missing, so callers must test it.
std::shared_ptr<Book> currentCollectionBook(const std::shared_ptr<Vedodurod>& ctx) {
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    return collection ? collection->getCurrentBook() : nullptr;
}

// The size used without a loaded library, and the default handed to the font manager when it looks
// up a title style.
constexpr double kTitleDefaultFontSize = 18;
// The comparison is strict: on a bar 400 wide the limit is 240, so a title measuring exactly 240
// stays whole and one of 241 is shortened.
constexpr double kTitleMaxShare = 0.6;

/// The reader is in a reading plan whose back button is on.
bool planBackButtonShown() { return PlansManager::sharedInstance().showBackButtonForPlan(); }

}  // namespace

// The tap closure holds the screen weakly, because the screen owns this bar and its buttons and a
// strong reference would keep it alive in a cycle. The handler is a member function pointer,
// called on the screen once it has been locked.
std::shared_ptr<NavBarButton> ReadingTopBar::makeNavIconButton(const char16_t* image, const char* identifier,
                                                                        const char* name, const char16_t* toolTip,
                                                                        void (RizezivorViewController::*handler)()) {
    auto button = CustomNavigationBar::makeBarButton(image, common::String::null(), std::nullopt,
                                                     platform::Color::white(), [weak = mScreen.weakSelf(), handler] {
                                                         // A tap that arrives after the screen is gone does
                                                         // nothing.
                                                         if (auto screen = weak.lock()) ((*screen).*handler)();
                                                     });
    // The window report builds its keys from this identifier with spaces turned into hyphens, so
    // "text size" is reported as "text-size"; changing an identifier changes the reported key.
    button->accessibilityIdentifier = identifier;
    button->accessibilityLabel = name;
    button->toolTip = toolTip;
    return button;
}

// Makes every button up front, whichever set is shown first. The sets later pick from these same
// objects, and navBarShows and navBarOffers find a button by comparing pointers, so a button must
// not be made anew while the bar lives.
std::shared_ptr<ReadingScreenNavBar> ReadingTopBar::makeNavBar() {
    auto parts = std::make_shared<ReadingScreenNavBar>();
    auto ctx = mScreen.context();
    const platform::Color iconColour =
        ctx && ctx->getLibrary() ? ctx->getColorFromName_name(u"ActionBarIconColor") : platform::Color::white();
    // Captures iconColour by reference, which holds because this lambda is only called inside
    // makeNavBar; the tap closure it creates outlives the call and so captures just the weak
    // screen and the handler.
    auto titleButton = [this, &iconColour](void (RizezivorViewController::*handler)()) {
        return CustomNavigationBar::makeNavTitleButton(u"", [weak = mScreen.weakSelf(), handler] {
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

    // Read once while the buttons are made, and empty if the contents model is not set yet;
    // showContentsTitle renews it later.
    const common::String titleOfContents = contentsTitle();
    parts->navContentsTitleButton = titleButton(&RizezivorViewController::contentsTitlePressed);
    parts->navContentsTitleButton->accessibilityIdentifier = "contents title";
    parts->navContentsTitleButton->toolTip = u"Back to the chapter (Ctrl+L)";
    CustomNavigationBar::setNavTitleButtonTitle(parts->navContentsTitleButton, titleOfContents, iconColour,
                                                platform::Font::systemFont(17));

    parts->customNavBar = std::make_shared<CustomNavigationBar>();
    // Changes the bar reports go through navBarDidChange, which merges those of one main queue
    // turn into a single redraw.
    parts->customNavBar->onChange = [weak = mScreen.weakSelf()] {
        if (auto screen = weak.lock()) screen->topBar().navBarDidChange();
    };
    // The theme's colour needs a loaded library; without one the bar keeps its own background
    // until applyNavBarTheme runs with a library present.
    if (ctx && ctx->getLibrary()) parts->customNavBar->setBarBackgroundColor(ctx->getBarBackgroundColor());
    parts->customNavBar->setButtonTintColor(platform::Color::white());
    return parts;
}

common::String ReadingTopBar::contentsTitle() const {
    return mScreen.contents ? mScreen.contents->getContentsTitle() : common::String(u"");
}

// May be called again: the existing buttons are kept, and only the standard bar's hiding, the page
// area's top and the redraw request are repeated. The button groups are not filled here; that is
// updateNavBar's work.
void ReadingTopBar::setupCustomNavBar() {
    mScreen.hideStandardToolbar(true, false);
    if (!mNavBar) mNavBar = makeNavBar();
    // The page area lies below the bar.
    if (auto* shownViews = mScreen.views()) shownViews->pageViewContainerTopConstraint =
        ReadingScreenViews::PageTopAnchor::CustomNavigationBarBottom;
    navBarDidChange();
}

void ReadingTopBar::applyNavBarTheme() {
    mScreen.hideStandardToolbar(true, false);
    auto ctx = mScreen.context();
    if (mNavBar && ctx && ctx->getLibrary()) mNavBar->customNavBar->applyTheme(*ctx);
}

// Nothing is remembered when the bar does not exist yet, so the direction has to be set after
// setupCustomNavBar. The same holds for the leading inset in updateCustomNavBarLayout.
void ReadingTopBar::setNavBarDirection(bool rightToLeft) {
    if (!mNavBar) return;
    mNavBar->customNavBar->setSemanticContent(rightToLeft ? CustomNavigationBar::Direction::RightToLeft
                                                          : CustomNavigationBar::Direction::LeftToRight);
}

void ReadingTopBar::updateCustomNavBarLayout() {
    if (!mNavBar) return;
    mNavBar->customNavBar->setLeftStackLeadingConstant(mScreen.isMultitasking() ? kMultitaskingLeading : kNormalLeading);
}

// The contents set gives home or menu and the contents title; the three reading sets give home or
// menu, the book title and, if the book wants it, the chapter title. Any other set name gives an
// empty group.
std::vector<std::shared_ptr<platform::View>> ReadingTopBar::getCustomNavBarLeftViews(
    const common::String& buttonSet) {
    // Kept even when there is no bar, and before the right group is rebuilt:
    // arrangeRightBarButtons runs later and reads the set from here.
    mCurrentButtonSet = buttonSet;
    if (!mNavBar) return {};
    const ReadingScreenNavBar& parts = *mNavBar;
    if (buttonSet == Constants::navContents) {
        // On the contents screen the home button takes the menu's place only while there are
        // earlier contents screens to return to.
        const bool previous = mScreen.contents && mScreen.contents->hasPreviousScreens();
        return {previous ? parts.homeButtonCustomButton : parts.navMenuButton, parts.navContentsTitleButton};
    }
    if (buttonSet != Constants::navNoAudio && buttonSet != Constants::navAudioOn && buttonSet != Constants::navAudioOff) {
        return {};
    }
    auto current = currentCollectionBook(mScreen.context());
    // Home replaces the menu button in any of three cases: a contents screen that asks for the
    // arrow, a song book showing a song rather than its song list, or a reading plan with its back
    // button on. A song book at its song list, with neither of the other two, keeps the menu
    // button.
    const bool showHome = (mScreen.contents && mScreen.contents->hasContentsScreen() && mScreen.contents->contentsShowArrow()) ||
                          (mScreen.isSongBook() && !mScreen.displayingSongList()) || planBackButtonShown();
    std::vector<std::shared_ptr<platform::View>> views{showHome ? parts.homeButtonCustomButton : parts.navMenuButton,
                                                       parts.navBookButton};
    // Without a current book the chapter button is left out, while the book button stays.
    if (current && current->showChapterSelector()) views.push_back(parts.navChapterButton);
    return views;
}

// The order in which actions are added is their priority: addRightButtons keeps the first ones in
// the bar and moves the last ones to the More drop-down. Calling this also replaces the
// drop-down's rows, so it is not a mere query.
std::vector<std::shared_ptr<platform::View>> ReadingTopBar::getCustomNavBarRightViews(
    const common::String& buttonSet, int maxButtons) {
    if (!mNavBar) return {};
    ReadingScreenNavBar& parts = *mNavBar;
    // addRightButtons appends to these rows, so without clearing them here each rebuild would add
    // the surplus again.
    parts.moreDropdownText.clear();
    auto ctx = mScreen.context();
    const bool loaded = ctx && ctx->getLibrary();
    auto collection = loaded ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    const bool contentsSet = buttonSet == Constants::navContents;
    const bool audioSet = buttonSet == Constants::navAudioOn || buttonSet == Constants::navAudioOff;

    std::vector<NavRightButton> actions;
    if (audioSet && loaded && ctx->configHasFeature(rizezivor::RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF) &&
        current && !current->hasAudioSection()) {
        // The button offers the opposite of the present state: in the audio-on set it is the one
        // that turns audio off, unless mAudioOffPressed is already set, when it is the one that
        // turns audio on.
        const bool showOff = buttonSet == Constants::navAudioOn && !mScreen.mAudioOffPressed;
        actions.push_back({showOff ? parts.navAudioOffButton : parts.navAudioButton, u""});
    }
    // A book using this player gets the full screen button and, further down, loses the text size
    // button; on the contents screen neither effect applies.
    if (current && current->isUsingPetalPlayer() && !contentsSet) actions.push_back({parts.navFullscreenButton, u""});
    // With no current collection the second test passes, so the search feature alone decides.
    if (loaded && ctx->configHasFeature(common::CommonFeatureName::SEARCH) &&
        !(collection && collection->isFromUserAddedYouVersion())) {
        actions.push_back({parts.navSearchButtonView, ctx->getString(common::CommonStringId::MENU_SEARCH)});
    }
    bool textSize = false;
    // The contents screen has its own feature for the text size button, read from the library's
    // contents; the reading page follows the context's setting instead.
    if (contentsSet) {
        textSize = loaded && ctx->getLibrary()->getContents().getFeatures().hasFeature(u"show-text-size-button");
    } else {
        textSize = !(current && current->isUsingPetalPlayer()) && loaded && ctx->showTextSizeButton();
    }
    if (textSize) {
        // Both branches above require a loaded library, so ctx is not null whenever textSize is
        // true.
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

// Five actions with a budget of 3 give two buttons plus More, and three rows in the drop-down;
// with a budget of 5 all five are shown without More. A budget of 1 or less with some action to
// place leaves More alone in the bar, holding every action.
std::vector<std::shared_ptr<platform::View>> ReadingTopBar::addRightButtons(
    const std::vector<NavRightButton>& buttons, int maxButtons) {
    std::vector<std::shared_ptr<platform::View>> shown;
    if (!mNavBar) return shown;
    const bool overflow = maxButtons < static_cast<int>(buttons.size());
    for (const NavRightButton& action : buttons) {
        // More itself takes one of the places, hence one fewer for the actions.
        if (overflow && static_cast<int>(shown.size()) >= maxButtons - 1) {
            mNavBar->moreDropdownText.push_back(action);
        } else {
            shown.push_back(action.button);
        }
    }
    if (overflow) shown.push_back(mNavBar->navMoreButton);
    return shown;
}

// Each call adds one to the pending count and posts a task that takes one off, so only the last
// task finds it at zero and rebuilds. Three calls in one turn bring the count to 3; their tasks
// see 2, 1 and 0, and the first two return without work. The rebuild therefore uses the set and
// the width as they are at that time.
void ReadingTopBar::updateNavigationButtons() {
    if (mNavBar) ++mNavBar->pendingRightRebuilds;
    platform::mainQueue().post([weak = mScreen.weakSelf()] {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->topBar().mNavBar) --screen->topBar().mNavBar->pendingRightRebuilds;
        screen->topBar().arrangeRightBarButtons();
    });
}

// A direct call while refreshes are still queued also does nothing; the last queued one does the
// rebuild.
void ReadingTopBar::arrangeRightBarButtons() {
    if (!mNavBar) return;
    // Several refreshes in one turn of the main queue need one rebuild: the last one's.
    if (mNavBar->pendingRightRebuilds > 0) return;
    // The budget comes from the screen's present content width, which is why the drawn bar asks
    // for a new rebuild when its width changes.
    const int budget = mNavBar->customNavBar->maxNumberRightButtons(mScreen.nativeContentSize().first);
    mNavBar->customNavBar->setRightItems(getCustomNavBarRightViews(mCurrentButtonSet, budget));
}

// The order of the cases is the precedence: the contents screen wins over a quiz book, and a quiz
// book over the chapter's audio. Besides choosing the set, each case decides whether the toolbar
// is hidden, and the last one also changes the audio state.
void ReadingTopBar::updateNavBar() {
    auto ctx = mScreen.context();
    const bool loaded = ctx && ctx->getLibrary();
    auto current = mScreen.book();
    const double chapterShare =
        current && current->hasAudioSection() ? kChapterTitleShareWithAudioSection : kChapterTitleShare;
    common::String set;
    if (mScreen.mDisplayingContents) {
        set = Constants::navContents;
        mScreen.setToolbarHidden(true);
    } else if (current && current->isQuizBook()) {
        // A quiz book takes its audio state from the configuration, not from the screen's
        // audioIsOn, and hides the toolbar either way.
        set = loaded && ctx->getConfig().isQuizAudioOn() ? Constants::navAudioOn : Constants::navAudioOff;
        mScreen.setToolbarHidden(true);
    } else if (mScreen.mCurrentChapterHasAudio) {
        // In full screen the audio-off set is chosen and the toolbar hidden even if audio is on;
        // the audio state itself is left alone, so the audio-on set returns with the next refresh
        // after full screen ends.
        if (mScreen.audioIsOn() && !mScreen.mFullscreen) {
            set = Constants::navAudioOn;
            mScreen.setToolbarHidden(false);
        } else {
            set = Constants::navAudioOff;
            mScreen.setToolbarHidden(true);
        }
    } else {
        set = Constants::navNoAudio;
        // Moving to a chapter without audio switches audio off; the contents and quiz cases leave
        // it as it was.
        mScreen.setAudioOn(false);
        mScreen.setToolbarHidden(true);
    }
    // Must come before the right group's rebuild is queued, because this call also records the set
    // that the rebuild reads.
    auto left = getCustomNavBarLeftViews(set);
    if (mNavBar) {
        // The shares go with the button, not with its position, so the chapter button's share is
        // passed even when the left group leaves that button out.
        mNavBar->customNavBar->setLeftItems(
            left, {{mNavBar->navBookButton.get(), kBookTitleShare}, {mNavBar->navChapterButton.get(), chapterShare}});
    }
    mCurrentButtonSet = set;
    // Only queued here: until that later turn the bar holds the new left group beside the old
    // right one.
    updateNavigationButtons();
}

// The size is looked up by style, the face by name. An empty name, or one for which no font can be
// made, gives the system font at that same size.
platform::Font ReadingTopBar::titleButtonFont(const common::String& fontName,
                                                        const common::String& style) const {
    auto ctx = mScreen.context();
    double size = kTitleDefaultFontSize;
    if (ctx && ctx->getLibrary()) {
        size = ctx->getFontManager().getFontSizeForStyle(style, kTitleDefaultFontSize,
                                                         ctx->getBookManager().getCurrentBookCollection(), nullptr, true);
    }
    if (!fontName.isEmpty()) {
        if (auto font = platform::Font::make(fontName, size)) return *font;
    }
    return platform::Font::systemFont(size);
}

// The index only serves the range check; the text always comes from the book's current chapter.
// With a last chapter number of 28, index 27 passes and 28 gives an empty title. The audio
// section's reference comes first, then the published character, then the chapter number.
common::String ReadingTopBar::getChapterString(int64_t index) const {
    auto ctx = mScreen.context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if (!current || !current->getLibBook() || index >= current->getLastChapterNumber()) return u"";
    const auto& chapter = current->mCurrentChapter;
    if (!chapter) return u"";
    if (chapter->hasAudioSection()) {
        if (auto section = chapter->getAudioSection()) {
            CommonViewController helper;
            // A section without reference text falls through to the published character or the
            // number.
            if (auto text = helper.getAudioSectionReferenceText(*section, current)) return *text;
        }
    }
    if (chapter->hasPublishedChapterCharacter()) {
        const common::String& published = chapter->getPublishedChapterCharacter();
        // A chapter that reports a published character never falls back to its number: a null one
        // gives an empty title.
        return published.isNull() ? common::String(u"") : published;
    }
    // The collection is not null here, since the current book was obtained from it.
    return collection->convertNumerals_book_text(current.get(), chapter->getChapterNumberAsString());
}

void ReadingTopBar::setChapterButtonTitle(const common::String& title) {
    auto ctx = mScreen.context();
    if (!mNavBar || !ctx || !ctx->getLibrary()) return;
    common::String shown = title;
    // For the title "3" this gives the number, a space and the arrow, or in a right-to-left
    // collection the arrow, a space and the number. Without the feature the title stays bare.
    if (ctx->configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR)) {
        auto collection = ctx->getBookManager().getCurrentBookCollection();
        if (collection && collection->isTextDirectionRTL()) {
            shown = Constants::Arrow + u" " + title;
        } else {
            shown = title + u" " + Constants::Arrow;
        }
    }
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    // Name and size are both looked up for the chapter selector style; titleButtonFont adds the
    // size.
    const common::String fontName =
        ctx->getFontManager().getFontNameForStyle(rizezivor::StyleName::UI_CHAPTER_SELECTOR, collection, nullptr);
    CustomNavigationBar::setNavTitleButtonTitle(mNavBar->navChapterButton, shown, platform::Color::white(),
                                                titleButtonFont(fontName, rizezivor::StyleName::UI_CHAPTER_SELECTOR));
    // Its title is a number (and the selector's arrow): it is named as the chapter.
    mNavBar->navChapterButton->accessibilityLabel = "Chapter " + title.toUtf8();
    navBarDidChange();
}

// What the screen shows is updated as far as possible before each early return: the title is kept
// even without a library, and the picture book's title even without a bar.
void ReadingTopBar::setBookButtonTitle(const common::String& title) {
    mScreen.mShown.bookButtonTitle = title;
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return;
    // Without a book list there is nothing to open, so the arrow is dropped and only the space
    // remains.
    const bool noList = ctx->disableBookList();
    const common::String full = noList ? title + u" " : title + u" " + Constants::Arrow;
    auto current = mScreen.book();
    mScreen.mShown.imageTitleText = current ? current->getName() : common::String(u"");
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    const platform::Font font =
        titleButtonFont(ctx->getFontManager().getBookSelectorFontName(collection), rizezivor::StyleName::UI_BOOK_SELECTOR);
    common::String shown = full;
    // Before the bar has been laid out its width is 0, and the screen's content width stands in
    // for it.
    const double width = mNavBar && mNavBar->customNavBar->frame.width > 0 ? mNavBar->customNavBar->frame.width
                                                                           : mScreen.nativeContentSize().first;
    const common::String abbreviation = current ? current->getAbbrevName() : common::String(u"");
    // The full title is measured together with its arrow, in the font it will be drawn in. On a
    // bar 500 wide, a title measuring 320 exceeds 300 and gives way to the abbreviation; a book
    // without an abbreviation keeps the full title at any width. The abbreviation is not measured
    // in turn.
    if (!abbreviation.isEmpty() && width > 0 && font.measureWidth(full) > kTitleMaxShare * width) {
        shown = noList ? abbreviation + u" " : abbreviation + u" " + Constants::Arrow;
    }
    if (!mNavBar) return;
    CustomNavigationBar::setNavTitleButtonTitle(mNavBar->navBookButton, shown, platform::Color::white(), font);
    // Read as the book's whole name, without the list's arrow (nor its abbreviation when shown).
    mNavBar->navBookButton->accessibilityLabel = title.toUtf8();
    navBarDidChange();
}

// Compares button pointers in the two groups as last set, so a right-hand button counts as shown
// only once the queued rebuild has run. While the bar is hidden no button counts.
bool ReadingTopBar::navBarShows(const std::shared_ptr<NavBarButton>& button) const {
    if (!mNavBar || !button || mNavBar->customNavBar->hidden) return false;
    const auto& left = mNavBar->customNavBar->leftItems();
    const auto& right = mNavBar->customNavBar->rightItems();
    return std::find(left.begin(), left.end(), button) != left.end() ||
           std::find(right.begin(), right.end(), button) != right.end();
}

// The drop-down's rows are those left by the last rebuild of the right group. The keyboard
// shortcuts rely on this to reach an action that did not fit in the bar.
bool ReadingTopBar::navBarOffers(const std::shared_ptr<NavBarButton>& button) const {
    if (!mNavBar || !button) return false;
    bool offered = navBarShows(button);
    for (const auto& row : mNavBar->moreDropdownText) offered = offered || row.button == button;
    return offered;
}

void ReadingTopBar::showContentsTitle() {
    if (!mNavBar || !mNavBar->navContentsTitleButton) return;
    // Only the text changes; the font and colour given in makeNavBar stay. The redraw has to be
    // requested by hand after this direct assignment.
    mNavBar->navContentsTitleButton->title = contentsTitle();
    navBarDidChange();
}

}  // namespace app
