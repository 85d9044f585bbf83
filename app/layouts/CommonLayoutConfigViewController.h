#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "platform/ui/PopoverPresentation.h"
#include "rizezivor/config/LayoutMode.h"

#include <memory>
#include <utility>
#include <vector>

namespace rizezivor {
class BookCollection;
}

namespace app {

class BookCollection;

/// The base of the layout chooser's configuration pages, one per layout mode: the collection
/// id chosen for each row (pane) of the mode, "" while none is chosen on the page, the
/// collection list that a page opens for a row, and the rule that keeps the first two panes
/// off the same collection. The pages store no layout choice: the chooser reads them when the
/// reader confirms. Main thread only.
class CommonLayoutConfigViewController : public CommonViewController,
                                         public platform::PopoverPresentationDelegate {
public:
    /// The scene of the collection list in the layout storyboard.
    static const common::String ListSceneId;

    /// One collection id per row; row 0 is pane 1.
    std::vector<common::String> selections;
    /// The chooser that embeds the page and presents the collection list for it.
    std::weak_ptr<platform::Screen> parentVC;

    /// Opens the collection list for the row, with the id marked, presented by parentVC.
    virtual void presentBCListView_row_bcID_layoutMode(int row, const common::String& bcId,
                                                       const rizezivor::LayoutMode& layoutMode);
    /// Records the choice for the row; a choice for row 0 or 1 that the other of the two shows
    /// moves that other row to another collection (getOtherId). A row outside the page is ignored.
    virtual void setEntry_entryNumber_bcId(int entry, const common::String& bcId);
    /// (false, "") when the ids differ; otherwise (true, the first collection the page's layout
    /// offers for otherRow that is not bcId2). With no such collection: (false, "").
    virtual std::pair<bool, common::String> getOtherId_bcId1_bcId2(const common::String& bcId1,
                                                                   const common::String& bcId2, int otherRow);
    /// As many empty ids as there are rows.
    virtual void initSelections();
    virtual int getNumberOfRows() { return 1; }
    /// The id the page shows for the row; every page of two or more rows supplies its own. The
    /// base's: the row's choice on this page, "" for none or a row outside the page.
    virtual common::String getBookCollectionId_entry(int entry);
    /// Every app collection, in the app's order.
    virtual std::vector<std::shared_ptr<BookCollection>> getBookCollections();
    /// The library collections that rows 0 to rows - 1 show (getBookCollectionId_entry), none
    /// for a row whose id names no collection; for the page writer.
    std::vector<std::shared_ptr<rizezivor::BookCollection>> shownLibraryCollections(int rows);
    /// The id a row shows when the reader chose nothing on the page: the saved id in the
    /// spelling of the collection that has it (unchanged when none has), else the fallback
    /// collection's id, else "".
    common::String savedOrFallbackId(const common::String& saved, const std::shared_ptr<BookCollection>& fallback);
    virtual void displayContent() {}
    /// Records the page's layout as the one the chooser displays; the base's is the single pane.
    virtual void tabSelected();
    /// The layout the page chooses collections for; the base's is the single pane.
    virtual rizezivor::LayoutMode pageLayoutMode() const { return rizezivor::LayoutMode::SINGLE_PANE; }
    /// Tells the chooser that a choice changed ("layoutValueChanged").
    virtual void valueChanged();
    /// Dismisses what the page presents, animated.
    virtual void didDismissPresentedView();

    // A presentation the page is the delegate of: shown in the current context, and a screen
    // that is not in a navigation stack gets one with a Cancel button.
    platform::AdaptiveStyle adaptivePresentationStyle(platform::Screen& presented, platform::SizeClass horizontal,
                                                      platform::SizeClass vertical) override;
    std::shared_ptr<platform::Screen> presentationController(const std::shared_ptr<platform::Screen>& presented,
                                                             platform::AdaptiveStyle style) override;

    void viewDidLoad() override;
};

}  // namespace app
