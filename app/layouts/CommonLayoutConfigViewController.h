#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>
#include <vector>

namespace rizezivor {
class LayoutMode;
}

namespace app {

class BookCollection;

/// The base of the layout screen's configuration pages, one per layout mode: the collection id
/// chosen for each entry (pane) of the mode, "" while none is chosen on the page, and the
/// collection list that a page opens for an entry. Main thread only.
class CommonLayoutConfigViewController : public CommonViewController {
public:
    /// The scene of the collection list in the layout storyboard.
    static const common::String ListSceneId;

    /// One collection id per entry.
    std::vector<common::String> selections;
    /// The layout screen, which presents the collection list.
    std::weak_ptr<platform::Screen> parentVC;

    /// Opens the collection list for the entry, with the id marked, as a popover from parentVC.
    virtual void presentBCListView_row_bcID_layoutMode(int entry, const common::String& bcId,
                                                       const rizezivor::LayoutMode& layoutMode);
    /// Stores the id for the entry; entries 0 and 1 never keep the same collection.
    virtual void setEntry_entryNumber_bcId(int entry, const common::String& bcId);
    /// The id that replaces bcId1 where it equals bcId2: the first collection's, or the
    /// second's when bcId2 is the first's.
    virtual common::String getOtherId_bcId1_bcId2(const common::String& bcId1, const common::String& bcId2);
    /// As many empty ids as there are entries.
    virtual void initSelections();
    virtual int getNumberOfRows() { return 1; }
    virtual common::String getBookCollectionId_entry(int entry) = 0;
    virtual std::vector<std::shared_ptr<BookCollection>> getBookCollections();
    virtual void displayContent() {}
    /// Records the page's layout mode as the one shown; the base's is the single pane.
    virtual void tabSelected();
    /// Tells the layout screen that a choice changed ("layoutValueChanged").
    virtual void valueChanged();

    void viewDidLoad() override;
};

}  // namespace app
