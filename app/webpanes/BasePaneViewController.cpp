/*
 * Gives a page's panes their shared work: passing scripts to the web page, finding the verse at
 * the top of the view and looking up the pane's book. Scripts and function calls go through only
 * when the page is loaded and a web view exists; otherwise they are dropped with a log line. The
 * verse is derived in steps: the scroll offset becomes a whole number, the book turns that into a
 * scroll record, and the record's element id yields the digits. Web view, load state and offset
 * come from virtual methods that the concrete pane overrides.
 */
#include "webpanes/BasePaneViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "interfaces/Utils.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Value.h"
#include "platform/web/WebView.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <unicode/uchar.h>

#include <atomic>
#include <cmath>
#include <limits>

namespace app {

namespace {

// A static inside the function is set up on first use, so the count is ready however early the
// first pane is made.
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
    // Only one highlight is kept: a second call before it is applied replaces both verse and
    // colour.
    mPendingHighlightVerse = verseId;
    mPendingHighlightColour = colour;
}

void BasePaneViewController::playJavaScript(const common::String& script) {
    auto* web = pageWebView();
    // Both conditions matter, as the web pointer is used right after and a loaded state alone does
    // not prove there is one.
    if (!isPageLoaded() || !web) {
        KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
        return;
    }
    Utils::playJavaScript(script, web);
}

void BasePaneViewController::callPageFunction(const common::String& functionName, const common::String& jsonArguments) {
    auto* web = pageWebView();
    if (!isPageLoaded() || !web) {
        KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
        return;
    }
    web->callFunction(functionName, jsonArguments);
}

void BasePaneViewController::evaluateJavaScript(const common::String& script,
                                                std::function<void(const platform::Value&)> completion) {
    auto* web = pageWebView();
    if (!isPageLoaded() || !web) {
        KAV_LOG_INFO(u"evaluateJavaScript: Web page not loaded");
        // Posted to the main queue instead of called here, so the completion does not run inside
        // the caller's own call. The lambda holds a copy of the completion, which outlives this
        // function.
        if (completion) platform::mainQueue().post([completion] { completion(platform::Value(std::int64_t{0})); });
        return;
    }
    Utils::evaluateJavaScript(script, web, [completion](const Utils::ScriptOutcome& outcome) {
        if (!completion) return;
        // A script without a value answers the number 0, as one that did not run.
        completion(outcome.value.value_or(platform::Value(std::int64_t{0})));
    });
}

void BasePaneViewController::viewWillDisappear(bool animated) {
    platform::Screen::viewWillDisappear(animated);
    isDisappearing = true;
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
    // Converting a double outside the range of int32 is undefined, so the range is tested before
    // the cast. An offset of 1250.9 has become 1250 by now, and -0.7 has become zero.
    if (y < std::numeric_limits<std::int32_t>::min() || y > std::numeric_limits<std::int32_t>::max()) {
        return common::String(u"");
    }
    // The record is null when the pane has no book, which gives the empty text too.
    auto position = getCurrentScrollPosition(static_cast<std::int32_t>(y));
    return position ? verseOfElementId(position->getFirstVisiblElementId()) : common::String(u"");
}

common::String BasePaneViewController::verseOfElementId(const common::String& elementId) {
    // Only the leading digits: a continuation ("12+1") or a bridge ("5-6") is not another
    // verse number.
    int end = 0;
    while (end < elementId.length() && u_isdigit(elementId[end])) ++end;
    // "12+1" stops at the plus sign and gives "12", "5-6" gives "5", and an id that is empty or
    // starts with a letter gives the empty text. u_isdigit also accepts the decimal digits of
    // other scripts.
    return end == 0 ? common::String(u"") : elementId.substring(0, end);
}

void BasePaneViewController::newWindowRequested(const platform::NavigationRequest& request) {
    // A request without a type counts as Other, and so as one made by a script.
    const bool byScript = request.type.value_or(platform::NavigationType::Other) == platform::NavigationType::Other;
    if (!byScript || request.url.isNull() || request.url.isEmpty()) {
        KAV_LOG_INFO(u"BasePaneViewController: dropped a request for a new window");
        return;
    }
    openOutsideApp(request.url);
}

std::shared_ptr<Book> BasePaneViewController::getBook() const {
    const std::optional<int> book = libraryIndex(bookNumber);
    // A pane without a tab number looks in tab 0. The collection and both converted numbers are
    // checked before any of them is used.
    const std::optional<int> tab = libraryIndex(tabNumber.value_or(0));
    if (!bookCollection || !book || !tab) return nullptr;
    return bookCollection->getBook_tab(*book, *tab);
}

}  // namespace app
