#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <functional>
#include <vector>

namespace app {

/// The chooser of the annotation list's order: by reference and by date, and by colour for
/// highlights; the current order is marked. A choice hands the order back and goes back to
/// the list. Main thread only.
class AnnotationSortOrderViewController : public CommonViewController {
public:
    struct Row {
        /// "book", "date-modified" or "color".
        common::String order;
        common::String title;
    };
    /// The rows for the kind listed.
    static std::vector<Row> rowsFor(const common::String& annotationType);

    AnnotationSortOrderViewController();

    common::String annotationType{u""};
    common::String sortOrder{u"date-modified"};
    /// Told the chosen order.
    std::function<void(const common::String&)> onChosen;

    void viewDidLoad() override;
    /// The reader chose the row (from 0); nothing for a row that does not exist.
    void choose(std::size_t row);
    const std::vector<Row>& rows() const { return mRows; }
    void* nativeContentWidget() override;

private:
    std::vector<Row> mRows;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
