/*
 * Shows the history page in a web view and turns a tap on an entry into a jump in the reading
 * screen. The page text comes from History, is loaded through a page file, and that file is
 * deleted when the load ends, fails or the screen goes. Every navigation passes through mGuard,
 * which tells the screen's own loads from page codes and outside links; the codes name an entry by
 * number. Going back, clearing and opening an entry all end in returnToReadingScreen, which acts
 * only once.
 */
#include "history/HistoryViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/UnwindSegue.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "history/History.h"
#include "history/HistoryPageSpots.h"
#include "books/LayoutSettings.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "screenkit/FontManager.h"
#include "interfaces/PageLoading.h"
#include "screenkit/ScreenWebViews.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/history/HistoryItem.h"
#include "rizezivor/library/Reference.h"

#include <limits>

namespace app {

namespace {

/// The run-time assets folder as the page's base address; the history page never uses the
/// loopback server.
common::String historyBaseAddress() {
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    if (!assets) return common::String(u"");
    // The closing slash makes the address a folder. Without it a relative "a.css" would be looked
    // up beside the assets folder instead of inside it.
    return platform::Url::fromFilePath(assets->string() + "/");
}

}  // namespace

// Stands only until viewDidLoad sets the title in the interface language.
HistoryViewController::HistoryViewController() { navigationItem().title = u"History"; }

HistoryViewController::~HistoryViewController() {
    if (mWebView) {
        // The handlers hold a plain pointer to this screen, so they are taken off before it goes;
        // a late report from the web view would otherwise call into a destroyed object.
        mWebView->setPolicyHandler({});
        mWebView->setLoadFinished({});
        mWebView->setLoadFailed({});
    }
    // A page that never finished loading leaves no page file behind.
    deleteHtmlFile(mHtmlFileName);
}

void HistoryViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // There may be no web view; the buttons are still set up then, and displayHistoryPage returns
    // at once.
    mWebView = ScreenWebViews::make();
    if (mWebView) {
        mWebView->setPolicyHandler(
            [this](const platform::NavigationRequest& request) { return webView_decidePolicyFor(request); });
        mWebView->setLoadFinished([this] { webView_didFinish(); });
        // A failed load removes its page file too.
        mWebView->setLoadFailed([this](platform::LoadProblem) {
            deleteHtmlFile(mHtmlFileName);
            mHtmlFileName = u"";
        });
    }
    navigationItem().title = rizezivor->getString(rizezivor::RizezivorStringId::MENU_HISTORY);
    // The buttons belong to this screen, so their actions hold it weakly; a strong pointer would
    // keep the screen alive through its own buttons.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<HistoryViewController>(weak.lock())) screen->backButtonPressed();
    });
    auto clear = std::make_shared<platform::BarButtonItem>();
    clear->title = u"Clear";
    clear->iconName = "edit-clear-all-symbolic";
    clear->toolTip = clear->title;
    clear->accessibilityIdentifier = "clear";
    clear->action = [weak] {
        if (auto screen = std::dynamic_pointer_cast<HistoryViewController>(weak.lock())) screen->clearHistoryPressed();
    };
    navigationItem().rightBarButtonItem = clear;
    // Comes after the handlers are set, so that the first load is already judged by the policy and
    // its page file removed at the end.
    displayHistoryPage();
}

// Loads the current history as a fresh page. The guard is told which addresses to expect, because
// a load it does not know as the screen's own could be cancelled by the policy handler.
void HistoryViewController::displayHistoryPage() {
    if (!mWebView) return;
    common::String html = History::sharedInstance()->getHtmlForHistory();
    if (html.isNull()) html = u"";
    const common::String base = historyBaseAddress();
    mGuard.expectLoad(base.isEmpty() ? common::String(u"about:blank") : base);
    // The earlier file goes first, since the next line overwrites the only record of its name.
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = loadHtmlString(html, base, mWebView.get());
    // The page file's name is known only after loadHtmlString returns, so its address is announced
    // as a second expected load.
    if (auto folder = pageFileFolder(); folder && !mHtmlFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mHtmlFileName.toUtf8()).string()));
    }
}

void HistoryViewController::webView_didFinish() {
    mGuard.loadFinished();
    reportHistoryItems(mWebView.get());
    // The page has been read by now. Clearing the name as well keeps the destructor and the next
    // display from deleting the same file again.
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = u"";
}

