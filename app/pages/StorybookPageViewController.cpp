/*
 * Fills in the model of a storybook page: its one pane, its colours, its collection button, its
 * caption and its picture height. Loading links the views first, then gets the pane, and goes on
 * to the theme and the picture only if there is a pane. A caption travels from a timing through
 * the label and its two constraints to syncCaptionWidget, which copies them to the drawn widget. A
 * size change hides the caption at once where needed and leaves the refitting to a later turn of
 * the main queue.
 */
#include "pages/StorybookPageViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "screenkit/FontManager.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "webpanes/WebPaneViewController.h"
#include "common/config/CommonStyleName.h"
#include "ios/DisplayWriterIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/Timing.h"

#include <algorithm>
#include <cmath>

namespace app {

using common::String;

StorybookPageViewController::StorybookPageViewController() = default;

// The page owns a reference to its root widget, given up here. Callbacks still attached to the
// widgets hold weak pointers, so they find no page afterwards.
StorybookPageViewController::~StorybookPageViewController() { releaseNativeContent(); }

void StorybookPageViewController::viewDidLoad() {
    BasePageViewController::viewDidLoad();
    topUIScrollView = topScrollView;
    shareAnchorView = bottomAnchorView;
    topAnchorLabel = anchorLabel;
    loadWebPageViewController();
    // With a height of zero the pane gets the whole page until a picture sets a larger height.
    setImageHeightConstraint(0);
    // Without a pane the set-up ends here: no button, theme, picture, observation or first layout
    // follows.
    if (webPaneView1.expired()) return;
    setConfigButton();
    setViewFont(subTitleTextView.get());
    subTitleTextView->hidden = true;
    applyTheme();
    setTopImage();
    // The page owns the observation and the observation owns the callback, so a shared pointer in
    // the callback would keep the page alive for good.
    std::weak_ptr<StorybookPageViewController> weak =
        std::static_pointer_cast<StorybookPageViewController>(shared_from_this());
    mThemeObservation = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), ReadingScreenColorTheme::kColorThemeChangedNotification,
        [weak](const platform::Notification&) {
            if (auto page = weak.lock()) page->applyTheme();
        });
    viewDidLayoutSubviews();
}

void StorybookPageViewController::loadWebPageViewController() {
    if (!pane1) return;
    // A page without a chapter number asks for chapter -1. webPaneView1 does not keep the pane
    // alive, so the local shared pointer has to last until setWebPane has run.
    auto pane = getWebPaneViewController(getBookCollection(), false, chapterNumber.value_or(-1));
    if (!pane) return;
    webPaneView1 = pane;
    pane->pane1 = true;
    setWebPane(pane, pane1, bookNumber);
}

void StorybookPageViewController::setConfigButton() {
    const auto& manager = rizezivor->getBookManager();
    // With fewer than two collections there is nothing to choose, so the button is hidden even if
    // the layout asks for it.
    if (!rizezivor->layoutShowConfigButton() || manager.getBookCollections().size() < 2) {
        pane1ConfigButton->hidden = true;
        return;
    }
    auto collection = getBookCollection();
    const String title = collection ? collection->getAbbreviationOrName() : String(u"");
    BasePageViewController::setConfigButton(*pane1ConfigButton, title,
                                            rizezivor->getFontManager().getPane1SelectorFontName(collection),
                                            rizezivor::StyleName::UI_PANE1);
}

void StorybookPageViewController::applyTheme() {
    view->backgroundColor = rizezivor->getViewerBackgroundColor();
    if (!topScrollView) return;
    auto collection = getBookCollection();
    // The test is strict, so a square page, say 800 by 800, counts as landscape and gets the plain
    // black picture area.
    const bool portrait = view->frame.width < view->frame.height;
    topScrollView->backgroundColor = portrait
                                         ? rizezivor->getBackgroundColorFromStyle(common::CommonStyleName::UI_BACKGROUND,
                                                                                  collection)
                                         : platform::Color{0, 0, 0, 1};
    pane1ConfigButton->titleColor = rizezivor->getColorFromStyle(rizezivor::StyleName::UI_PANE1_NAME, collection);
    pane1ConfigButton->backgroundColor =
        rizezivor->getBackgroundColorFromStyle(rizezivor::StyleName::UI_PANE1_NAME, collection);
    pane1ConfigButtonBorderColor = rizezivor->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1_NAME, collection);
}

