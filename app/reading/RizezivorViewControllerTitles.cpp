// The reading screen's title buttons: the chapter title (its published character, its audio
// section's reference or its number in the collection's digits, with the selector's arrow),
// the book title (shortened to the book's abbreviation when it would take more than 0.6 of the
// bar), their fonts, and the contents screen's title and bars.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingScreenNavBar.h"

#include "ApplicationCommon/Views/CommonViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/Chapter.h"

namespace app {

namespace {

constexpr double kTitleDefaultFontSize = 18;
constexpr double kTitleMaxShare = 0.6;

}  // namespace

platform::Font RizezivorViewController::titleButtonFont(const common::String& fontName,
                                                        const common::String& style) const {
    auto ctx = context();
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

common::String RizezivorViewController::getChapterString(int64_t index) const {
    auto ctx = context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if (!current || !current->getLibBook() || index >= current->getLastChapterNumber()) return u"";
    const auto& chapter = current->mCurrentChapter;
    if (!chapter) return u"";
    if (chapter->hasAudioSection()) {
        if (auto section = chapter->getAudioSection()) {
            CommonViewController helper;
            if (auto text = helper.getAudioSectionReferenceText(*section, current)) return *text;
        }
    }
    if (chapter->hasPublishedChapterCharacter()) {
        const common::String& published = chapter->getPublishedChapterCharacter();
        return published.isNull() ? common::String(u"") : published;
    }
    return collection->convertNumerals_book_text(current.get(), chapter->getChapterNumberAsString());
}

void RizezivorViewController::setChapterButtonTitle(const common::String& title) {
    auto ctx = context();
    if (!mNavBar || !ctx || !ctx->getLibrary()) return;
    common::String shown = title;
    if (ctx->configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR)) {
        auto collection = ctx->getBookManager().getCurrentBookCollection();
        if (collection && collection->isTextDirectionRTL()) {
            shown = Constants::Arrow + u" " + title;
        } else {
            shown = title + u" " + Constants::Arrow;
        }
    }
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    const common::String fontName =
        ctx->getFontManager().getFontNameForStyle(rizezivor::StyleName::UI_CHAPTER_SELECTOR, collection, nullptr);
    CustomNavigationBar::setNavTitleButtonTitle(mNavBar->navChapterButton, shown, platform::Color::white(),
                                                titleButtonFont(fontName, rizezivor::StyleName::UI_CHAPTER_SELECTOR));
    // Its title is a number (and the selector's arrow): it is named as the chapter.
    mNavBar->navChapterButton->accessibilityLabel = "Chapter " + title.toUtf8();
    navBarDidChange();
}

void RizezivorViewController::setBookButtonTitle(const common::String& title) {
    mShown.bookButtonTitle = title;
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    const bool noList = ctx->disableBookList();
    const common::String full = noList ? title + u" " : title + u" " + Constants::Arrow;
    auto current = book();
    mShown.imageTitleText = current ? current->getName() : common::String(u"");
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    const platform::Font font =
        titleButtonFont(ctx->getFontManager().getBookSelectorFontName(collection), rizezivor::StyleName::UI_BOOK_SELECTOR);
    common::String shown = full;
    const double width = mNavBar && mNavBar->customNavBar->frame.width > 0 ? mNavBar->customNavBar->frame.width
                                                                           : nativeContentSize().first;
    const common::String abbreviation = current ? current->getAbbrevName() : common::String(u"");
    if (!abbreviation.isEmpty() && width > 0 && font.measureWidth(full) > kTitleMaxShare * width) {
        shown = noList ? abbreviation + u" " : abbreviation + u" " + Constants::Arrow;
    }
    if (!mNavBar) return;
    CustomNavigationBar::setNavTitleButtonTitle(mNavBar->navBookButton, shown, platform::Color::white(), font);
    // Read as the book's whole name, without the list's arrow (nor its abbreviation when shown).
    mNavBar->navBookButton->accessibilityLabel = title.toUtf8();
    navBarDidChange();
}

void RizezivorViewController::displayContentsScreen() {
    if (mNavBar && mNavBar->navContentsTitleButton) {
        mNavBar->navContentsTitleButton->title = contentsTitle();
        navBarDidChange();
    }
    updateNavBar();
    hideActionBar(true);
    hideColorBar(true);
}

}  // namespace app
