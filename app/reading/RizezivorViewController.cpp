#include "reading/RizezivorViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "webpanes/PageLoading.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "rizezivor/library/Chapter.h"

#include <chrono>
#include <vector>

namespace app {

namespace {

std::function<void(bool)>& pageLoadedObserver() {
    static std::function<void(bool)> observer;
    return observer;
}

/// The chapter to open: the one last asked for, else the first numbered chapter, else the
/// introduction (0). A book never asked for answers 0 as its current chapter.
int openingChapter(const Book& book) {
    if (auto current = book.getCurrentChapterNumber(); current && *current >= 1) return *current;
    for (const auto& chapter : book.getChapters()) {
        if (chapter && chapter->getChapterNumber() >= 1) return chapter->getChapterNumber();
    }
    return 0;
}

}  // namespace

RizezivorViewController::RizezivorViewController() = default;
RizezivorViewController::~RizezivorViewController() = default;

void RizezivorViewController::setPageLoadedObserver(std::function<void(bool)> observer) {
    pageLoadedObserver() = std::move(observer);
}

common::String RizezivorViewController::firstPageHtml() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->libraryLoaded) return common::String::null();
    auto collection = context->getBookManager().getCurrentBookCollection();
    if (!collection) return common::String::null();
    // The current book first, then the books in order: front matter without chapters is passed over.
    std::vector<std::shared_ptr<Book>> candidates;
    if (auto current = collection->getCurrentBook()) candidates.push_back(current);
    for (const auto& book : collection->getBooks()) candidates.push_back(book);
    for (const auto& book : candidates) {
        if (!book) continue;
        collection->loadBookIfNotAlready(book);
        const int chapter = openingChapter(*book);
        if (chapter < 1) continue;
        Book::Page page = book->getChapterHTML(chapter);
        if (page.success && !page.html.isEmpty()) return page.html;
    }
    // A collection of introductions only: the first one.
    for (const auto& book : candidates) {
        Book::Page page = book ? book->getIntroductionHTML() : Book::Page{};
        if (page.success && !page.html.isEmpty()) return page.html;
    }
    KAV_LOG_WARNING("RizezivorViewController: the current collection has no page to show");
    return common::String::null();
}

void RizezivorViewController::resetApp() {
    Vedodurod::appResetInProgress() = true;
    std::shared_ptr<platform::Screen> shown = navigationController();
    if (!shown) shown = shared_from_this();
    shown->dismiss(false);
}

void RizezivorViewController::pageLoaded() {
    deleteHtmlFile(mPageFileName);
    mPageFileName = u"";
    if (auto& observer = pageLoadedObserver()) observer(mChapterPage);
}

void* RizezivorViewController::nativeContentWidget() {
    if (!mWebView) {
        mWebView = std::make_unique<platform::WebKitWebView>();
        // The least reading screen follows no link: every navigation a page asks for stays put.
        mWebView->setPolicyHandler([](const platform::NavigationRequest&) { return platform::NavigationDecision::Cancel; });
        mWebView->setLoadFinished([this] { pageLoaded(); });
        const auto started = std::chrono::steady_clock::now();
        common::String html = firstPageHtml();
        KAV_LOG_INFO("RizezivorViewController: page written in " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started).count()) + " ms");
        mChapterPage = !html.isNull();
        if (!mChapterPage) html = u"<!DOCTYPE html><html><body></body></html>";
        common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
        mPageFileName = loadHtmlString(html, base, mWebView.get());
    }
    return platform::widgetOf(*mWebView);
}

}  // namespace app
