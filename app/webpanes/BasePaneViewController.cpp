#include "webpanes/BasePaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "common/lang/Log.h"
#include "platform/web/WebView.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <unicode/uchar.h>

#include <atomic>
#include <cmath>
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

void BasePaneViewController::needToUpdateVersePositions() {
    auto book = getBook();
    // A measurement that runs is left alone.
    if (book && !book->mUpdatingVersePositions) book->mNeedToUpdateVersePositions = true;
}

std::shared_ptr<rizezivor::ScrollPosition> BasePaneViewController::getCurrentScrollPosition(std::int32_t y) const {
    auto book = getBook();
    return book ? book->getCurrentScrollPosition_yPosition(y) : nullptr;
}

common::String BasePaneViewController::getCurrentVerse() const {
    const auto offset = pageScrollOffset();
    // The offset's fraction is dropped toward zero; one beyond the whole numbers tells nothing.
    if (!offset || !std::isfinite(*offset)) return common::String(u"");
    const double y = std::trunc(*offset);
    if (y < std::numeric_limits<std::int32_t>::min() || y > std::numeric_limits<std::int32_t>::max()) {
        return common::String(u"");
    }
    auto position = getCurrentScrollPosition(static_cast<std::int32_t>(y));
    return position ? verseOfElementId(position->getFirstVisiblElementId()) : common::String(u"");
}

common::String BasePaneViewController::verseOfElementId(const common::String& elementId) {
    // Only the leading digits: a continuation ("12+1") or a bridge ("5-6") is not another
    // verse number.
    int end = 0;
    while (end < elementId.length() && u_isdigit(elementId[end])) ++end;
    return end == 0 ? common::String(u"") : elementId.substring(0, end);
}

void BasePaneViewController::newWindowRequested(const platform::NavigationRequest& request) {
    const bool byScript = request.type.value_or(platform::NavigationType::Other) == platform::NavigationType::Other;
    if (!byScript || request.url.isNull() || request.url.isEmpty()) {
        KAV_LOG_INFO(u"BasePaneViewController: dropped a request for a new window");
        return;
    }
    openOutsideApp(request.url);
}

std::shared_ptr<Book> BasePaneViewController::getBook() const {
    if (!bookCollection || bookNumber < 0 || bookNumber > std::numeric_limits<int>::max()) return nullptr;
    const int64_t tab = tabNumber.value_or(0);
    if (tab < 0 || tab > std::numeric_limits<int>::max()) return nullptr;
    return bookCollection->getBook_tab(static_cast<int>(bookNumber), static_cast<int>(tab));
}

}  // namespace app