// Reads the entry number out of a page code: "I-12" gives 12, while "I-", "I-1a" and "I--1" give
// none. It only parses; whether the entry exists is checked by History::getHistoryItem.
std::optional<std::int64_t> HistoryViewController::historyIndexFromCode(const common::String& code) {
    if (code.isNull() || !code.startsWith(u"I-")) return std::nullopt;
    const std::u16string_view digits = code.view().substr(2);
    if (digits.empty()) return std::nullopt;
    std::int64_t index = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        // Tested before multiplying, because signed overflow is undefined. The largest value is
        // 9223372036854775807: after 922337203685477580 a final 7 is still accepted, a final 8 is
        // refused.
        if (index > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        // For "12" the index goes from 0 to 1 and then to 1 * 10 + 2 = 12.
        index = index * 10 + digit;
    }
    return index;
}

// Decides each navigation of the page. Only the screen's own loads and moves within the same
// document go ahead; a page code or a tapped link is acted on here and then cancelled, so the
// history page stays in the view.
platform::NavigationDecision HistoryViewController::webView_decidePolicyFor(const platform::NavigationRequest& request) {
    const common::String current = mWebView ? mWebView->currentUrl() : common::String();
    switch (mGuard.classify(request, current)) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::PageCode:
            if (auto index = historyIndexFromCode(NavigationGuard::linkCode(request.url))) {
                // False covers an entry outside the list, one without a reference, and a tap after
                // the screen has begun to return.
                if (!goToHistoryItem(*index)) KAV_LOG_WARNING("HistoryViewController: no history item " + std::to_string(*index));
            }
            break;
        case NavigationGuard::Verdict::LinkTap:
            // Only web, mail and telephone addresses go out, to the desktop's handlers.
            ExternalOpener::shared().open(request.url);
            break;
        // Any other kind of navigation is cancelled without further action.
        default: break;
    }
    return platform::NavigationDecision::Cancel;
}

// Opens the place of one entry and leaves the screen; on false nothing has been changed. The
// collection is switched before the reader is asked to go to the reference.
bool HistoryViewController::goToHistoryItem(std::int64_t index) {
    if (mReturned) return false;
    auto item = History::sharedInstance()->getHistoryItem(index);
    if (!item || !item->getReference()) return false;
    const rizezivor::Reference reference = *item->getReference();
    BookManager& books = rizezivor->getBookManager();
    const std::vector<common::String> shown = books.getCurrentBookCollectionIds();
    const common::String first = shown.empty() ? common::String(u"") : shown.front();
    // Only the first collection shown is compared, and without regard to case, so "ABC" and "abc"
    // cause no switch. A place in a second pane's collection does cause one, and the layout
    // becomes a single pane.
    if (reference.getBookCollectionId().toLowerCase() != first.toLowerCase()) {
        LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(Constants::SINGLE_PANE, rizezivor->getConfig());
        books.setCurrentBookCollection_bcId(reference.getBookCollectionId());
        // Replaced last, after the layout and the collection have been set.
        rizezivor->replaceDisplayWriter();
    }
    // The reader is held weakly; if it is gone, the screen still returns and the result is still
    // true.
    if (auto reader = rizezivorController.lock()) {
        reader->setForceReload(true);
        reader->gotoReference(reference, false);
    }
    returnToReadingScreen();
    return true;
}

void HistoryViewController::backButtonPressed() { returnToReadingScreen(); }

void HistoryViewController::clearHistoryPressed() {
    // The list is emptied before the return, so the reading screen comes back to a history already
    // cleared.
    History::sharedInstance()->clearHistory();
    returnToReadingScreen();
}

// The one way out of this screen. The flag is set before the unwind, so a second tap or a call
// made during the unwind returns at once.
void HistoryViewController::returnToReadingScreen() {
    if (mReturned) return;
    mReturned = true;
    performUnwindSegue(*this, Constants::HistoryReferenceReturn);
    // The stack may hold the last reference to the screen while its web view is still deciding
    // a navigation: the screen goes only on the queue's next turn.
    std::shared_ptr<platform::Screen> keep = shared_from_this();
    // Pops only while this screen is on top, so that no other screen is taken off the stack by
    // mistake.
    if (auto navigation = navigationController(); navigation && navigation->topViewController() == keep) {
        navigation->popViewController(true);
    }
    // The task does nothing itself; holding the pointer until it has run is its whole purpose.
    platform::mainQueue().post([keep] {});
}

void* HistoryViewController::nativeContentWidget() { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
