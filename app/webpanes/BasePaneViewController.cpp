#include "webpanes/BasePaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "common/lang/Log.h"

#include <atomic>
#include <limits>

namespace app {

namespace {

std::atomic<int>& livePanes() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

BasePaneViewController::BasePaneViewController() { ++livePanes(); }

BasePaneViewController::~BasePaneViewController() {
    --livePanes();
    KAV_LOG_INFO(common::String::fromUtf8(std::string(mClassName) + ": **** DEINIT ****"));
}

int BasePaneViewController::liveCount() { return livePanes(); }

void BasePaneViewController::goToVerse(const common::String&, bool) {}

void BasePaneViewController::highlightVerse(const common::String&, const common::String&) {}

void BasePaneViewController::setPendingHighlight(const common::String& verseId, const common::String& colour) {
    mPendingHighlightVerse = verseId;
    mPendingHighlightColour = colour;
}

void BasePaneViewController::playJavaScript(const common::String&) {
    KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
}

void BasePaneViewController::callPageFunction(const common::String&, const common::String&) {
    KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
}

std::shared_ptr<Book> BasePaneViewController::getBook() const {
    if (!bookCollection || bookNumber < 0 || bookNumber > std::numeric_limits<int>::max()) return nullptr;
    const int64_t tab = tabNumber.value_or(0);
    if (tab < 0 || tab > std::numeric_limits<int>::max()) return nullptr;
    return bookCollection->getBook_tab(static_cast<int>(bookNumber), static_cast<int>(tab));
}

}  // namespace app
