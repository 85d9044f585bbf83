#include "webpanes/ActionOverflowTableViewController.h"

#include "ApplicationCommon/Models/Setting.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "common/config/CommonStringId.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <cstdio>

namespace app {

using common::String;

namespace {

struct OverflowRowLook {
    const char16_t* icon;
    const char* identifier;
};

OverflowRowLook overflowRowLook(ActionOverflowTypes type) {
    switch (type) {
        case ActionOverflowTypes::compare: return {u"ic_compare_versions", "actionOverflow.compareVersions"};
        case ActionOverflowTypes::assistant: return {u"", "actionOverflow.aiAssistant"};
        case ActionOverflowTypes::audioTimeout: return {u"ic_timer", "actionOverflow.audioTimeout"};
        case ActionOverflowTypes::audioSpeed: return {u"ic_speed", "actionOverflow.audioSpeed"};
    }
    return {u"", ""};
}

}  // namespace

ActionOverflowTableViewController::ActionOverflowTableViewController() = default;

ActionOverflowTableViewController::~ActionOverflowTableViewController() { stopObserving(); }

String ActionOverflowTableViewController::getTimeoutCellTitle() const {
    auto owner = delegate.lock();
    const std::int64_t value = owner ? owner->getAudioTimeoutValue() : 0;
    String time;
    if (value > 0) {
        // Minutes are never carried into hours: an hour is 60:00.
        char text[32];
        std::snprintf(text, sizeof text, "%lld:%02d", static_cast<long long>(value / 60), static_cast<int>(value % 60));
        time = String::fromUtf8(text);
    } else {
        time = rizezivor->getString(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_OFF);
    }
    return rizezivor->getString(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER) + u": " + time;
}

String ActionOverflowTableViewController::getAudioSpeedTitle() const {
    String speed(u"");
    if (auto setting = rizezivor->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED)) {
        const String current = setting->getValue();
        for (int i = 0; i < setting->numEntries(); ++i) {
            auto entry = setting->getEntry(i);
            if (entry && entry->value == current) {
                speed = entry->entry;
                break;
            }
        }
    }
    return rizezivor->getString(common::CommonStringId::SETTINGS_AUDIO_SPEED_MENU_ITEM) + u" " + speed;
}

void ActionOverflowTableViewController::resetTimerCellTitle() {
    auto cell = timeoutCell.lock();
    if (!cell) return;
    cell->actionLabel->text = getTimeoutCellTitle();
    titleChanged(*cell);
}

std::shared_ptr<ActionOverflowTableViewCell> ActionOverflowTableViewController::cellForRow(int row) {
    auto cell = std::make_shared<ActionOverflowTableViewCell>();
    const platform::Color background = rizezivor->getLayoutTabBackgroundColor_bc(nullptr);
    const platform::Color title = rizezivor->getColorFromName_name(u"LayoutTitleColor");
    view->backgroundColor = background;
    cell->backgroundColor = background;
    cell->tintColor = title;
    if (row < 0 || row >= numberOfRows()) return cell;
    // A label's tint is its text colour.
    cell->actionLabel->tintColor = title;
    cell->actionIcon->tintColor = title;
    const ActionOverflowTypes type = actionArray[static_cast<std::size_t>(row)];
    const OverflowRowLook look = overflowRowLook(type);
    cell->actionIconName = look.icon;
    cell->accessibilityIdentifier = look.identifier;
    cell->actionType = type;
    switch (type) {
        case ActionOverflowTypes::compare:
            cell->actionLabel->text = rizezivor->getString(rizezivor::RizezivorStringId::MENU_COMPARE_VERSIONS);
            break;
        case ActionOverflowTypes::assistant:
            cell->actionIcon->image = assistantIconImage;
            cell->actionLabel->text = rizezivor->getString(rizezivor::RizezivorStringId::MENU_ASK_ASSISTANT);
            break;
        case ActionOverflowTypes::audioTimeout:
            cell->actionLabel->text = getTimeoutCellTitle();
            timeoutCell = cell;
            break;
        case ActionOverflowTypes::audioSpeed: cell->actionLabel->text = getAudioSpeedTitle(); break;
    }
    if (mCells.size() <= static_cast<std::size_t>(row)) mCells.resize(static_cast<std::size_t>(row) + 1);
    mCells[static_cast<std::size_t>(row)] = cell;
    return cell;
}

void ActionOverflowTableViewController::didSelectRow(int row) {
    const auto index = static_cast<std::size_t>(row);
    auto owner = delegate.lock();
    if (owner && row >= 0 && index < mCells.size() && mCells[index]) owner->overflowActionSelected(mCells[index]->actionType);
    dismiss(true);
}

void ActionOverflowTableViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    view->backgroundColor = platform::Color::white();
    std::weak_ptr<ActionOverflowTableViewController> weak =
        std::static_pointer_cast<ActionOverflowTableViewController>(shared_from_this());
    stopObserving();
    mTimerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        AudioTimerMarkerNotification, [weak](const platform::Notification&) {
            if (auto menu = weak.lock()) menu->resetTimerCellTitle();
        });
}

void ActionOverflowTableViewController::viewWillDisappear(bool animated) {
    CommonViewController::viewWillDisappear(animated);
    stopObserving();
}

void ActionOverflowTableViewController::stopObserving() {
    if (mTimerObserver == 0) return;
    platform::NotificationCenter::defaultCenter().removeObserver(mTimerObserver);
    mTimerObserver = 0;
}

}  // namespace app
