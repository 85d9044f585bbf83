/*
 * Fills the labels and the group codes as two parallel lists when the view loads, then applies the
 * picked row to the entry screen's button and to the context's search group.
 */
#include "search/SearchRangeViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "search/SearchSelectViewController.h"

namespace app {

SearchRangeViewController::SearchRangeViewController() = default;

void SearchRangeViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    tableData = {rizezivor->getSearchWholeBibleTitle(),
                 collection ? collection->OTName : common::String(u"Old Testament"),
                 collection ? collection->NTName : common::String(u"New Testament")};
    // Must keep the order of tableData: row 1 is the Old Testament's label and "OT".
    searchGroups = {u"", u"OT", u"NT"};
}

void SearchRangeViewController::rowPicked(std::size_t row) {
    if (row >= tableData.size() || row >= searchGroups.size()) return;
    auto entry = searchSelectController.lock();
    if (!entry) return;
    entry->setRangeButtonText(tableData[row]);
    rizezivor->searchGroup = searchGroups[row];
    dismiss(true);
}

}  // namespace app
