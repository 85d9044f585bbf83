#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
struct NavigationRequest;
class Value;
class WebView;
}

namespace rizezivor {
class ScrollPosition;
}

namespace app {

class Book;
class BookCollection;
class RizezivorPageDelegate;
class WebPaneDelegate;

/// The base of the panes a chapter page shows. The page sets its members when it attaches the
/// pane and owns it as a child screen; the pane holds the page and the reading screen weakly.
/// The base pane shows nothing: the web pane kind fills in the page operations. Counts its live
/// instances, so that tests can see panes released with their pages. Main thread only.
class BasePaneViewController : public platform::Screen {
public:
    BasePaneViewController();
    ~BasePaneViewController() override;

    std::weak_ptr<WebPaneDelegate> delegate;
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// -1 when the page has none.
    int64_t bookNumber = -1;
    std::optional<int64_t> tabNumber;
    std::shared_ptr<BookCollection> bookCollection;
    /// True for the page's first pane.
    bool pane1 = false;
    /// The pane's area in its page (hidden when the page hides the pane).
    const std::shared_ptr<platform::View> view = std::make_shared<platform::View>();

    /// Whether the pane's web view has finished loading its page.
    virtual bool webViewLoaded() const { return false; }
    virtual void goToVerse(const common::String& verseId, bool smoothScroll);
    virtual void highlightVerse(const common::String& verseId, const common::String& backgroundColour);
    /// Keeps a highlight asked for before the page has loaded; applied once it has.
    virtual void setPendingHighlight(const common::String& verseId, const common::String& backgroundColour);
    virtual void updateSectionHeadings() {}
    virtual void updateHtmlSize() {}
    virtual void updateHtmlLineSpacing() {}
    virtual void updateVersePositions() {}
    /// Marks the book's verse positions for measuring again, unless a measurement runs now.
    virtual void needToUpdateVersePositions();
    /// Runs a script of the app's own in the pane's page when the page is loaded (else only
    /// logs); does not wait for it.
    virtual void playJavaScript(const common::String& script);
    /// Calls a function of the page with its arguments as data (a JSON array text).
    virtual void callPageFunction(const common::String& functionName, const common::String& jsonArguments);
    /// Clears the web view's handlers and lets go of it.
    virtual void cleanupBeforeRemoval() {}
    virtual bool updateVersePositionCheck() { return false; }
    /// The pane's book: its collection's book of bookNumber in its tab; none when either is missing.
    virtual std::shared_ptr<Book> getBook() const;
    /// The page shows its chapter's annotations as they are now: a selection action changed
    /// them on the page by script, so the page need not be written again for that change.
    virtual void pageShowsCurrentAnnotations() {}

    /// Panes alive in the process now.
    static int liveCount();

    // Web pane base: page state, the colour theme, highlights, the current verse and requests
    // for new windows.
    /// True from the start of a disappearance until the next page load completes (the
    /// concrete pane clears it).
    bool isDisappearing = false;
    void viewWillDisappear(bool animated) override;
    /// Whether the page has finished loading; every script waits for it.
    virtual bool isPageLoaded() const { return false; }
    /// Colours the web view for the current colour theme and, once the page has loaded, adds
    /// the theme's colour rules to the page (PaneThemeRules).
    virtual void applyTheme();
    /// The pane's background for the theme: the book's "body.single" background, else the
    /// pane's own in the two-pane layout, else "ui.background"; empty text when none has one.
    common::String themeBackground() const;
    /// Takes the highlight off the verse and its continuations.
    void clearHighlight(const common::String& verseId) { highlightVerse(verseId, common::String(u"")); }
    /// The scroll record of the book's page at the vertical offset; none without a book.
    std::shared_ptr<rizezivor::ScrollPosition> getCurrentScrollPosition(std::int32_t yPosition) const;
    /// The verse at the top of the page shown (its number, as the page's element id starts);
    /// empty text when unknown.
    common::String getCurrentVerse() const;
    /// The verse number an element id starts with: its leading digits ("12a" and "12+1" are
    /// verse 12); empty text when it starts otherwise.
    static common::String verseOfElementId(const common::String& elementId);
    /// Runs the script in the loaded page and hands its outcome to the completion later, once;
    /// before the page has loaded (or once its web view is gone) the outcome is the number 0.
    /// Nothing waits for the page.
    void evaluateJavaScript(const common::String& script, std::function<void(const platform::Value&)> completion);
    /// A page asked for a new window. None is made: a window a page script opens for an
    /// address is opened outside the app when the address may go there (openOutsideApp); any
    /// other request (a link aimed at a new window) is dropped.
    void newWindowRequested(const platform::NavigationRequest& request);

protected:
    /// The pane's web view; none before it is made or after removal.
    virtual platform::WebView* pageWebView() const { return nullptr; }
    /// The page's vertical scroll offset as last reported; none before a report.
    virtual std::optional<double> pageScrollOffset() const { return std::nullopt; }
    /// Hands an address that a page opened in a new window to the desktop; the kinds that
    /// may leave the app are the concrete pane's to decide.
    virtual void openOutsideApp(const common::String& address) { (void)address; }
    /// Applies the theme's colour rules to the loaded page.
    void sendThemeRules();

    /// The class name of the release log line; each kind sets its own.
    const char* mClassName = "BasePaneViewController";
    common::String mPendingHighlightVerse;
    common::String mPendingHighlightColour;
};

}  // namespace app
