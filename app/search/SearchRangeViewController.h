#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace app {

class SearchSelectViewController;

/// The list from which the reader picks the range of a search: the whole collection, its Old
/// Testament or its New Testament. A pick retitles the entry screen's range button, stores the
/// label and the group code ("", "OT", "NT") in the context (the search reads the code) and
/// closes the list.
class SearchRangeViewController : public CommonViewController {
public:
    SearchRangeViewController();

    std::weak_ptr<SearchSelectViewController> searchSelectController;
    std::vector<common::String> searchGroups;
    std::vector<common::String> tableData;

    void viewDidLoad() override;
    std::size_t numberOfRows() const { return tableData.size(); }
    /// The row picked: nothing for a row outside the list or without an entry screen.
    void rowPicked(std::size_t row);
};

}  // namespace app
