/*
 * Builds the reader's chapter page: it chooses a controller for each pane, attaches it and colours
 * the page. Loading wires the views and the border delegate first, then makes the panes, and goes
 * on to buttons, theme and theme observer only when pane 1 exists. The kind of each pane comes
 * from looking up its own book number in its own collection, under the page's shared tab number. A
 * theme notification later runs the colouring step again on the same views, so that step has to be
 * repeatable.
 */
#include "pages/RizezivorPageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "ApplicationCommon/Models/Setting.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "context/RizezivorSettings.h"
#include "webpanes/QuizPaneViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "common/config/CommonStyleName.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cmath>
#include <functional>

namespace app {

using common::String;

namespace {

// The order must match the enumerators of PaneType, because positions in this table are cast to
// the enum and back.
constexpr const char16_t* kPaneTypeTexts[] = {u"quiz", u"content", u"petal", u"songbook", u"rizezivor"};

}  // namespace

// The position of the match becomes the enum value: "petal" is found at i = 2, which is
// PaneType::petal, while "Petal" matches nothing and gives nullopt. The bound 5 has to grow
// together with the table and the enum.
std::optional<RizezivorPageViewController::PaneType> RizezivorPageViewController::paneTypeFromText(const String& text) {
    for (int i = 0; i < 5; ++i) {
        if (text == kPaneTypeTexts[i]) return static_cast<PaneType>(i);
    }
    return std::nullopt;
}

String RizezivorPageViewController::paneTypeText(PaneType type) { return String(kPaneTypeTexts[static_cast<int>(type)]); }

std::size_t RizezivorPageViewController::PaneTypeHash::operator()(PaneType type) const {
    return std::hash<String>()(paneTypeText(type));
}

RizezivorPageViewController::RizezivorPageViewController() = default;

RizezivorPageViewController::~RizezivorPageViewController() {
    // Zero means no observer was registered, as when the page was never loaded or loading stopped
    // for want of pane 1.
    if (mThemeObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mThemeObserver);
    releaseNativeContent();
}

void RizezivorPageViewController::viewDidLoad() {
    BasePageViewController::viewDidLoad();
    topUIScrollView = topScrollView;
    shareAnchorView = borderBottomImage;
    topAnchorLabel = anchorLabel;
    mBorders.delegate = this;
    loadWebPaneViewControllers();
    setImageHeightConstraint(0);
    // Loading ends here when no pane 1 was made, for example because the factory returned null. No
    // observer is registered then, so mThemeObserver stays 0.
    if (webPaneView1.expired()) return;
    setConfigButtons();
    setViewFont(subTitleTextView.get());
    subTitleTextView->hidden = true;
    applyTheme();
    setTopImage();
    observeThemeChanges();
}

void RizezivorPageViewController::observeThemeChanges() {
    // The callback holds the page weakly; a strong pointer would keep the page alive, and the
    // destructor that removes the observer would not run. shared_from_this needs a page already
    // owned by a shared_ptr, so this cannot move into the constructor. Call it once per page,
    // since mThemeObserver holds a single registration.
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    mThemeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        ReadingScreenColorTheme::kColorThemeChangedNotification, [weak](const platform::Notification&) {
            if (auto page = weak.lock()) page->applyTheme();
        });
}

void RizezivorPageViewController::viewDidDisappear(bool animated) {
    BasePageViewController::viewDidDisappear(animated);
    clearSelections(selectedWebPane());
}

std::shared_ptr<Book> RizezivorPageViewController::bookAt(const std::shared_ptr<BookCollection>& collection,
                                                          std::optional<int64_t> bookIndex) const {
    const std::optional<int> book = libraryIndex(bookIndex);
    // A page without a tab number reads tab 0, whereas a book index that yields no number ends in
    // null below.
    const std::optional<int> tab = libraryIndex(tabNumber.value_or(0));
    if (!collection || !book || !tab) return nullptr;
    return collection->getBook_tab(*book, *tab);
}

RizezivorPageViewController::PaneType RizezivorPageViewController::getPageType(
    const std::shared_ptr<BookCollection>& collection) const {
    return getPageType(collection, bookNumber);
}

RizezivorPageViewController::PaneType RizezivorPageViewController::getPageType(
    const std::shared_ptr<BookCollection>& collection, std::optional<int64_t> bookIndex) const {
    auto book = bookAt(collection, bookIndex);
    // A null collection also lands here, which is how pane 2 gets an ordinary web pane outside
    // two-pane view.
    if (!book) return PaneType::rizezivor;
    // A book the player shows is a player page even when it is a quiz too.
    if (book->isUsingPetalPlayer()) return PaneType::petal;
    if (book->isQuizBook()) return PaneType::quiz;
    return PaneType::rizezivor;
}

bool RizezivorPageViewController::showBorderSetting() const {
    auto setting = rizezivor->getUserPreferenceSettings().getSettingByKey(common::CommonPrefs::PREF_SHOW_BORDER);
    return !setting || setting->getBooleanValue();
}

