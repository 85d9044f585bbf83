// The reading screen's bars at its bottom edge: the picture-book bars (the audio toolbar's parts
// are ReadingAudioToolbar's), the edge view's colour under them, the highlight colour bar, and
// the selected page's reading position as a fraction of its height.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingAudioToolbar.h"
#include "reading/ReadingTopBar.h"
#include "platform/ui/NavigationController.h"

#include "screenkit/ReadingScreenViews.h"

#include "ApplicationCommon/Colors.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/config/style/Style.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/WidgetReport.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

constexpr std::chrono::seconds kPictureBookBarPause{3};
const common::String kScrollHeightScript{u"(function getScrollHeight() {    return(calcScrollHeight()); })()"};
const common::String kScrollYScript{u"(function getScrollY() {    return(calcScrollY()); })()"};

/// A JSON number answered by a page; none for anything else, a number that is not finite
/// included.
std::optional<double> pageNumberAnswer(const std::optional<common::String>& json) {
    if (!json || json->isEmpty()) return std::nullopt;
    const std::string text = json->trim().toUtf8();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::shared_ptr<Book> RizezivorViewController::selectedBook() const {
    auto ctx = context();
    if (ctx && mTabPageDelegate) {
        const auto tab = mTabPageDelegate->getSelectedTabNumber();
        if (auto selected = ctx->getBookManager().getBook_index_tab(0, static_cast<int>(tab))) return selected;
    }
    return book();
}

// ---- The picture-book bars ----

void RizezivorViewController::hideImageAudioBar(bool hide) {
    if (ReadingScreenViews* shown = views()) shown->hideImageAudioBar(hide);
}

void RizezivorViewController::hideImageTitleBar(bool hide) {
    if (ReadingScreenViews* shown = views()) shown->hideImageTitleBar(hide);
}

void RizezivorViewController::delayedHideAudioBar() {
    platform::mainQueue().postDelayed(kPictureBookBarPause, [weak = weakSelf()] {
        auto screen = weak.lock();
        if (!screen || !screen->getAudioManager().audioIsPlaying()) return;
        if (ReadingScreenViews* shown = screen->views()) shown->moveStorybookBarsOutOfView(screen->mFullscreen);
    });
}

// ---- The edge view and the colour bar ----

void RizezivorViewController::setEdgeViewColor() {
    auto ctx = context();
    ReadingScreenViews* shown = views();
    if (!shown || !ctx || !ctx->getLibrary()) return;
    // The margin continues whichever surface lies above it.
    shown->safeAreaViewBackground =
        shown->safeAreaTakesPageBackground() ? ctx->getViewerBackgroundColor() : ctx->getAudioBackgroundColor();
}

void RizezivorViewController::setupColorBar() {
    ColorBarItems items;
    auto ctx = context();
    if (ctx && ctx->getLibrary()) {
        int number = 1;
        for (const auto& style : ctx->getHighlightStyles()) {
            if (number > 1) items.push_back({ColorBarItem::Kind::Space, u"", {}});
            const Color colour = UIColorFromRGB(
                ctx->getStylePropertyColorValue_styleName_property(style->getName(), u"background-color"));
            items.push_back({ColorBarItem::Kind::Colour, common::String::number(number),
                             platform::Color{colour.red, colour.green, colour.blue, 1}});
            ++number;
        }
    }
    items.push_back({ColorBarItem::Kind::Space, u"", {}});
    items.push_back({ColorBarItem::Kind::Clear, u"clear", platform::Color::white()});
    colorBar().setItems(std::move(items));
    hideColorBar(true);
}

void RizezivorViewController::hideColorBar(bool hide) {
    if (ReadingScreenViews* shown = views()) shown->hideColorBar(hide);
    if (mColorBar) mColorBar->update();
    if (hide) keyboard().giveBack(ReadingKeyboard::Moment::BarHidden);
}

// ---- The reading position ----

double RizezivorViewController::offsetFraction(const std::optional<common::String>& heightJson,
                                               const std::optional<common::String>& positionJson) {
    const auto height = pageNumberAnswer(heightJson);
    const auto position = pageNumberAnswer(positionJson);
    // A page without scrollable height has no position but its top.
    if (!height || !position || *height <= 0) return 0;
    return *position / static_cast<double>(static_cast<float>(*height));
}

void RizezivorViewController::measureOffset(std::function<void(double)> answer) {
    auto tab = selectedTab();
    auto done = [weak = weakSelf(), answer](double fraction) {
        if (auto screen = weak.lock()) screen->mLastMeasuredOffset = fraction;
        if (answer) answer(fraction);
    };
    if (!tab || !tab->isPageLoaded()) {
        done(0);
        return;
    }
    std::weak_ptr<TabVCDelegate> weakTab = tab;
    tab->evalJavaScript(kScrollHeightScript, [weakTab, done](const std::optional<common::String>& height) {
        auto again = weakTab.lock();
        if (!again || !pageNumberAnswer(height)) {
            done(0);
            return;
        }
        again->evalJavaScript(kScrollYScript, [height, done](const std::optional<common::String>& position) {
            done(offsetFraction(height, position));
        });
    });
}

void RizezivorViewController::setOffset(double offset) {
    if (auto tab = selectedTab()) tab->setScrollOffset(offset);
}

void RizezivorViewController::hideStandardToolbar(bool hide, bool) {
    auto navigation = navigationController();
    if (!navigation || navigation->navigationBar().hidden == hide) return;
    navigation->navigationBar().hidden = hide;
    navigation->navigationBarDidChange();
}

void RizezivorViewController::updateNavBar() { topBar().updateNavBar(); }

void RizezivorViewController::updateAudioToolBar(bool showPlay) { mAudioToolbar->updateAudioToolBar(showPlay); }

void RizezivorViewController::setToolbarHidden(bool hide) { mAudioToolbar->setToolbarHidden(hide); }

void RizezivorViewController::displayContentsScreen() {
    topBar().showContentsTitle();
    updateNavBar();
    hideActionBar(true);
    hideColorBar(true);
}

}  // namespace app
