#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>
#include <vector>

namespace app {

class Setting;

/// The value list of one "list" setting: one row per entry that has a value, checked where its
/// value is the stored one (every row of a value given twice); a pick stores that value. An
/// entry without a value is not offered. Main thread only.
class SettingDetailViewController : public CommonViewController {
public:
    struct Row {
        common::String title;
        common::String value;
        bool checked = false;
        /// The row's accessibility id: its title, with " Selected" when it is checked.
        common::String accessibilityId;
    };

    explicit SettingDetailViewController(std::shared_ptr<Setting> setting = nullptr);

    const std::shared_ptr<Setting>& setting() const { return mSetting; }
    std::vector<Row> rows() const;
    /// Stores the value of that row; false (nothing stored) for a row that is not there.
    bool choose(int row);

private:
    std::shared_ptr<Setting> mSetting;
};

}  // namespace app
