#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Screen;
}
namespace rizezivor {
class Annotation;
class SelectedTextItems;
class Timing;
}  // namespace rizezivor

namespace app {

class AudioManager;
class TabPageDelegate;

// Web tab pages (contents, assistant): their kind.
/// The kind of a page of the tab container: a chapter pager (or the web tab base), the
/// assistant page or the contents page.
enum class TabVCType { text, assistant, content };

/// A tab page of the tab container, as the reading screen reaches the selected one.
class TabVCDelegate {
public:
    virtual ~TabVCDelegate() = default;

    /// The tab page opens its layout choice.
    virtual void layoutButtonPressed() = 0;
    /// Asks the audio controller whether the timing has passed a repeated selection: then starts
    /// the repeat and answers none; otherwise moves the tab's page to the new timing, highlights
    /// it, and answers the timing now current.
    virtual std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                                const std::shared_ptr<rizezivor::Timing>& previousTiming,
                                                                AudioManager& audioManager) = 0;
    /// Moves the illustrated-book page to the new element and highlights it.
    virtual void moveToAndHighlightPetal(const common::String& previousElementId, const common::String& newElementId) = 0;
    /// The text the reader selected in the tab page; none when nothing is selected.
    virtual std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const = 0;
    /// The note annotation the page saved when the reader tapped a note, or none.
    virtual std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const = 0;

    // The reading screen's actions on the selection, passed to the current page when it is a
    // chapter page; a tab page without a selection does nothing.
    virtual void textOnImagePressed() {}
    virtual void bookmarkPressed() {}
    virtual bool itemsAreSelected() const { return false; }
    /// A new note from the note editor: the note's items become the selection when given.
    virtual void noteCreated(const common::String&, const std::shared_ptr<rizezivor::SelectedTextItems>&) {}
    virtual void highlightSelectedText(const common::String&) {}
    virtual void removeHighlightingFromSelectedText() {}
    virtual void copySelectedText() {}
    virtual void shareSelectedText() {}
    /// The reference of the selected verses; none without a selection.
    virtual std::optional<rizezivor::Reference> getSelectedReference() const { return std::nullopt; }
    /// Removes the audio highlight of the timing's text; nothing without a timing.
    virtual void clearHighlight_timing(const std::shared_ptr<rizezivor::Timing>& timing) { (void)timing; }
    /// Starts the image motion of the tab's page.
    virtual void startMotion() {}

    // Web tab pages (contents, assistant): the container's wiring, and the contents page's
    // refresh and text size. The bodies are the answers of a page without chapter text.
    virtual TabVCType getTabType() const { return TabVCType::text; }
    /// The container calls it first, right after making the page; the page keeps it weakly.
    virtual void setTabPageDelegate(const std::weak_ptr<TabPageDelegate>& delegate) { (void)delegate; }
    virtual void setTabNumber(int64_t tabNumber) { (void)tabNumber; }
    /// Whether the page is the tab shown; set at creation and on every tab switch.
    virtual void setActiveTab(bool active) { (void)active; }
    /// The screen the container shows, hides and places for this page.
    virtual std::shared_ptr<platform::Screen> getView() { return nullptr; }
    /// Whether the page shown has loaded its text; the reading screen asks before it runs a script.
    virtual bool isPageLoaded() const { return false; }
    /// The contents page shows the contents screen the reading screen now names.
    virtual void updateContentScreen() {}
    virtual void updateHtmlSize() {}
};

}  // namespace app
