// The chapter's top image, still or moving, and its height beside a story book's pane.
#include "pages/BasePageViewController.h"

#include "audio/AudioManager.h"
#include "books/Book.h"
#include "webpanes/BasePaneViewController.h"
#include "context/Vedodurod.h"
#include "books/BookManager.h"
#include "screenkit/FontManager.h"
#include "rizezivor/config/StyleName.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/KenBurnsTransition.h"
#include "common/lang/Log.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app {

using common::String;

namespace {

// An empty name ends here, because joining it to the path would name the illustrations folder
// itself instead of a picture. The null it returns is what makes setTopImage try its second name.
std::shared_ptr<platform::Image> loadIllustration(const String& name) {
    if (name.isEmpty()) return nullptr;
    std::filesystem::path folder = std::filesystem::path(Vedodurod::getBaseAssetsPath().toUtf8()) / "illustrations";
    return platform::Image::load(folder / name.toUtf8());
}

}  // namespace

void BasePageViewController::setViewFont(platform::Label* subtitleView) {
    const auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    FontManager& fonts = rizezivor->getFontManager();
    const String name = fonts.getBookSelectorFontName(collection);
    const double size = fonts.getFontSizeForStyle(rizezivor::StyleName::UI_BOOK_SELECTOR, 20, nullptr, nullptr, false);
    // Without a font name the label keeps the font it has.
    if (name.isEmpty()) return;
    if (subtitleView) subtitleView->font = platform::Font{name, size};
}

void BasePageViewController::setTopImage() {
    auto scrollView = topUIScrollView.lock();
    auto book = pageBook();
    if (!scrollView || !book || !chapterNumber) return;
    const int chapter = *chapterNumber;
    if (!book->hasTopImage(chapter)) return;
    // The book refuses names that could leave the illustrations folder (both come back empty).
    Book::TopImageFilename names = book->getTopImageFilename(chapter);
    auto image = loadIllustration(names.fullname);
    // The shorter name is tried only when the full one gave no image. If both fail, the code
    // carries on with a null image, which later counts as a picture without a size.
    if (!image) image = loadIllustration(names.name);
    // A moving picture gets only imageMotion and a still one only topImageView. Layout code tells
    // the two kinds apart by whether imageMotion is set, so this branch returns before a still
    // view is made.
    if (book->hasImageMotion(chapter)) {
        auto screen = reader();
        double duration = screen ? screen->getAudioManager().getAudioPageDuration(book, chapter) : 0;
        motionImageSize = image ? Size{static_cast<double>(image->width()), static_cast<double>(image->height())} : Size{};
        imageMotion = std::make_shared<KenBurnsTransition>(scrollView, image, book->getImageMotion(chapter), duration);
        return;
    }
    topImageView = std::make_shared<platform::ImageView>();
    topImageView->image = image;
    adjustImageView();
}

// Returns the height the picture should take and, on the way, switches pane 1 and the background.
// A story book in landscape hides the pane behind a black picture area, and other cases show it
// again, so a rotation is handled by calling this once more.
double BasePageViewController::adjustStoryBookView(Size imageSize) {
    auto scrollView = topUIScrollView.lock();
    if (!scrollView) return 0;
    auto book = pageBook();
    const bool storybook = book && book->isStorybook();
    const double pageWidth = view->frame.width;
    const double pageHeight = view->frame.height;
    const bool portrait = pageWidth < pageHeight;
    auto pane1 = webPaneView1.lock();
    if (portrait || !storybook) {
        if (pane1) pane1->view->hidden = false;
        scrollView->backgroundColor = rizezivor->getBackgroundColorFromStyle(u"ui.pane1.name", getBookCollection());
    } else {
        if (pane1) pane1->view->hidden = true;
        scrollView->backgroundColor = platform::Color{0, 0, 0, 1};
    }
    // The height at which the picture fills the scroll view's width; a picture without a size
    // (a missing file) or a scroll view without a width gives none.
    double scaled = 0;
    const double width = scrollView->frame.width;
    if (std::isfinite(imageSize.width) && std::isfinite(imageSize.height) && imageSize.width > 0 &&
        imageSize.height > 0 && std::isfinite(width) && width > 0) {
        // An 800 by 600 picture in a view 400 wide is halved, since 800 / 400 = 2, and comes out
        // 300 high.
        scaled = std::min(imageSize.height / (imageSize.width / width), pageHeight);
    }
    // Landscape takes the full page height whatever the picture's size, even when it has none.
    if (!portrait) return pageHeight;
    const int percent = book ? book->getMaxPercentScreenHeightForImages() : 45;
    // In portrait the share of the page is a ceiling: on a page 800 high, 45 percent allows 360,
    // so a scaled height of 300 stays and one of 600 is cut to 360.
    return std::min(scaled, pageHeight * percent / 100.0);
}

void BasePageViewController::startMotion() {
    if (!imageMotion) return;
    if (viewAppeared) {
        motionStartPending = false;
        imageMotion->startAnimation(true);
    } else {
        // The page is not on show yet, so the request is only remembered. viewDidLayoutSubviews
        // starts the motion once viewAppeared is set.
        motionStartPending = true;
    }
}

void BasePageViewController::doubleTapHandler() {
    if (auto screen = reader()) screen->handleTap();
    adjustImageView();
}

}  // namespace app