bool RizezivorPageViewController::vcShowBorders(const std::shared_ptr<BookCollection>& collection,
                                                std::optional<int64_t> bookIndex) const {
    // One border around both panes is the page's: no pane draws its own then.
    if (hasSingleBorderSurroundingTwoPanes()) return false;
    auto book = bookAt(collection, bookIndex);
    // The chapter is the page's own, not the one given to getViewController, so both panes test
    // the same chapter number, each against its own book.
    const std::optional<int> chapter = pageChapter();
    if (!book || !chapter || !book->hasBorders_chapterNumber(*chapter)) return false;
    return showBorderSetting();
}

std::shared_ptr<BasePaneViewController> RizezivorPageViewController::getViewController(
    const std::shared_ptr<BookCollection>& collection, int chapter, std::optional<int64_t> bookIndex) {
    if (getPageType(collection, bookIndex) == PaneType::quiz) {
        if (Storyboard::hasScene(Constants::RizezivorPageStorybook, Constants::QuizPaneVC)) {
            // A scene of another class makes this cast null, and that null is returned instead of
            // falling through to the web pane. The loader then skips the pane.
            auto quiz = std::dynamic_pointer_cast<QuizPaneViewController>(
                Storyboard::instantiate(Constants::RizezivorPageStorybook, Constants::QuizPaneVC));
            if (quiz) quiz->bookCollection = collection;
            return quiz;
        }
        // Until the quiz screens exist a quiz book shows as a page of text, not as nothing.
        KAV_LOG_INFO(u"RizezivorPageViewController: no quiz pane; the quiz shows as a page");
    }
    return getWebPaneViewController(collection, vcShowBorders(collection, bookIndex), chapter);
}

String RizezivorPageViewController::absentBookMessage(const std::shared_ptr<BookCollection>& collection2) const {
    auto book1 = bookAt(getBookCollection(), bookNumber);
    // Without a book in pane 1 there is no name to report, so the text stays empty. If pane 1
    // shows "Ruth" and a second collection named "Blue" has no book at bookNumber2, the result is
    // "Ruth is not in Blue."
    if (!collection2 || !book1 || bookAt(collection2, bookNumber2)) return String(u"");
    return book1->getName() + u" is not in " + collection2->getName() + u".";
}

std::shared_ptr<BookCollection> RizezivorPageViewController::pane2BookCollection() const {
    return rizezivor->getBookManager().getPane2BookCollection();
}

void RizezivorPageViewController::loadWebPaneViewControllers() {
    if (!pane1View) return;
    if (auto pane = getViewController(getBookCollection(), chapterNumber1, bookNumber)) {
        // webPaneView1 does not own the controller; the local pointer keeps it alive until
        // setWebPane has run.
        webPaneView1 = pane;
        pane->pane1 = true;
        setWebPane(pane, pane1View, bookNumber);
    }
    // Pane 2 exists in every layout; it has a collection (and so a web view) in two-pane view only.
    auto collection2 = rizezivor->isTwoPaneView() ? pane2BookCollection() : nullptr;
    if (auto pane = getViewController(collection2, chapterNumber2, bookNumber2)) {
        // Pane 2 starts at its own verse, as the pager gave it.
        if (auto web = std::dynamic_pointer_cast<WebPaneViewController>(pane)) {
            web->startingVerseNumber = verseRange2;
            web->absenceMessage = absentBookMessage(collection2);
        }
        webPaneView2 = pane;
        setWebPane(pane, pane2View, bookNumber2);
    }
}

void RizezivorPageViewController::applyTheme() {
    auto collection1 = getBookCollection();
    view->backgroundColor = rizezivor->getViewerBackgroundColor();
    if (!topScrollView) return;
    // The comparison is strict: 600 by 800 takes the style's background, while a square 800 by 800
    // counts as landscape and gets the fixed colour.
    const bool portrait = view->frame.width < view->frame.height;
    topScrollView->backgroundColor = portrait
                                         ? rizezivor->getBackgroundColorFromStyle(common::CommonStyleName::UI_BACKGROUND,
                                                                                  collection1)
                                         : platform::Color{0, 0, 0, 1};
    auto paint = [this](platform::Button& button, const String& style, const std::shared_ptr<BookCollection>& bc) {
        button.titleColor = rizezivor->getColorFromStyle(style, bc);
        button.backgroundColor = rizezivor->getBackgroundColorFromStyle(style, bc);
        button.borderColor = rizezivor->getBorderColorFromStyle_bc(style, bc);
    };
    paint(*pane1ConfigButton, rizezivor::StyleName::UI_PANE1_NAME, collection1);
    if (rizezivor->isTwoPaneView()) {
        paint(*pane2ConfigButton, rizezivor::StyleName::UI_PANE2_NAME, pane2BookCollection());
        // The divider line and its grip share pane 1's border colour, whatever pane 2's collection
        // defines.
        const auto divider = rizezivor->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1_NAME, collection1);
        paneDividerLineView->backgroundColor = divider;
        paneDividerButton->backgroundColor = divider;
    }
    if (displayBorders()) {
        loadBorders();
        mBorders.showBorders();
    } else {
        // An earlier run may have shown the borders, so they are hidden explicitly when
        // displayBorders no longer holds.
        mBorders.hideBorders();
    }
    // This stays last because it copies the colours and borders set above into the native scene;
    // run earlier, it would carry over the old ones.
    syncNativeContent();
}

}  // namespace app