void StorybookPageViewController::displaySubtitleText(const std::shared_ptr<rizezivor::Timing>& timing) {
    auto screen = reader();
    // A page without a reader counts as portrait. That sends it into the early return below, so
    // screen is not null after it.
    const bool portrait = screen ? screen->portraitView() : true;
    const String text = timing ? timing->getText() : String::null();
    // An empty text is still a text: only a missing one hides the caption.
    if (text.isNull() || portrait) {
        subTitleTextView->hidden = true;
        syncCaptionWidget();
        return;
    }
    screen->hideBottomNavigationBar(true);
    std::optional<platform::Font> font;
    auto collection = getBookCollection();
    if (auto book = pageBook(); book && collection) {
        const String family = collection->getSelectedTextFontFamily_book(book.get());
        const double size = rizezivor->getDisplayWriter()->getCurrentFontSizeForBook(collection->getLibBookCollection(),
                                                                                     book->getLibBook());
        const String name = rizezivor->getFontManager().getFontNameForFamily(family, std::nullopt, std::nullopt);
        // A name of no installed font leaves the caption in the style's font.
        if (!name.isEmpty()) font = platform::Font::make(name, size);
    }
    subTitleTextView->hidden = false;
    const FontManager::AttributedText caption = rizezivor->getFontManager().getAttributedString(
        text, rizezivor::StyleName::UI_BOOK_SELECTOR, rizezivor->getBookManager().getCurrentBookCollection(), font);
    subTitleTextView->text = caption.text;
    if (caption.font) subTitleTextView->font = caption.font;
    subTitleTextView->tintColor = caption.color;
    // For a picture area 1000 wide the limit is 800: a text measuring 620 gets 620, and a longer
    // one wraps within 800. While the area has no width yet, the limit is 0 and the measured width
    // is taken as it is.
    const double maxWidth = CaptionWidthShare * topScrollView->frame.width;
    const platform::Font measuring = subTitleTextView->font.value_or(platform::Font::systemFont(17));
    const platform::Font::TextSize needed = measuring.measureWrapped(caption.text, maxWidth);
    subTitleWidthConstraint.constant = std::min(needed.width, maxWidth > 0 ? maxWidth : needed.width);
    subTitleHeightConstraint.constant = needed.height;
    // The widget is updated last because it reads the text, font, colour and width set above.
    syncCaptionWidget();
}

void StorybookPageViewController::doubleTapHandler() {
    if (auto screen = reader()) screen->handleTap();
    adjustImageView();
}

void StorybookPageViewController::setImageHeightConstraint(double height) { imageHeightConstraint.constant = height; }

void StorybookPageViewController::viewWillTransition(double width, double height) {
    if (width < height) {
        subTitleTextView->hidden = true;
        syncCaptionWidget();
    }
    std::weak_ptr<StorybookPageViewController> weak =
        std::static_pointer_cast<StorybookPageViewController>(shared_from_this());
    // allocateNativeContent calls this method before it stores the new frame, so the refit is
    // posted to run when the new size is in place. The page may be gone by then, hence the weak
    // pointer.
    platform::mainQueue().post([weak] {
        auto page = weak.lock();
        if (!page) return;
        // Only a page without a moving picture is refitted here.
        if (!page->imageMotion) page->adjustImageView();
        page->rizezivor->needToUpdateSectionHeaders = true;
        if (auto pane = page->webPaneView1.lock()) pane->needToUpdateVersePositions();
    });
}

}  // namespace app
