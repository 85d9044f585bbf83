// The chapter page's layout passes: where pane 2 and the divider go on a phone and a tablet,
// the collection buttons, the top illustration's size, the page border and size changes.
#include "pages/RizezivorPageViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "screenkit/FontManager.h"
#include "webpanes/BasePaneViewController.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/BookChapter.h"

#include <algorithm>

namespace app {

using common::String;

// Runs on each layout pass. The order counts: the arrangement steps write the constraint
// constants, and paneFrames at the end reads them, so the grip must be computed last.
void RizezivorPageViewController::viewDidLayoutSubviews() {
    // The illustration area spans the page inside the side borders, under the top border; its
    // width decides the height the illustration is fitted to.
    const double left = borderLeftWidthConstraint.constant;
    const double width = std::max(0.0, view->frame.width - left - borderRightWidthConstraint.constant);
    topScrollView->frame = {left, borderTopHeightConstraint.constant, width, imageHeightConstraint.constant};
    BasePageViewController::viewDidLayoutSubviews();
    // Read again because the constant may differ after the base class's pass from the value the
    // frame was given above.
    topScrollView->frame.height = imageHeightConstraint.constant;
    adjustImageView();
    auto book = chapterNumber ? pageBook() : nullptr;
    // A chapter with a top illustration keeps the arrangement its fitting gave it.
    const std::optional<int> chapter = pageChapter();
    const bool illustrated = book && chapter && book->hasTopImage(*chapter);
    // setLayout chooses by size class and layoutIpad then by the page's shape, so on a tablet the
    // second choice stands. Without a book neither branch applies, and only the grip is refreshed.
    if (book && !illustrated) {
        setLayout();
        layoutIpad();
        setImageHeightConstraint(0);
    }
    // Where the divider's grip lies now: a drag starts on it.
    paneDividerButton->frame = paneFrames().dividerGrip;
}

String RizezivorPageViewController::getLayout() const { return LayoutSettings::sharedInstance()->getCurrentLayout(); }

// Opens or closes pane 2 to match the current layout. A layout that is none of the three named
// here leaves the panes as they are.
void RizezivorPageViewController::setLayout() {
    const String layout = getLayout();
    // Without a second pane there is nothing to open: its container stays closed.
    if (layout == Constants::SINGLE_PANE || layout == Constants::VERSE_BY_VERSE || webPaneView2.expired()) {
        hideSecondPane();
        return;
    }
    if (layout != Constants::TWO_PANE) return;
    pane2View->hidden = false;
    if (!rizezivor->layoutShowConfigButton()) pane2ConfigButton->hidden = true;
    // A phone held sideways has a compact height: the panes stand side by side.
    arrangePanes(traitCollection.verticalSizeClass == SizeClass::Compact);
}

// Side by side only when the page is wider than high; a square page stacks its panes. setPercent
// makes the same comparison for a tablet, and the two must agree, or a drag would be measured
// along the wrong axis.
void RizezivorPageViewController::layoutIpad() {
    if (!rizezivor->isTwoPaneView() || !traitCollection.isIpad() || webPaneView2.expired()) return;
    arrangePanes(view->frame.width > view->frame.height);
}

// Sets the constants and active flags that paneFrames turns into rectangles. Of pane 2's width and
// height constraints exactly one is active afterwards, and paneFrames takes the width constraint's
// flag as the direction, so both must be switched together.
void RizezivorPageViewController::arrangePanes(bool sideBySide) {
    // The grip's long side follows the divider: 20 wide and 40 high on an upright line, 40 wide
    // and 20 high on a level one.
    paneDividerButtonHeightConstraint.constant = sideBySide ? 40 : 20;
    paneDividerButtomWidthConstraint.constant = sideBySide ? 20 : 40;
    activateArrangement(sideBySide);
    if (sideBySide) {
        paneDividerLineWidthConstraint = {2, true};
        paneDividerLineHeightConstraint.active = false;
        webPane2HeightConstraint.active = false;
        const double room = view->frame.width - borderLeftWidthConstraint.constant - borderRightWidthConstraint.constant;
        // The share applies to the width inside the borders: a page 800 wide with side borders of
        // 20 has 760, and a share of 0.5 makes pane 2 380 wide. The divider's 2 points come out of
        // pane 1, which gets 378.
        webPane2WidthConstraint = {static_cast<double>(wholePoints(room * getLandscapeLowerPaneWidthPercent())), true};
    } else {
        paneDividerLineHeightConstraint = {2, true};
        paneDividerLineWidthConstraint.active = false;
        webPane2WidthConstraint.active = false;
        const double room =
            view->frame.height - borderBottomHeightConstraint.constant - borderTopHeightConstraint.constant;
        // The illustration's height is not taken off the room here; PaneLayout::frames caps pane 2
        // at what the illustration and the divider leave.
        webPane2HeightConstraint = {static_cast<double>(wholePoints(room * rizezivor->getLowerPanePercent())), true};
    }
    // Pane 1's button is tied to the divider only while the divider stands beside it, so one of
    // these two constraints is active at a time.
    pane1ConfigToDividerTrailingConstraint.active = sideBySide;
    pane1ConfigToSVTrailingConstraint.active = !sideBySide;
}

// Switches two opposite sets of constraints, so that one set is active and the other is not.
// paneFrames does not read them; a constraint added for one direction belongs in the matching
// list.
void RizezivorPageViewController::activateArrangement(bool sideBySide) {
    for (LayoutConstraint* constraint :
         {&lsP2TopToBorderTop, &lsBorderBottomToWVBottom, &lsBorderBottomToDividerBottom, &lsDividerTopToBorderTop,
          &lsDividerTrailingToP2Leading, &lsDividerLeadingToWVTrailing}) {
        constraint->active = sideBySide;
    }
    for (LayoutConstraint* constraint :
         {&ptP2TopToDividerBottom, &ptP2LeadingToBorderLeftTrailing, &ptDividerLeadingToBorderLeftTrailing,
          &ptDividerTopToWVBottom, &ptBorderRightToDividerTrailing, &ptBorderRightLeadingToWVTrailing}) {
        constraint->active = !sideBySide;
    }
}

// The stored share is a fraction measured from the right edge, as setPercent computes it. Right to
// left on a page 800 wide, a drag to x 200 gives 0.75, and pane 2 on the left gets 1 - 0.75, a
// quarter of the width, which is where the pointer was.
double RizezivorPageViewController::getLandscapeLowerPaneWidthPercent() const {
    const double percent = rizezivor->getLowerPanePercent();
    // Right to left, pane 2 stands on the left: its share is the rest of the width.
    return rizezivor->rightToLeftInterface ? 1 - percent : percent;
}

// Zeroes the constants for both directions and leaves the active flags alone, so paneFrames finds
// length 0 whichever direction was last set: pane 1 fills the content and the grip is empty.
// arrangePanes gives the sizes back, while setLayout makes the pane visible again.
void RizezivorPageViewController::hideSecondPane() {
    pane2ConfigButton->hidden = true;
    pane2View->hidden = true;
    webPane2HeightConstraint.constant = 0;
    webPane2WidthConstraint.constant = 0;
    paneDividerLineHeightConstraint.constant = 0;
    paneDividerLineWidthConstraint.constant = 0;
    paneDividerButtomWidthConstraint.constant = 0;
    paneDividerButtonHeightConstraint.constant = 0;
}

void RizezivorPageViewController::setConfigButtons() {
    auto collection1 = getBookCollection();
    // The buttons need more than one collection to choose from; with one or none, both are hidden.
    const bool shown = rizezivor->layoutShowConfigButton() && rizezivor->getBookManager().getBookCollections().size() > 1;
    if (!shown || !collection1) {
        pane1ConfigButton->hidden = true;
        pane2ConfigButton->hidden = true;
        return;
    }
    auto& fonts = rizezivor->getFontManager();
    setConfigButton(*pane1ConfigButton, collection1->getAbbreviationOrName(), fonts.getPane1SelectorFontName(collection1),
                    rizezivor::StyleName::UI_PANE1);
    auto collection2 = pane2BookCollection();
    // Pane 1's button is already set at this point; without a second collection, pane 2's stays as
    // it was.
    if (!collection2) return;
    if (rizezivor->isTwoPaneView() && rizezivor->layoutShowConfigButton()) {
        setConfigButton(*pane2ConfigButton, collection2->getAbbreviationOrName(),
                        fonts.getPane2SelectorFontName(collection2), rizezivor::StyleName::UI_PANE2);
    }
}

// The height constant is the one paneFrames and topScrollView read; 0 closes the illustration
// area.
void RizezivorPageViewController::setImageHeightConstraint(double height) {
    imageHeightConstraint.constant = height;
    imageWidthConstraint.constant = height;
}

// Closes pane 2, and on a page at least as wide as high also hides the borders, before the base
// class fits the picture.
double RizezivorPageViewController::adjustStoryBookView(Size imageSize) {
    hideSecondPane();
    if (view->frame.width >= view->frame.height) mBorders.hideBorders();
    return BasePageViewController::adjustStoryBookView(imageSize);
}

void RizezivorPageViewController::viewWillTransition(Size newSize) {
    if (newSize.width < newSize.height) subTitleTextView->hidden = true;
    // The queued task holds the page weakly, so a page closed before its turn is not kept alive
    // and the task does nothing. shared_from_this requires that the page is already owned by a
    // shared_ptr.
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    // A window's resize has no animation: the transition has ended by the next turn.
    platform::mainQueue().post([weak] {
        auto page = weak.lock();
        if (!page) return;
        // layoutIpad reads the view's frame and not newSize, so it has to wait until the frame has
        // its new size.
        page->layoutIpad();
        // An illustration that is in motion is not fitted again here.
        if (!page->imageMotion) page->adjustImageView();
        page->rizezivor->needToUpdateSectionHeaders = true;
        page->needToUpdateVersePositions();
        page->syncScrollPositionsAfterTransition();
    });
}

void RizezivorPageViewController::loadBorders() {
    auto screen = reader();
    // Without a reader screen the page counts as portrait.
    const bool portrait = screen ? screen->portraitView() : true;
    mBorders.loadBorders(portrait, view->frame.width);
}

// True only if all conditions hold. A single-pane page gets false, because the shared border check
// requires the two-pane view.
bool RizezivorPageViewController::displayBorders() const {
    if (!hasSingleBorderSurroundingTwoPanes()) return false;
    auto book = pageBook();
    const std::optional<int> chapter = pageChapter();
    if (!book || !chapter || !book->hasBorders_chapterNumber(*chapter)) return false;
    return showBorderSetting();
}

bool RizezivorPageViewController::hasSingleBorderSurroundingTwoPanes() const {
    if (!rizezivor->isTwoPaneView()) return false;
    auto collection1 = getBookCollection();
    auto collection2 = pane2BookCollection();
    auto book1 = bookAt(collection1, bookNumber);
    auto book2 = bookAt(collection2, bookNumber2);
    if (!book1 || !book2) return false;
    // Both positions take the page's chapter number.
    auto position = [this](const BookCollection& collection, const Book& book) {
        rizezivor::BookChapter place(collection.getLibBookCollection(), book.getLibBook());
        // Without a page chapter the position names only the collection and the book.
        if (const std::optional<int> chapter = pageChapter()) place.setChapter(book.getChapter(*chapter));
        return place;
    };
    auto library = rizezivor->getLibrary();
    return library &&
           library->hasSingleBorderSurroundingTwoPanes(position(*collection1, *book1), position(*collection2, *book2));
}

// Gathers the constraints into a Scene. The result is only as current as the last arrangement, so
// call it after the constants have been set.
PaneLayout::Frames RizezivorPageViewController::paneFrames() const {
    PaneLayout::Scene scene;
    scene.page = {view->frame.width, view->frame.height};
    scene.borderTop = borderTopHeightConstraint.constant;
    scene.borderBottom = borderBottomHeightConstraint.constant;
    scene.borderLeft = borderLeftWidthConstraint.constant;
    scene.borderRight = borderRightWidthConstraint.constant;
    scene.topLeft = {borderTopLeftWidthConstraint.constant, borderTopLeftHeightConstraint.constant};
    scene.topRight = {borderTopRightWidthConstraint.constant, borderTopRightHeightConstraint.constant};
    scene.bottomLeft = {borderBottomLeftWidthConstraint.constant, borderBottomLeftHeightConstraint.constant};
    scene.bottomRight = {borderBottomRightWidthConstraint.constant, borderBottomRightHeightConstraint.constant};
    scene.imageHeight = imageHeightConstraint.constant;
    scene.sideBySide = webPane2WidthConstraint.active;
    // Only the constant of the chosen direction counts; the other may still hold the length from
    // an earlier arrangement.
    scene.pane2Length = scene.sideBySide ? webPane2WidthConstraint.constant : webPane2HeightConstraint.constant;
    scene.dividerThickness =
        scene.sideBySide ? paneDividerLineWidthConstraint.constant : paneDividerLineHeightConstraint.constant;
    scene.grip = {paneDividerButtomWidthConstraint.constant, paneDividerButtonHeightConstraint.constant};
    scene.rightToLeft = rizezivor->rightToLeftInterface;
    return PaneLayout::frames(scene);
}

namespace {

// Height comes before width here and in the four setters below, while PaneLayout::Size has width
// first. Both are doubles, so the compiler would not catch a swap.
void setCornerSize(LayoutConstraint& heightConstraint, LayoutConstraint& widthConstraint, double height, double width) {
    heightConstraint.constant = height;
    widthConstraint.constant = width;
}

}  // namespace

// A call with 30 and 50 makes the corner 50 wide and 30 high. paneFrames passes it on, and the
// bottom edge then starts at x 50 and the left edge ends 30 above the page's bottom.
void RizezivorPageViewController::setBottomLeftConstraints(double height, double width) {
    setCornerSize(borderBottomLeftHeightConstraint, borderBottomLeftWidthConstraint, height, width);
}

void RizezivorPageViewController::setBottomRightConstraints(double height, double width) {
    setCornerSize(borderBottomRightHeightConstraint, borderBottomRightWidthConstraint, height, width);
}

void RizezivorPageViewController::setTopLeftConstraints(double height, double width) {
    setCornerSize(borderTopLeftHeightConstraint, borderTopLeftWidthConstraint, height, width);
}

// The right-hand corners are placed from the page's right edge: on a page 400 wide, a width of 50
// puts this one at x 350.
void RizezivorPageViewController::setTopRightConstraints(double height, double width) {
    setCornerSize(borderTopRightHeightConstraint, borderTopRightWidthConstraint, height, width);
}

}  // namespace app
