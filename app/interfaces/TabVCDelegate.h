#pragma once

#include "interfaces/MediaShareTypes.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Screen;
}
namespace rizezivor {
class Annotation;
class Reference;
class SelectedTextItems;
class Timing;
}  // namespace rizezivor

namespace app {

class AudioManager;
class Book;
class BookCollection;
class TabPageDelegate;

/// The kind of a page of the tab container: a chapter pager (or the web tab base), the
/// assistant page or the contents page. Compared and hashed by case.
enum class TabVCType { text, assistant, content };

/// What every page of the tab container answers; the container reaches its pages only through
/// it, and the reading screen reaches the selected one through the container's getSelectedTab.
/// The bodies given here are the answers of a page without chapter text (the contents and
/// assistant pages): the queries answer "nothing" and the actions do nothing; a chapter pager
/// answers for the chapter page it shows. A page keeps its container without owning it.
/// Main thread only.
class TabVCDelegate {
public:
    /// The completion of evalJavaScript: the script's result as JSON text, none when there is
    /// no pane, the script failed or gave nothing.
    using ScriptResultHandler = std::function<void(const std::optional<common::String>& json)>;

    virtual ~TabVCDelegate() = default;

    // The container's wiring: kind, container, tab number, whether shown, and the screen the
    // container places.
    virtual TabVCType getTabType() const { return TabVCType::text; }
    /// The container calls it first, right after making the page; the page keeps it weakly.
    virtual void setTabPageDelegate(const std::weak_ptr<TabPageDelegate>& delegate) { (void)delegate; }
    /// 0 for the main pager and the contents page, 1 to n for the further tabs, the assistant after them.
    virtual void setTabNumber(int64_t tabNumber) { (void)tabNumber; }
    /// Whether the page is the tab shown; set at creation and on every tab switch.
    virtual void setActiveTab(bool active) { (void)active; }
    /// The screen the container shows, hides and places for this page.
    virtual std::shared_ptr<platform::Screen> getView() { return nullptr; }

    /// True stops swiping between chapter pages, false allows it again.
    virtual void disablePageScrolling(bool disable) { (void)disable; }
    /// Pauses the image motion of the page shown (the container pauses the chapter audio itself).
    virtual void pauseAudioAndMotion() {}
    virtual void startMotion() {}
    /// The page index of the chapter page shown; 0 for a page without chapters.
    virtual int64_t getCurrentPageIndex() const { return 0; }
    /// The tab page opens its layout choice.
    virtual void layoutButtonPressed() {}
    virtual void textOnImagePressed() {}
    virtual void bookmarkPressed() {}
    /// Whether the selection lies in pane 1; true without a selection.
    virtual bool isPane1Selected() const { return true; }
    /// Whether the page shown has loaded its text; the reading screen asks before it runs a script.
    virtual bool isPageLoaded() const { return false; }
    /// The contents page shows the contents screen the reading screen now names.
    virtual void updateContentScreen() {}
    /// Runs the script in the first pane of the page shown; the completion gets its result
    /// later (the web view answers asynchronously only), at once none without a pane.
    virtual void evalJavaScript(const common::String& script, ScriptResultHandler completion);
    /// The next chapter page built highlights the verse it opens at.
    virtual void setHighlightVerse(bool highlight) { (void)highlight; }
    virtual void resetSelectedText() {}
    /// Shows the chapter page of that page index at the verse; from the song list no history
    /// entry is left.
    virtual void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) {
        (void)pageIndex;
        (void)verseNumber;
        (void)displayingSongList;
    }
    /// As gotoViewAtReference, for a page shown in a further tab (tab true); a page without
    /// chapters treats it as gotoViewAtReference.
    virtual void gotoViewAtReferenceTab(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList,
                                        bool tab) {
        (void)tab;
        gotoViewAtReference(pageIndex, verseNumber, displayingSongList);
    }
    virtual bool itemsAreSelected() const { return false; }
    /// A note was deleted in those books: the pages rebuild their text.
    virtual void deleteNoteCompleted(const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) {
        (void)book1;
        (void)book2;
    }
    /// A note was written for the selection (whose items, when given, become the page's); false
    /// when it was not stored.
    virtual bool noteCreated(const common::String& noteText,
                             const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems,
                             const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) {
        (void)noteText;
        (void)selectedTextItems;
        (void)book1;
        (void)book2;
        return false;
    }
    /// The collection of the pane that holds the selection; none without a page.
    virtual std::shared_ptr<BookCollection> getSelectedBookCollection() const { return nullptr; }
    virtual void shareSelectedMedia(MediaShareTypes action) { (void)action; }
    virtual void shareSelectedText() {}
    /// The reference of the selection; none without one.
    virtual std::optional<rizezivor::Reference> getSelectedReference() const;
    virtual void copySelectedText() {}
    virtual void highlightSelectedText(const common::String& colorIndex) { (void)colorIndex; }
    virtual void removeHighlightingFromSelectedText() {}
    /// Removes the audio highlight of the timing from the page shown.
    virtual void clearHighlight(const std::shared_ptr<rizezivor::Timing>& timing) { (void)timing; }
    /// The selected items; never none: an empty list when nothing is selected.
    virtual std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const;
    /// The note annotation the page stored for editing, if any.
    virtual std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const { return nullptr; }
    /// The note of the first selected verse (the one a new note would be written for); none
    /// when it has none.
    virtual std::shared_ptr<rizezivor::Annotation> getSelectedNoteAnnotation() const { return nullptr; }
    /// Whether the first selected verse has a bookmark (the bookmark action then removes it).
    virtual bool selectionIsBookmarked() const { return false; }
    virtual void updateHtmlSize() {}
    virtual void updateHtmlLineSpacing() {}
    /// Scrolls to and highlights the text of an audio timing; answers the timing now
    /// highlighted (none when nothing was highlighted).
    virtual std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                                const std::shared_ptr<rizezivor::Timing>& previousTiming,
                                                                AudioManager& audioManager) {
        (void)newTiming;
        (void)previousTiming;
        (void)audioManager;
        return nullptr;
    }
    /// Highlights an element of an illustrated-book page, un-highlighting the previous one.
    virtual void moveToAndHighlightPetal(const common::String& previousElementId, const common::String& elementId) {
        (void)previousElementId;
        (void)elementId;
    }
    /// Scrolls the page shown to the fraction of its height (0 the top, 1 the bottom).
    virtual void setScrollOffset(double percent) { (void)percent; }
};

}  // namespace app
