// The chapter pager's answers to the tab page interface that act on the page shown: relays to
// the page, the selection, notes, the moving audio highlight, the illustrated-book highlight
// and the restored scroll position.

#include "tabs/TabPageViewController.h"

#include "audio/AudioManager.h"
#include "context/Vedodurod.h"
#include "pages/RizezivorPageViewController.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "webpanes/WebPaneViewController.h"
#include "common/lang/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/web/WebView.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <charconv>
#include <cmath>
#include <string>

namespace app {

using common::String;

namespace {

/// The page shown when it is a scripture page.
std::shared_ptr<RizezivorPageViewController> scripturePageOf(const TabPageViewController& pager) {
    return std::dynamic_pointer_cast<RizezivorPageViewController>(pager.currentPageView());
}

std::shared_ptr<BasePaneViewController> firstPaneOf(const std::shared_ptr<BasePageViewController>& page) {
    return page ? page->webPaneView1.lock() : nullptr;
}

platform::WebView* webViewOf(const std::shared_ptr<BasePaneViewController>& pane) {
    auto web = std::dynamic_pointer_cast<WebPaneViewController>(pane);
    return web ? web->webView() : nullptr;
}

/// A finite number in the shortest text the page's script engine reads back as the same value,
/// with ".0" when it is whole ("0.0", "812.5").
String scrollScriptNumber(double value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    std::string number(text, result.ptr);
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return String::fromUtf8(number);
}

/// A script result as a 32-bit height: a finite JSON number, else none.
std::optional<float> scrollHeightFromJson(const std::optional<String>& json) {
    if (!json) return std::nullopt;
    const std::string text = json->toUtf8();
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace

// ---- Relays to the page shown ----

void TabPageViewController::resetSelectedText() {
    if (auto page = currentPageView()) page->resetSelectedText();
}

void TabPageViewController::pauseAudioAndMotion() {
    auto page = currentPageView();
    if (page && page->imageMotion) page->imageMotion->pauseAnimation();
}

void TabPageViewController::startMotion() {
    if (auto page = currentPageView()) page->startMotion();
}

void TabPageViewController::layoutButtonPressed() {
    if (auto page = currentPageView()) page->layoutButtonPressed();
}

void TabPageViewController::textOnImagePressed() {
    if (auto page = scripturePageOf(*this)) page->verseOnSelectedText();
}

void TabPageViewController::bookmarkPressed() {
    if (auto page = scripturePageOf(*this)) page->toggleBookmarkForSelectedText();
}

bool TabPageViewController::itemsAreSelected() const {
    auto page = scripturePageOf(*this);
    return page && page->itemsAreSelected();
}

std::shared_ptr<BookCollection> TabPageViewController::getSelectedBookCollection() const {
    auto page = currentPageView();
    return page ? page->selectedBookCollection() : nullptr;
}

void TabPageViewController::shareSelectedMedia(MediaShareTypes action) {
    if (auto page = currentPageView()) page->shareSelectedMedia(action);
}

void TabPageViewController::shareSelectedText() {
    if (auto page = currentPageView()) page->shareSelectedText();
}

void TabPageViewController::copySelectedText() {
    if (auto page = currentPageView()) page->copySelectedText();
}

std::optional<rizezivor::Reference> TabPageViewController::getSelectedReference() const {
    auto page = currentPageView();
    return page ? page->getSelectedReference() : std::nullopt;
}

void TabPageViewController::highlightSelectedText(const String& colourIndex) {
    if (auto page = scripturePageOf(*this)) page->highlightSelectedText(colourIndex);
}

void TabPageViewController::removeHighlightingFromSelectedText() {
    if (auto page = scripturePageOf(*this)) page->removeHighlightingFromSelectedText();
}

void TabPageViewController::clearHighlight(const std::shared_ptr<rizezivor::Timing>& timing) {
    auto pane = firstPaneOf(scripturePageOf(*this));
    // An empty colour removes the highlight.
    if (timing && pane) pane->highlightVerse(timing->getLabel(), u"");
}

bool TabPageViewController::isPane1Selected() const {
    auto page = currentPageView();
    return !page || page->isPane1Selected();
}

bool TabPageViewController::isPageLoaded() const {
    auto pane = firstPaneOf(currentPageView());
    return pane && pane->webViewLoaded();
}

std::shared_ptr<rizezivor::SelectedTextItems> TabPageViewController::getSelectedTextItems() const {
    auto page = currentPageView();
    if (page && page->selectedTextItems) return page->selectedTextItems;
    return std::make_shared<rizezivor::SelectedTextItems>();
}

std::shared_ptr<rizezivor::Annotation> TabPageViewController::getSavedNoteAnnotation() const {
    auto page = scripturePageOf(*this);
    return page ? page->savedNoteAnnotation : nullptr;
}

std::shared_ptr<rizezivor::Annotation> TabPageViewController::getSelectedNoteAnnotation() const {
    auto page = scripturePageOf(*this);
    return page ? page->noteOfSelectedText() : nullptr;
}

bool TabPageViewController::selectionIsBookmarked() const {
    auto page = scripturePageOf(*this);
    return page && page->selectedTextIsBookmarked();
}

void TabPageViewController::updateHtmlSize() {
    if (auto page = currentPageView()) page->updateHtmlSize();
}

void TabPageViewController::updateHtmlLineSpacing() {
    if (auto page = currentPageView()) page->updateHtmlLineSpacing();
}

void TabPageViewController::evalJavaScript(const String& script, ScriptResultHandler completion) {
    platform::WebView* view = webViewOf(firstPaneOf(currentPageView()));
    if (!view) {
        if (completion) completion(std::nullopt);
        return;
    }
    view->evaluateScript(script, [completion](const platform::ScriptResult& result) {
        if (completion) completion(result.ok() ? result.json : std::nullopt);
    });
}

void TabPageViewController::disablePageScrolling(bool disable) {
    // Without a data source the platform pager offers no neighbour, so the reader cannot swipe.
    dataSource = disable ? nullptr : this;
}

// ---- Notes ----

void TabPageViewController::deleteNoteCompleted(const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) {
    setHtml(book1, book2);
}

bool TabPageViewController::noteCreated(const String& noteText,
                                        const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems,
                                        const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) {
    auto page = scripturePageOf(*this);
    if (!page) return false;
    if (selectedTextItems && page->selectedTextItems) page->selectedTextItems->copyFrom(*selectedTextItems);
    const bool stored = page->saveNoteForSelectedText(noteText, true, nullptr);
    setHtml(book1, book2);
    return stored;
}

void TabPageViewController::setHtml(const std::shared_ptr<Book>&, const std::shared_ptr<Book>&) {
    platform::NotificationCenter::defaultCenter().post(u"reloadWebPanes");
}

// ---- The audio highlight and the illustrated-book highlight ----

std::shared_ptr<rizezivor::Timing> TabPageViewController::moveAndHighlight(
    const std::shared_ptr<rizezivor::Timing>& newTiming, const std::shared_ptr<rizezivor::Timing>& previousTiming,
    AudioManager& audioManager) {
    const bool repeating = audioManager.checkRepeatAudio(newTiming);
    auto page = currentPageView();
    if (!page) return nullptr;
    auto context = Vedodurod::sharedInstance();
    if (context && context->audioHighlightingPhrase()) {
        auto pane = firstPaneOf(page);
        if (previousTiming && pane) pane->highlightVerse(previousTiming->getLabel(), u"");
        if (!repeating && newTiming) {
            page->highlightVerse(newTiming->getLabel(), context->getHighlightColor());
            if (context->needToUpdateSectionHeaders) {
                page->updateSectionHeadings();
                context->needToUpdateSectionHeaders = false;
            }
        }
    }
    if (repeating) {
        page->displaySubtitleText(nullptr);
        audioManager.repeatAudioSelectionAfterDelay();
        return nullptr;
    }
    if (newTiming) page->goToVerse(newTiming->getLabel(), true);
    // A story-book page shows the timing's text as its caption; none clears it.
    page->displaySubtitleText(newTiming);
    return newTiming;
}

void TabPageViewController::moveToAndHighlightPetal(const String& previousElementId, const String& elementId) {
    auto page = currentPageView();
    auto context = Vedodurod::sharedInstance();
    if (!page || !context) return;
    auto pane = firstPaneOf(page);
    if (!previousElementId.isEmpty() && pane) pane->highlightVerse(previousElementId, u"");
    page->highlightVerse(elementId, context->getHighlightColor());
    page->goToVerse(elementId, true);
}

// ---- The restored scroll position ----

void TabPageViewController::setScrollOffset(double percent) {
    auto page = currentPageView();
    if (!page || !isPageLoaded() || !std::isfinite(percent)) return;
    // The page that was shown is scrolled, even when another is shown by the time the height comes.
    std::weak_ptr<BasePageViewController> weakPage = page;
    getScrollHeight([weakPage, percent](std::optional<float> height) {
        auto shown = weakPage.lock();
        auto pane = firstPaneOf(shown);
        if (!height || !pane) return;
        const double y = percent * static_cast<double>(*height);
        if (!std::isfinite(y)) return;
        // The pages scroll vertically only: the horizontal offset is 0.
        pane->playJavaScript(u"window.scrollTo(" + scrollScriptNumber(0.0) + u", " + scrollScriptNumber(y) + u")");
    });
}

void TabPageViewController::getScrollHeight(std::function<void(std::optional<float>)> completion) {
    if (!completion) return;
    platform::WebView* view = webViewOf(firstPaneOf(currentPageView()));
    if (!view) {
        completion(std::nullopt);
        return;
    }
    const String script = u"(function getScrollHeight() {    return(calcScrollHeight()); })()";
    view->evaluateScript(script, [completion](const platform::ScriptResult& result) {
        if (!result.ok()) KAV_LOG_ERROR(u"getScrollHeight error: " + result.error.value_or(u""));
        completion(result.ok() ? scrollHeightFromJson(result.json) : std::nullopt);
    });
}

}  // namespace app
