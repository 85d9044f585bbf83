// Where the verses and section headings of the pane's page lie: when a measurement of the
// book's verse positions starts (Idle -> Requested -> Running -> Idle), the scripts that run,
// and how the page's posts are filed. Every measurement is numbered: posts of an older one and
// its late end step are dropped, and a pane released mid-measurement ends it.
#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"

#include "books/Book.h"
#include "interfaces/PageLoading.h"
#include "common/lang/Log.h"
#include "rizezivor/misc/ElementPositions.h"

#include <algorithm>

namespace app {

using common::String;

namespace {

/// The page runs the measurement's script this long after it was asked for, and the
/// measurement ends at the latest this long after it, or once the script has answered when that
/// comes later.
constexpr std::chrono::milliseconds kPositionsScriptDelay{100};
constexpr std::chrono::milliseconds kPositionsEndDelay{1000};

}  // namespace

bool WebPaneViewController::updateVersePositionCheck() {
    auto book = getBook();
    if (!book || !mWebViewLoaded) return false;
    auto positions = book->getVersePositions();
    if (!positions || book->needToUpdateVersePositions()) {
        updateVersePositions();
        return true;
    }
    // Empty, or measured on another pane's page (a neighbour chapter of the same book).
    if (positions->size() == 0 || book->mVersePositionsPane != mPaneSerial) {
        if (!book->mUpdatingVersePositions) book->mNeedToUpdateVersePositions = true;
        updateVersePositions();
        return true;
    }
    return false;
}

void WebPaneViewController::updateVersePositions() {
    auto book = bookCollection ? getBook() : nullptr;
    if (!book || !book->mNeedToUpdateVersePositions) return;
    const String script = book->updateVersePositions_isPageLoaded(mLoaded);
    if (script.isEmpty()) return;
    book->mVersePositionsPane = mPaneSerial;
    // The book's list was replaced just now: from here on, posts of an earlier script are late.
    const std::uint64_t measurement = ++mMeasurementsStarted;
    mOwnMeasurement = measurement;
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().postDelayed(kPositionsScriptDelay, [weak, script, measurement] {
        auto pane = weak.lock();
        if (!pane) return;
        if (!pane->mWebView || !pane->mLoaded) {
            KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
            pane->mMeasurementsReturned = std::max(pane->mMeasurementsReturned, measurement);
            return;
        }
        // The script's answer comes after all its posts: it tells when they are over.
        pane->mWebView->evaluateScript(script, [weak, measurement](const platform::ScriptResult&) {
            auto later = weak.lock();
            if (!later) return;
            later->mMeasurementsReturned = std::max(later->mMeasurementsReturned, measurement);
            if (later->mEndDue == measurement) later->endMeasurementStep(measurement);
        });
    });
    platform::mainQueue().postDelayed(kPositionsEndDelay, [weak, measurement] {
        auto pane = weak.lock();
        if (!pane) return;
        // A script not answered yet still has posts to come (a loaded machine's page takes its
        // time): the end waits for its answer, within the book's own time-out.
        if (pane->mMeasurementsReturned < measurement && pane->mOwnMeasurement == measurement) {
            pane->mEndDue = measurement;
            return;
        }
        pane->endMeasurementStep(measurement);
    });
}

void WebPaneViewController::endMeasurementStep(std::uint64_t measurement) {
    mEndDue = 0;
    // Only the measurement this step belongs to ends: a newer one runs on.
    if (mOwnMeasurement != measurement) return;
    NSLogWithTime(String(u"finished updating verse positions"));
    endOwnMeasurement();
}

void WebPaneViewController::endOwnMeasurement() {
    if (mOwnMeasurement == 0) return;
    mOwnMeasurement = 0;
    auto book = getBook();
    // The book's time-out may have ended it, and another pane of the book measure now.
    if (book && book->mUpdatingVersePositions && book->mVersePositionsPane == mPaneSerial)
        book->finishedUpdatingVersePositions();
}

void WebPaneViewController::updateSectionHeadings() {
    auto book = bookCollection ? getBook() : nullptr;
    if (!book) return;
    mHeadingIds.clear();
    playJavaScript(book->updateSectionHeadingPositions());
}

void WebPaneViewController::addVersePosition(const String& id, std::int32_t yTop) {
    auto book = getBook();
    if (!book) return;
    if (!acceptsPositions()) {
        KAV_LOG_INFO(u"addVersePosition: dropped a position of an earlier measurement");
        return;
    }
    // Continuation parts of a verse ("12+1") are not where the verse starts.
    if (id.contains(u'+') || !book->getVersePositions()) return;
    book->addVersePosition_id_yTop(id, yTop);
}

void WebPaneViewController::addSectionHeadingPosition(const String& id, std::int32_t yTop) {
    auto book = getBook();
    // A heading already filed in this measurement is not filed twice.
    if (!book || !book->getSectionHeadingPositions() || !mHeadingIds.insert(id).second) return;
    book->addSectionHeadingPosition_id_yTop(id, yTop);
}

void WebPaneViewController::finishedUpdatingVersePositions() {
    NSLogWithTime(String(u"finished updating verse positions"));
    auto book = getBook();
    if (!book) return;
    // The end of an earlier measurement does not end the one running now.
    if (mMeasurementsStarted > 0 && !acceptsPositions()) return;
    mOwnMeasurement = 0;
    book->finishedUpdatingVersePositions();
}

void WebPaneViewController::returnElementBottom(std::int32_t y) { lastVerseBottom = y; }

}  // namespace app
