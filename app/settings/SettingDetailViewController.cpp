/*
 * Lists the entries of one setting as rows and stores the value of the row picked. The rows are
 * not kept: rows() reads the setting each time, and choose() calls it again to turn a row number
 * into a value. Without a setting the list is empty, so choose() refuses every row.
 */
#include "settings/SettingDetailViewController.h"

#include "ApplicationCommon/Models/Setting.h"

namespace app {

SettingDetailViewController::SettingDetailViewController(std::shared_ptr<Setting> setting)
    : mSetting(std::move(setting)) {
    if (mSetting) navigationItem().title = mSetting->getTitle();
}

std::vector<SettingDetailViewController::Row> SettingDetailViewController::rows() const {
    std::vector<Row> result;
    if (!mSetting) return result;
    const common::String stored = mSetting->getValue();
    for (int index = 0; index < mSetting->numEntries(); ++index) {
        // getEntry is empty for an entry without a value: such an entry is not offered.
        const auto entry = mSetting->getEntry(index);
        if (!entry) continue;
        Row row{entry->entry, entry->value, entry->value == stored, entry->entry};
        if (row.checked) row.accessibilityId += u" Selected";
        result.push_back(std::move(row));
    }
    return result;
}

bool SettingDetailViewController::choose(int row) {
    // Row numbers count offered rows, not entries: if the second of three entries has no value,
    // row 1 is the third entry.
    const std::vector<Row> shown = rows();
    if (row < 0 || row >= static_cast<int>(shown.size())) return false;
    mSetting->setValue(shown[static_cast<std::size_t>(row)].value, false);
    return true;
}

}  // namespace app
