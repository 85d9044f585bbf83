#include "pages/RizezivorPageViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "common/lang/Log.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cmath>
#include <functional>
#include <limits>

namespace app {

using common::String;

namespace {

constexpr const char16_t* kPaneTypeTexts[] = {u"quiz", u"content", u"petal", u"songbook", u"rizezivor"};

}  // namespace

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

RizezivorPageViewController::~RizezivorPageViewController() { releaseNativeContent(); }

void RizezivorPageViewController::viewDidLoad() {
    BasePageViewController::viewDidLoad();
    topUIScrollView = topScrollView;
    shareAnchorView = borderBottomImage;
    topAnchorLabel = anchorLabel;
    mBorders.delegate = this;
    loadWebPaneViewControllers();
    setImageHeightConstraint(0);
    if (webPaneView1.expired()) return;
    setViewFont(subTitleTextView.get());
    subTitleTextView->hidden = true;
    setLayout();
    setTopImage();
}

void RizezivorPageViewController::viewDidDisappear(bool animated) {
    BasePageViewController::viewDidDisappear(animated);
    clearSelections(selectedWebPane());
}

void RizezivorPageViewController::viewDidLayoutSubviews() {
    BasePageViewController::viewDidLayoutSubviews();
    setLayout();
}

RizezivorPageViewController::PaneType RizezivorPageViewController::getPageType(
    const std::shared_ptr<BookCollection>& collection) const {
    if (!bookNumber || !collection || *bookNumber < 0 || *bookNumber > std::numeric_limits<int>::max()) {
        return PaneType::rizezivor;
    }
    const int64_t tab = tabNumber.value_or(0);
    auto book = tab < 0 || tab > std::numeric_limits<int>::max()
                    ? nullptr
                    : collection->getBook_tab(static_cast<int>(*bookNumber), static_cast<int>(tab));
    if (!book) return PaneType::rizezivor;
    if (book->isUsingPetalPlayer()) return PaneType::petal;
    if (book->isQuizBook()) return PaneType::quiz;
    return PaneType::rizezivor;
}

std::shared_ptr<BasePaneViewController> RizezivorPageViewController::getViewController(
    const std::shared_ptr<BookCollection>& collection, const String&, int64_t chapter) {
    // Quiz panes come with the quiz screens; until then a quiz book shows as a web page.
    if (getPageType(collection) == PaneType::quiz) KAV_LOG_INFO(u"RizezivorPageViewController: quiz shown as a page");
    auto showBorders = [&] {
        auto book = pageBook();
        return book && chapterNumber && book->hasBorders_chapterNumber(static_cast<int>(*chapterNumber));
    };
    return getWebPaneViewController(collection, showBorders(), chapter);
}

std::shared_ptr<BookCollection> RizezivorPageViewController::pane2BookCollection() const {
    if (!rizezivor->isTwoPaneView()) return nullptr;
    return rizezivor->getBookManager().getPane2BookCollection();
}

void RizezivorPageViewController::loadWebPaneViewControllers() {
    if (!pane1View) return;
    if (auto pane = getViewController(getBookCollection(), u"", chapterNumber1)) {
        webPaneView1 = pane;
        pane->pane1 = true;
        setWebPane(pane, pane1View, bookNumber);
    }
    auto collection2 = pane2BookCollection();
    if (!collection2 || !bookNumber2) return;
    if (auto pane = getViewController(collection2, u"", chapterNumber2)) {
        // Pane 2 starts at its own verse, as the pager gave it.
        if (auto web = std::dynamic_pointer_cast<WebPaneViewController>(pane)) web->startingVerseNumber = verseRange2;
        webPaneView2 = pane;
        setWebPane(pane, pane2View, bookNumber2);
    }
}

double RizezivorPageViewController::getLandscapeLowerPaneWidthPercent() const {
    const double percent = rizezivor->getLowerPanePercent();
    auto collection = getBookCollection();
    return collection && collection->isTextDirectionRTL() ? 1 - percent : percent;
}

void RizezivorPageViewController::setLayout() {
    if (!rizezivor->isTwoPaneView() || webPaneView2.expired()) {
        hideSecondPane();
        return;
    }
    pane2View->hidden = false;
    pane2ConfigButton->hidden = !rizezivor->layoutShowConfigButton();
    const double width = view->frame.width;
    const double height = view->frame.height;
    // A window wider than tall lays the panes side by side, as a phone held sideways does.
    const bool sideBySide = width > height;
    paneDividerLineWidthConstraint = {sideBySide ? 2.0 : 0.0, sideBySide};
    paneDividerLineHeightConstraint = {sideBySide ? 0.0 : 2.0, !sideBySide};
    paneDividerButtonHeightConstraint.constant = sideBySide ? 40 : 20;
    paneDividerButtomWidthConstraint.constant = sideBySide ? 20 : 40;
    if (sideBySide) {
        const double room = width - borderLeftWidthConstraint.constant - borderRightWidthConstraint.constant;
        webPane2WidthConstraint = {static_cast<double>(wholePoints(room * getLandscapeLowerPaneWidthPercent())), true};
        webPane2HeightConstraint.active = false;
    } else {
        const double room = height - borderBottomHeightConstraint.constant - borderTopHeightConstraint.constant;
        webPane2HeightConstraint = {static_cast<double>(wholePoints(room * rizezivor->getLowerPanePercent())), true};
        webPane2WidthConstraint.active = false;
    }
}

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

void RizezivorPageViewController::setImageHeightConstraint(double height) {
    imageHeightConstraint.constant = height;
    imageWidthConstraint.constant = height;
}

void RizezivorPageViewController::setBottomLeftConstraints(double height, double width) {
    borderBottomLeftHeightConstraint.constant = height;
    borderBottomLeftWidthConstraint.constant = width;
}

void RizezivorPageViewController::setBottomRightConstraints(double height, double width) {
    borderBottomRightHeightConstraint.constant = height;
    borderBottomRightWidthConstraint.constant = width;
}

void RizezivorPageViewController::setTopLeftConstraints(double height, double width) {
    borderTopLeftHeightConstraint.constant = height;
    borderTopLeftWidthConstraint.constant = width;
}

void RizezivorPageViewController::setTopRightConstraints(double height, double width) {
    borderTopRightHeightConstraint.constant = height;
    borderTopRightWidthConstraint.constant = width;
}

}  // namespace app
