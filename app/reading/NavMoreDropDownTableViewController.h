#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "CustomNavBar/NavMoreDropdownDataSource.h"
#include "platform/ui/Color.h"

#include <memory>

namespace app {

/// The More drop-down of the navigation bar: a table of the right-hand actions that did not fit
/// in the bar, shown as a popover under the More button. Its rows come from the data source the
/// presenter attaches, which lives exactly as long as the drop-down. Drawn by
/// NavMoreDropDownTableViewControllerGtk.cpp. Main thread only.
class NavMoreDropDownTableViewController : public CommonViewController {
public:
    static constexpr double contentInsetTop = 16;
    static constexpr double rowHeight = 44;
    static constexpr double width = 220;

    NavMoreDropDownTableViewController();
    ~NavMoreDropDownTableViewController() override;

    /// The first row starts 16 points down; the area outside the rows shows the layout tabs'
    /// background colour ("ui.layouts.tabs").
    void viewDidLoad() override;
    const platform::Color& backgroundColour() const { return mBackground; }

    /// Attaches the rows; the drop-down owns them from then on.
    void setDataSource(std::unique_ptr<NavMoreDropdownDataSource> source);
    const NavMoreDropdownDataSource* dataSource() const { return mDataSource.get(); }
    /// The rows of the attached data source; none without one.
    int numberOfRows() const { return mDataSource ? mDataSource->numberOfRows() : 0; }
    /// The reader chose a row.
    void didSelectRow(int index) const;

    void* nativeContentWidget() override;

private:
    std::unique_ptr<NavMoreDropdownDataSource> mDataSource;
    platform::Color mBackground;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
