// What a pane does once its page has finished loading, in order: the busy indicator stops,
// the page file goes, the pane fades in, the reader's settings reach the page, its positions
// are measured and it goes to its start verse, at once: the page is told shown and takes the
// keyboard after that, so that no key meets it at its top on its way to its place. The start
// verse's highlight follows after StartVerseDelay.
#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/PageLoading.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/lang/Log.h"
#include "rizezivor/config/Config.h"

#include <cmath>
#include <utility>

namespace app {

using common::String;

void WebPaneViewController::webView_didFinish() {
    setBusy(false);
    mLoaded = true;
    mLoadInFlight = false;
    mGuard.loadFinished();
    // Measurements of the page before this one end with it.
    mMeasurementsReturned = mMeasurementsStarted;
    if (!mPageFileName.isEmpty()) {
        deleteHtmlFile(mPageFileName);
        mPageFileName = u"";
    }
    fadeContentIn();
    isDisappearing = false;
    setCopyPasteMenuOption();
    applyTheme();
    applyHtmlSize(false);
    applyHtmlLineSpacing(false);
    setPageRTL();
    // The positions live on the book, which the pager's neighbour pages share: only the page
    // shown measures; a neighbour measures once it comes into view.
    if (!deferredLoad) measureShownPage();
    if (const auto restored = std::exchange(mRestoreOffset, std::nullopt)) {
        // Loaded again after its process ended: back where the reader was, nothing else redone.
        if (*restored > 0) jumpBackTo(*restored);
    } else {
        startingVerseWork();
    }
    mWebViewLoaded = true;
    shownLoadEnded();
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().post([weak] {
        if (auto pane = weak.lock()) pane->detectPlanProgressVisibility();
    });
    // A highlight asked for while the page was loading is shown now rather than lost.
    if (!mPendingHighlightVerse.isEmpty()) {
        highlightVerse(mPendingHighlightVerse, mPendingHighlightColour);
        mPendingHighlightVerse = u"";
        mPendingHighlightColour = u"";
    }
    notifyPaneLoaded();
}

void WebPaneViewController::measureShownPage() {
    needToUpdateVersePositions();
    updateVersePositions();
    auto context = Vedodurod::sharedInstance();
    if (context && context->needToUpdateSectionHeaders) {
        updateSectionHeadings();
        context->needToUpdateSectionHeaders = false;
    }
}

void WebPaneViewController::reportLoadedPageShown() {
    if (!mWebViewLoaded || mLoadInFlight || deferredLoad) return;
    measureShownPage();
    notifyPaneLoaded();
}

void WebPaneViewController::becomeNeighbourAgain() {
    deferredLoad = true;
    if (!mWebViewLoaded || !mWebView) return;
    scrollWebViewToY(0, false);
    // Shown again it stands at its top, whatever its last report said (its end, after a turn
    // back that landed there): the page keys act from there.
    if (mLastScroll) mLastScroll->contentOffsetY = 0;
}

void WebPaneViewController::startingVerseWork() {
    std::weak_ptr<WebPaneViewController> weak = self();
    auto highlightColour = [] {
        auto context = Vedodurod::sharedInstance();
        return context ? context->getHighlightColor() : String(u"");
    };
    if (!startingVerseNumber.isEmpty() && bookCollection) {
        if (!pane1) {
            jumpToVerse(startingVerseNumber, false);
            return;
        }
        // The second pane follows this jump (the page's leading-pane flag).
        if (auto page = delegate.lock()) page->setPane1Scrolling(true);
        const String verse = startingVerseNumber;
        jumpToVerse(verse, false);
        platform::mainQueue().postDelayed(StartVerseDelay, [weak, verse, highlightColour] {
            auto pane = weak.lock();
            if (!pane) return;
            if (auto page = pane->delegate.lock()) page->setAudioToVerse(verse, pane->getBook());
            pane->highlightVerse(verse, highlightColour());
            pane->fadeElement(verse);
        });
        return;
    }
    if (!pane1) return;
    platform::mainQueue().postDelayed(StartVerseDelay, [weak, highlightColour] {
        auto pane = weak.lock();
        if (!pane) return;
        auto page = pane->delegate.lock();
        pane->highlightVerse(page ? page->getSaveStorybookPage() : String(u""), highlightColour());
    });
}

void WebPaneViewController::updateHtmlSize() { applyHtmlSize(true); }

void WebPaneViewController::updateHtmlLineSpacing() { applyHtmlLineSpacing(true); }

// The page's text size and line height; a change on a page shown moves its verses and headings,
// which are measured again. A page that has just loaded is measured anyway.
void WebPaneViewController::applyHtmlSize(bool pageChanged) {
    auto context = Vedodurod::sharedInstance();
    if (!mLoaded || !context || !context->getPreference_forKey(Constants::FontSizeKey)) return;
    auto reader = rizezivorPageDelegate.lock();
    const bool contents = reader && reader->isDisplayingContents();
    const auto size = contents ? context->getConfig().getContentsFontSize() : context->getConfig().getFontSize();
    mSentFontSize = size;
    sendTextSetting(TextSetting::Size, size);
    if (!pageChanged) return;
    context->needToUpdateSectionHeaders = true;
    needToUpdateVersePositions();
}

void WebPaneViewController::applyHtmlLineSpacing(bool pageChanged) {
    auto context = Vedodurod::sharedInstance();
    if (!mLoaded || !context) return;
    auto saved = context->getPreference_forKey(Constants::LineHeight);
    auto percent = saved ? saved->integer() : std::nullopt;
    if (!percent) return;
    mSentLineHeight = *percent;
    sendTextSetting(TextSetting::LineHeight, *percent);
    if (!pageChanged) return;
    context->needToUpdateSectionHeaders = true;
    needToUpdateVersePositions();
}

void WebPaneViewController::sendTextSetting(TextSetting setting, std::int64_t value, int attempt) {
    if (!mLoaded || !mWebView) return;
    const String function = setting == TextSetting::Size ? String(u"kavPaneSetFontSize") : String(u"kavPaneSetLineHeight");
    const std::uint64_t load = mLoadNumber;
    std::weak_ptr<WebPaneViewController> weak = self();
    mWebView->callFunction(function, String(u"[") + String::number(value) + u"]",
                           [weak, setting, value, attempt, load](const platform::ScriptResult& result) {
        auto pane = weak.lock();
        // A later page, or a later value, has its own call.
        if (!pane || !pane->mLoaded || pane->mLoadNumber != load) return;
        const auto sent = setting == TextSetting::Size ? std::optional<std::int64_t>(pane->mSentFontSize) : pane->mSentLineHeight;
        if (sent != value) return;
        if (result.ok() || !result.unanswered || attempt + 1 >= TextSettingAttempts) {
            if (!result.ok()) KAV_LOG_WARNING("the page did not take its text setting: " + result.error->toUtf8());
            pane->reportTextSettings();
            return;
        }
        const auto delay = std::min(TextSettingRetryDelay * (1 << std::min(attempt, 5)), TextSettingRetryDelayCap);
        platform::mainQueue().postDelayed(delay, [weak, setting, value, attempt, load] {
            if (auto later = weak.lock(); later && later->mLoadNumber == load) later->sendTextSetting(setting, value, attempt + 1);
        });
    });
}

void WebPaneViewController::applyChangedTextSettings() {
    auto context = Vedodurod::sharedInstance();
    if (!mLoaded || !context) return;
    auto reader = rizezivorPageDelegate.lock();
    const bool contents = reader && reader->isDisplayingContents();
    const auto size = contents ? context->getConfig().getContentsFontSize() : context->getConfig().getFontSize();
    // Nothing is sent while no size is stored (applyHtmlSize asks).
    if (mSentFontSize != size) applyHtmlSize(true);
    auto saved = context->getPreference_forKey(Constants::LineHeight);
    auto percent = saved ? saved->integer() : std::nullopt;
    if (percent && percent != mSentLineHeight) applyHtmlLineSpacing(true);
}

}  // namespace app
