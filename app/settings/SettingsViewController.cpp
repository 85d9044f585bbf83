/*
 * Turns the stored settings into sections of rows and carries out a tap on one of them. Rows are
 * computed afresh from the settings on each call, and onChange tells the owner when to ask again.
 * Switching a notification setting on starts a permission query whose answer arrives later on the
 * main queue and decides whether a warning row is shown. Lists and times are not handled here:
 * select() just reports which kind of screen the tap asks for.
 */
#include "settings/SettingsViewController.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/Models/Setting.h"
#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/RizezivorSettings.h"
#include "context/Vedodurod.h"
#include "interfaces/SettingsHost.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "rizezivor/config/RizezivorPrefs.h"

namespace app {

using common::String;

namespace {

bool isNotificationKey(const String& key) {
    return key == rizezivor::RizezivorPrefs::PREF_DAILY_REMINDER || key == rizezivor::RizezivorPrefs::PREF_VERSE_OF_THE_DAY;
}

}  // namespace

SettingsViewController::SettingsViewController() {
    navigationItem().title = rizezivor->getString(common::CommonStringId::SETTINGS_TITLE);
}

void SettingsViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    checkNotificationStatus();
}

// A store set from outside takes precedence over the user preferences; the other methods read
// through here, so they all see the same source.
const Settings& SettingsViewController::settings() const {
    if (store) return *store;
    return rizezivor->getUserPreferenceSettings();
}

// Finds the section by comparing the displayed category text with the notifications header; -1
// when none matches, and then sections() places no warning row.
int SettingsViewController::notificationSection() const {
    const Settings& settings = this->settings();
    const String header = rizezivor->getNotificationsHeaderString();
    for (int category = 0; category < settings.numberOfCategories(); ++category) {
        if (settings.getString(settings.getCategoryName(category)) == header) return category;
    }
    return -1;
}

// Makes a readable title from an untranslated id by dropping its first part and joining the rest
// with spaces: "Settings_Audio_Speed" becomes "Audio Speed". Text of any other shape, such as one
// with a space or without "_", comes back unchanged.
String SettingsViewController::shownTitle(const String& text) {
    // An id: ASCII letters and digits in two or more parts joined by "_", the first a letter.
    std::u16string_view view = text.view();
    if (view.empty() || !((view[0] >= u'A' && view[0] <= u'Z') || (view[0] >= u'a' && view[0] <= u'z'))) return text;
    std::u16string words;
    std::size_t parts = 1;
    for (char16_t c : view) {
        const bool alnum = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (c == u'_') {
            // Two underscores right after the first part ("A__B") leave an empty part, so the text
            // does not count as an id.
            if (words.empty() && parts > 1) return text;
            ++parts;
            // The first underscore just ends the dropped part; a space is due from the second one
            // on.
            if (parts > 2) words += u' ';
            continue;
        }
        if (!alnum) return text;
        if (parts >= 2) words += c;
    }
    // Rejects what the loop let through: a single part, an underscore at the end ("A_B_" gives "B
    // ") and an empty part further on ("A_B__C" gives a double space).
    if (parts < 2 || words.empty() || words.back() == u' ' || words.find(u"  ") != std::u16string::npos) return text;
    return String(words);
}

std::shared_ptr<Setting> SettingsViewController::settingAt(int category, int index) const {
    const Settings& settings = this->settings();
    if (category < 0 || category >= settings.numberOfCategories()) return nullptr;
    if (index < 0 || index >= settings.numberOfSettingsInCategory(category)) return nullptr;
    return settings.getSetting(category, index);
}

SettingsViewController::Row SettingsViewController::rowFor(const Setting& setting, int category, int index) const {
    Row row;
    row.title = shownTitle(setting.getTitle());
    row.key = setting.getKey();
    // The setting's place in the store goes along with the row, since its position on the screen
    // can differ from it.
    row.category = category;
    row.index = index;
    const String type = setting.getType();
    if (type == CommonConstants::Checkbox) {
        row.kind = RowKind::Checkbox;
        row.on = setting.getBooleanValue();
        row.summary = setting.getSummary().value_or(String(u""));
    } else {
        row.kind = type == CommonConstants::List ? RowKind::List : type == CommonConstants::Time ? RowKind::Time : RowKind::Other;
        row.summary = setting.getValueString();
    }
    return row;
}

