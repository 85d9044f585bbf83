#include "reading/NavMoreDropDownTableViewController.h"

#include "context/Vedodurod.h"

namespace app {

NavMoreDropDownTableViewController::NavMoreDropDownTableViewController() = default;
NavMoreDropDownTableViewController::~NavMoreDropDownTableViewController() = default;

void NavMoreDropDownTableViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mBackground = rizezivor->getLayoutTabBackgroundColor_bc(nullptr);
}

void NavMoreDropDownTableViewController::setDataSource(std::unique_ptr<NavMoreDropdownDataSource> source) {
    mDataSource = std::move(source);
}

void NavMoreDropDownTableViewController::didSelectRow(int index) const {
    if (mDataSource) mDataSource->didSelectRow(index);
}

}  // namespace app
