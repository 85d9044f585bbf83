// How the pane moves its page and asks the page about its elements (each question a page
// function whose values travel as arguments, answered later on the main thread), restores
// another pane's scroll position by element ids, and turns the page's scrolling into the scroll
// moments it passes on to its page; a rest is told once the page's verses are measured.
#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/PaneMessageBridge.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/config/PropertyName.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "common/config/color/ColorUtils.h"
#include "common/writer/PageEscapes.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/StatusReport.h"
#include "platform/web/JsonValueReader.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace app {

using common::String;

namespace {

String paneScriptArguments(std::initializer_list<String> items) {
    String result(u"[");
    bool first = true;
    for (const auto& item : items) {
        if (!first) result += u",";
        result += item;
        first = false;
    }
    return result + u"]";
}

String paneFlagArgument(bool flag) { return String(flag ? u"true" : u"false"); }

/// A script's answer as a whole number within 32 bits; none for anything else.
std::optional<std::int32_t> paneWholeAnswer(const std::optional<String>& json) {
    if (!json) return std::nullopt;
    std::optional<platform::Value> value = PaneMessageBridge::readBody(*json);
    return value ? PaneMessageBridge::wholeNumber(*value) : std::nullopt;
}

std::int32_t paneScrollOffset(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void WebPaneViewController::queryPage(
    const char* operation, const String& functionName, const String& jsonArguments,
    std::function<void(WebPaneViewController&, const std::optional<String>&)> completion) {
    if (!mWebView) return;
    std::weak_ptr<WebPaneViewController> weak = self();
    std::string name = operation;
    // Asked while the page of the pane that let the view go is shown: its answer is not this page's.
    const bool previousPage = mPreviousPageShown;
    mWebView->callFunction(functionName, jsonArguments,
                           [weak, name, completion, previousPage](const platform::ScriptResult& result) {
        auto pane = weak.lock();
        if (!pane || !pane->mWebView) return;
        if (previousPage) {
            completion(*pane, std::nullopt);
            return;
        }
        if (!result.ok()) {
            KAV_LOG_WARNING(name + " error: " + PaneMessageBridge::capped(*result.error));
            completion(*pane, std::nullopt);
            return;
        }
        completion(*pane, result.json ? result.json : std::optional<String>(String(u"null")));
    });
}

void WebPaneViewController::scrollWebViewToY(std::int32_t scrollTo, bool smoothScroll) {
    if (!mWebView) return;
    if (mScrolling) mScrolling->scrollRequested(smoothScroll);
    // The page of the pane that let the view go would scroll, not this pane's.
    if (mPreviousPageShown) return;
    mWebView->callFunction(u"kavPaneScrollTo", paneScriptArguments({String::number(scrollTo), paneFlagArgument(smoothScroll)}));
}

void WebPaneViewController::jumpBackTo(double offset) {
    if (!mWebView || mPreviousPageShown) return;
    // A jump, not an animation, that ends in a rest all the same: the place is kept and pane 2
    // follows as after any scroll the app asks for.
    if (mScrolling) mScrolling->scrollRequested(true);
    mWebView->callFunction(u"kavPaneScrollTo",
                           paneScriptArguments({String::number(static_cast<std::int32_t>(std::lround(offset))), paneFlagArgument(false)}));
}

void WebPaneViewController::jumpToVerse(const String& verseId, bool endsInRest) {
    if (!mWebView || mPreviousPageShown || verseId.isEmpty()) return;
    // A jump that ends in a rest is told as an animation's end, as a jump back is.
    if (mScrolling) mScrolling->scrollRequested(endsInRest);
    mWebView->callFunction(u"kavPaneJumpToVerse", paneScriptArguments({common::PageEscapes::jsonString(verseId)}));
}

void WebPaneViewController::jumpToEnd() {
    if (!mWebView || mPreviousPageShown) return;
    if (mScrolling) mScrolling->scrollRequested(true);
    mWebView->callFunction(u"kavPaneScrollToEnd", u"[]");
}

void WebPaneViewController::goToVerse(const String& verseId, bool smoothScroll) {
    goToVerse(verseId, smoothScroll, true);
}

void WebPaneViewController::goToVerse(const String& verseNumber, bool smoothScroll, bool checkVisible) {
    locateWebElement(verseNumber, checkVisible, [this, smoothScroll, checkVisible](std::int32_t offset) {
        // Absent, at the very top, or already in view.
        if (offset <= 0) return;
        if (!checkVisible) {
            scrollWebViewToY(offset, smoothScroll);
            return;
        }
        getWebWindowHeight([this, offset, smoothScroll](std::int32_t windowHeight) {
            std::int32_t target = offset;
            auto book = getBook();
            auto headings = book ? book->getSectionHeadingPositions() : nullptr;
            if (headings) {
                // A verse that fits in the window with the heading above it is shown from the heading.
                const std::int32_t previous = headings->getPreviousPos(offset);
                if (static_cast<std::int64_t>(lastVerseBottom) - previous < windowHeight) target = previous;
            }
            scrollWebViewToY(target, smoothScroll);
        });
    });
}

void WebPaneViewController::locateWebElement(const String& id, bool checkVisible, IntCompletion completion) {
    queryPage("locateWebElement", u"kavPaneLocateElement",
              paneScriptArguments({common::PageEscapes::jsonString(id), paneFlagArgument(checkVisible)}),
              [completion](WebPaneViewController&, const std::optional<String>& json) {
                  completion(paneWholeAnswer(json).value_or(0));
              });
}

void WebPaneViewController::webElementVisible(const String& id, BoolCompletion completion) {
    queryPage("webElementVisible", u"kavPaneElementVisible", paneScriptArguments({common::PageEscapes::jsonString(id)}),
              [completion](WebPaneViewController&, const std::optional<String>& json) {
                  completion(paneWholeAnswer(json) == 1);
              });
}

void WebPaneViewController::getFirstVisibleElementNumber(IntCompletion completion) {
    queryPage("getFirstVisibleElementNumber", u"kavPaneFirstVisibleNumber", u"[]",
              [completion](WebPaneViewController&, const std::optional<String>& json) {
                  completion(paneWholeAnswer(json).value_or(-1));
              });
}

void WebPaneViewController::getWebWindowHeight(IntCompletion completion) {
    queryPage("getWebWindowHeight", u"kavPaneWindowHeight", u"[]",
              [completion](WebPaneViewController&, const std::optional<String>& json) {
                  std::optional<platform::Value> value = json ? PaneMessageBridge::readBody(*json) : std::nullopt;
                  completion(value ? PaneMessageBridge::coordinate(*value).value_or(0) : 0);
              });
}

void WebPaneViewController::fadeElement(const String& id) {
    auto context = Vedodurod::sharedInstance();
    auto library = context ? context->getLibrary() : nullptr;
    if (!library) return;
    rizezivor::Config& config = library->getConfig();
    const String highlight = common::ColorUtils::hexColorToRgbArray(config.getStylePropertyColorValue(
        rizezivor::StyleName::TEXT_HIGHLIGHTING, common::PropertyName::BACKGROUND_COLOR));
    const String background = common::ColorUtils::hexColorToRgbArray(config.getViewerBackgroundColor());
    // A colour the configuration does not resolve leaves nothing sound to fade.
    if (highlight.isEmpty() || background.isEmpty()) {
        KAV_LOG_INFO(u"fadeElement: no highlight or background colour to fade between");
        return;
    }
    callPageFunction(u"kavPaneFadeElement", paneScriptArguments({common::PageEscapes::jsonString(id), highlight, background}));
}

void WebPaneViewController::highlightVerse(const String& verseId, const String& colour) {
    // No verse, nothing to colour: the page's unnumbered sections are "+1", "+2" ... of the empty id.
    if (verseId.isNull() || verseId.isEmpty()) return;
    callPageFunction(u"kavPaneHighlightVerse",
                     paneScriptArguments({common::PageEscapes::jsonString(verseId), common::PageEscapes::jsonString(colour)}));
}

void WebPaneViewController::scrollToPosition(const std::shared_ptr<rizezivor::ScrollPosition>& position) {
    auto book = bookCollection ? getBook() : nullptr;
    if (!position || !book) return;
    std::optional<std::int64_t> target;
    auto positions = book->getVersePositions();
    if (position->isAtTop() || !positions || book->mUpdatingVersePositions) {
        // Stale positions are never used: while they are measured the pane goes to the top.
        target = 0;
    } else {
        const double height = mWebView && mLastScroll ? mLastScroll->frameHeight : 0;
        const String& previous = position->getPrevElementId();
        const String& first = position->getFirstVisiblElementId();
        const bool previousIsVerse = common::StringUtils::startsWithDigit(previous);
        const bool firstIsVerse = common::StringUtils::startsWithDigit(first);
        const auto tenthAbove = [&](const String& id) -> std::optional<std::int64_t> {
            const std::int32_t at = positions->getPositionOfElement(id);
            if (at < 0) return std::nullopt;
            return static_cast<std::int64_t>(at) - static_cast<std::int64_t>(height * 0.1);
        };
        if (previousIsVerse && firstIsVerse) {
            const std::int64_t firstAt = positions->getPositionOfElement(first);
            const std::int64_t previousAt = positions->getPositionOfElement(previous);
            if (firstAt >= 0 && previousAt >= 0) {
                target = std::max<std::int64_t>(0, firstAt - (firstAt - previousAt) * position->getPrevShowingPercent() / 100);
            }
        } else if (firstIsVerse) {
            target = tenthAbove(first);
        } else if (previousIsVerse) {
            target = tenthAbove(previous);
        }
    }
    // A target above the page's top (a tenth of the height above an element near it) moves nothing.
    if (target && *target >= 0) scrollWebViewToY(paneScrollOffset(*target), true);
}

platform::ScrollEdges WebPaneViewController::scrollEdges() const {
    platform::ScrollEdges edges;
    if (!mLastScroll) {
        edges.atBottom = false;
        return edges;
    }
    // A pixel of slack: the engine reports fractional offsets at the ends.
    edges.atTop = mLastScroll->contentOffsetY <= 1;
    edges.atBottom = mLastScroll->contentOffsetY + mLastScroll->frameHeight >= mLastScroll->contentHeight - 1;
    return edges;
}

void WebPaneViewController::scrollMessage(const String& json) {
    // A report with numbers missing or out of range is dropped whole.
    const auto report = PaneMessageBridge::readScrollReport(json);
    if (!report || !mScrolling) return;
    const platform::ScrollMetrics& metrics = report->metrics;
    mLastScroll = PaneScrollView{metrics.offsetY, metrics.contentHeight, metrics.viewportHeight};
    if (report->settles) mScrolling->pageTellsStillness();
    if (report->scrolled) {
        if (report->byReader) mScrolling->pageMovedByReader();
        mScrolling->pageScrolled(metrics);
    } else if (report->still) {
        mScrolling->pageStill(metrics);
    } else {
        mScrolling->pageMeasured(metrics);
    }
}

void WebPaneViewController::handleScrollEvent(const platform::ScrollReport& report) {
    const PaneScrollView scroll{report.metrics.offsetY, report.metrics.contentHeight, report.metrics.viewportHeight};
    mLastScroll = scroll;
    const bool rests = report.event == platform::ScrollEvent::DidEndDecelerating ||
                       report.event == platform::ScrollEvent::DidEndScrollingAnimation ||
                       (report.event == platform::ScrollEvent::DidEndDragging && !report.willDecelerate);
    // Read to the plan progress block, by a fling or by keys and the wheel (whose scrolling ends
    // without one): the reading counts as read once the page rests with the block in view.
    if (rests) detectPlanProgressVisibility();
    if (rests) {
        cameToRest();
    } else if (report.event == platform::ScrollEvent::DidScroll || report.event == platform::ScrollEvent::WillBeginDragging) {
        // Moving again: the rest that ends this move tells where the page stands.
        mRestHeld = false;
    }
    auto page = delegate.lock();
    if (!page) return;
    switch (report.event) {
        case platform::ScrollEvent::DidScroll: page->scrollViewDidScroll(scroll, pane1); break;
        case platform::ScrollEvent::WillBeginDragging: page->scrollViewWillBeginDragging(scroll, pane1); break;
        case platform::ScrollEvent::DidEndDragging:
            page->scrollViewDidEndDragging(report.willDecelerate, scroll, pane1);
            break;
        case platform::ScrollEvent::DidEndDecelerating: page->scrollViewDidEndDecelerating(scroll, pane1); break;
        case platform::ScrollEvent::DidEndScrollingAnimation:
            page->scrollViewDidEndScrollingAnimation(scroll, pane1);
            break;
    }
}

void WebPaneViewController::cameToRest() {
    auto book = bookCollection ? getBook() : nullptr;
    if (book && book->mUpdatingVersePositions) {
        // While the page's verses are measured no verse is known: a rest told now would keep the
        // chapter's top as the place read. It is told once they are filed.
        mRestHeld = true;
        if (mRestAwaitsPositions) return;
        mRestAwaitsPositions = true;
        std::weak_ptr<WebPaneViewController> weak = self();
        book->whenVersePositionsMeasured([weak] {
            auto pane = weak.lock();
            if (!pane) return;
            pane->mRestAwaitsPositions = false;
            if (pane->mRestHeld) pane->cameToRest();
        });
        return;
    }
    mRestHeld = false;
    // For the tests that drive the built program: where the page came to rest, and its top verse.
    if (platform::StatusReport::enabled()) {
        const double offset = mLastScroll ? mLastScroll->contentOffsetY : 0;
        platform::StatusReport::report("scrolled", {{"pane", pane1 ? "1" : "2"},
                                                    {"chapter", std::to_string(chapterNumber)},
                                                    {"offset", std::to_string(std::lround(offset))},
                                                    {"end", scrollEdges().atBottom ? "true" : "false"},
                                                    {"verse", getCurrentVerse().toUtf8()}});
    }
    if (auto reader = rizezivorPageDelegate.lock()) reader->paneCameToRest(*this);
}

}  // namespace app
