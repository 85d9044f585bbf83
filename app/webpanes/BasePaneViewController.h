#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>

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
    virtual void needToUpdateVersePositions() {}
    /// Runs a script of the app's own in the pane's page when the page is loaded.
    virtual void playJavaScript(const common::String& script);
    /// Calls a function of the page with its arguments as data (a JSON array text).
    virtual void callPageFunction(const common::String& functionName, const common::String& jsonArguments);
    /// Clears the web view's handlers and lets go of it.
    virtual void cleanupBeforeRemoval() {}
    virtual bool updateVersePositionCheck() { return false; }
    /// The pane's book: its collection's book of bookNumber in its tab; none when either is missing.
    virtual std::shared_ptr<Book> getBook() const;

    /// Panes alive in the process now.
    static int liveCount();

protected:
    /// The class name of the release log line; each kind sets its own.
    const char* mClassName = "BasePaneViewController";
    common::String mPendingHighlightVerse;
    common::String mPendingHighlightColour;
};

}  // namespace app