std::vector<SettingsViewController::Section> SettingsViewController::sections() const {
    const Settings& settings = this->settings();
    const int warningSection = notificationWarningPresent() ? notificationSection() : -1;
    std::vector<Section> result;
    for (int category = 0; category < settings.numberOfCategories(); ++category) {
        Section section;
        section.title = shownTitle(settings.getString(settings.getCategoryName(category)));
        // The warning goes in front of the settings and moves them down by one: the category's
        // first setting is then row 1 but keeps index 0. Settings that come back null are left
        // out, which shifts positions as well.
        if (category == warningSection) {
            Row warning;
            warning.kind = RowKind::Warning;
            warning.summary = rizezivor->getNotificationSettingsWarningString();
            section.rows.push_back(warning);
        }
        for (int index = 0; index < settings.numberOfSettingsInCategory(category); ++index) {
            if (auto setting = settings.getSetting(category, index)) section.rows.push_back(rowFor(*setting, category, index));
        }
        result.push_back(std::move(section));
    }
    return result;
}

SettingsViewController::Tap SettingsViewController::select(int sectionIndex, int rowIndex) {
    // The numbers are looked up in freshly computed sections, so they must come from a list that
    // is still current; after a change of the warning row the same number can mean another
    // setting.
    const std::vector<Section> shown = sections();
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(shown.size())) return Tap::Nothing;
    const auto& rows = shown[static_cast<std::size_t>(sectionIndex)].rows;
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows.size())) return Tap::Nothing;
    const Row& row = rows[static_cast<std::size_t>(rowIndex)];
    // Handled before settingAt, because the warning row stands for no setting and carries no place
    // of one.
    if (row.kind == RowKind::Warning) {
        ExternalOpener::shared().openNotificationSettings();
        return Tap::OpenNotificationSettings;
    }
    auto setting = settingAt(row.category, row.index);
    if (!setting) return Tap::Nothing;
    switch (row.kind) {
    case RowKind::Checkbox: {
        setting->setBooleanValue(!setting->getBooleanValue());
        const String key = setting->getKey();
        if (isNotificationKey(key)) {
            // Switched on: whether the desktop lets the app notify decides the warning row.
            // Switched off: the warning goes unless another notification setting is still on.
            if (setting->getBooleanValue()) {
                // The answer comes later, so this call returns Switched with the warning row still
                // as it was; setWarning calls onChange again if the answer changes it.
                checkNotificationStatus();
            } else if (!notificationSettingOn()) {
                setWarning(false);
            }
        } else if (key == common::CommonPrefs::PREF_SHARE_USAGE_DATA) {
            // The analytics setup runs after the new value has been set, for switching on and off
            // alike.
            rizezivor->configIntializeAnalytics();
        }
        if (onChange) onChange();
        return Tap::Switched;
    }
    // Nothing is stored for a list or a time; the caller opens the matching screen.
    case RowKind::List: return Tap::OpenList;
    case RowKind::Time: return Tap::OpenTime;
    default: return Tap::Nothing;
    }
}

bool SettingsViewController::notificationSettingOn() const {
    const Settings& settings = this->settings();
    for (const String& key : {rizezivor::RizezivorPrefs::PREF_VERSE_OF_THE_DAY, rizezivor::RizezivorPrefs::PREF_DAILY_REMINDER}) {
        if (auto setting = settings.getSettingByKey(key); setting && setting->getBooleanValue()) return true;
    }
    return false;
}

// Asks for the notification permission and sets the warning once the answer is in. It uses
// shared_from_this, so the screen must already be owned by a shared pointer; the constructor could
// not make this call.
void SettingsViewController::checkNotificationStatus() {
    std::weak_ptr<int> alive = mAlive;
    auto self = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    // Just weak pointers go into the callbacks, so a pending query does not keep a closed screen
    // alive.
    std::weak_ptr<SettingsViewController> weak = self;
    platform::NotificationCenterDelegate::current().getNotificationSettings(
        [alive, weak](platform::NotificationAuthorizationStatus status) {
            // The centre answers on a thread of its own: the screen is touched on the main queue only.
            platform::mainQueue().post([alive, weak, status] {
                auto screen = weak.lock();
                // The screen may be gone by the time the answer reaches the main queue; it is then
                // dropped.
                if (alive.expired() || !screen) return;
                ++screen->mStatusAnswers;
                const bool allowed = status == platform::NotificationAuthorizationStatus::Authorized ||
                                     status == platform::NotificationAuthorizationStatus::Provisional;
                // The settings are read when the answer arrives, not when it was asked for: if the
                // reader has switched the last notification setting off meanwhile, no warning
                // appears.
                screen->setWarning(!allowed && screen->notificationSettingOn());
            });
        });
}

void SettingsViewController::setWarning(bool present) {
    // An unchanged state is not announced, so repeated answers do not make the owner redraw.
    if (mWarning == present) return;
    mWarning = present;
    if (onChange) onChange();
}

void SettingsViewController::close() {
    // The reading screen is told once, however often close() is called, and not at all if it no
    // longer exists.
    if (mClosed) return;
    mClosed = true;
    if (auto reading = rizezivorView.lock()) reading->settingsComplete();
}

}  // namespace app
