#pragma once

#include "common/text/String.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace platform {
class Screen;
}  // namespace platform

namespace rizezivor {
class Links;
class Reference;
}  // namespace rizezivor

namespace app {

class BookCollection;
class RizezivorViewController;
class WebPaneDelegate;
class WebPaneViewController;

/// The popups the links of a chapter page open over the reading screen: the popup of a
/// footnote, a cross reference, a glossary word, a note or a scripture reference (a popover
/// pointing at the tapped spot, or at the link a key activated, in a window regular in both
/// size classes; the whole window else) and the picture viewer of a picture link. A link's
/// content reaches the screen after the page's own events: pressed with a key just before a page
/// key, it comes once the page turned to is shown. A popup opens only while the page whose link
/// asked for it is the one shown; else it would point at a page that has gone, out of the
/// window, with the text of that page's link number in the chapter turned to, and cover the
/// page turned to. A popup shown over a page closes once another page is shown in its place (a
/// chapter turned to, another book, the page written anew for another collection or layout),
/// however the page was replaced under it: the keyboard then goes back to the page shown. Main
/// thread only.
class ReadingLinkPopups {
public:
    /// The page whose link asks, as the reading screen sees it.
    struct Asker {
        /// A pane's page asks; without one (the screen itself asks) the popup opens.
        bool fromPane = false;
        /// That pane's page shows the book and chapter the screen shows (pane 2's as its page's
        /// pane 1 does: it numbers the book in its own collection).
        bool showsThePageShown = false;
        /// The page that holds the pane, and the book and chapter it shows.
        std::weak_ptr<WebPaneDelegate> page;
        std::int64_t book = 0;
        int chapter = 0;
    };
    /// The asker that pane (or none) is while the screen shows that book and chapter.
    static Asker askerOf(const WebPaneViewController* pane, std::int64_t shownBook, int shownChapter);
    /// Whether the popup asked for opens.
    static bool opens(const Asker& asker);

    /// A link's popup as the page asks for it.
    struct Annotation {
        platform::View* sourceView = nullptr;
        platform::Rect sourceRect;
        std::shared_ptr<rizezivor::Links> links;
        common::String html;
        common::String collectionId;
        common::String type;
        unsigned arrowDirection = 0;
        const rizezivor::Reference* reference = nullptr;
        std::shared_ptr<BookCollection> currentCollection;
    };
    /// Presents the link's popup over the screen, when it opens.
    static void openAnnotation(RizezivorViewController& screen, const Annotation& popup, const Asker& asker);
    /// Presents the picture viewer of a picture link's page, when it opens.
    static void openPicture(RizezivorViewController& screen, const common::String& html, const Asker& asker);
    /// The screen shows `pane`'s page (the first pane of the chapter shown): the popup it
    /// presents over another page, or over this one before it showed another book or chapter,
    /// is dismissed.
    static void pageShown(RizezivorViewController& screen, const WebPaneViewController& pane);

private:
    /// For the tests that drive the built program: a popup that did not open, and why.
    static void reportDropped(const char* kind);
    /// Presents the popup and remembers the page it is shown over.
    static void present(RizezivorViewController& screen, const std::shared_ptr<platform::Screen>& shown, const Asker& asker);
};

}  // namespace app
