// The settings screen without a window, over the sample publication's context with settings
// of every kind added: its sections and rows, the notification warning row (shown at once from
// the desktop's answer, which comes from a worker thread), taps with and without that row, and
// the value list and time-of-day screens it opens.
#include "../support/FakeExternalOpener.h"
#include "../support/PresentedFixture.h"

#include "ApplicationCommon/Models/Setting.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "settings/SettingDetailViewController.h"
#include "settings/SettingTimeDetailViewController.h"
#include "settings/SettingsViewController.h"

#include "common/settings/UserPreferenceSetting.h"
#include "platform/ui/FakeNotificationCenter.h"

#include <chrono>

namespace presentedtest {
namespace {

using app::SettingsViewController;
using common::String;
using common::UserPreferenceSettingType;
using Kind = SettingsViewController::RowKind;
using Status = platform::NotificationAuthorizationStatus;
using Time = app::SettingTimeDetailViewController::TimeOfDay;

const String Notifications{u"Settings_Category_Notifications"};
const String TextDisplay{u"Settings_Category_Text_Display"};

common::UserPreferenceSetting preference(const String& key, UserPreferenceSettingType type, const String& category,
                                         const String& defaultValue, common::StringList entries = {},
                                         common::StringList values = {}) {
    common::UserPreferenceSetting setting;
    setting.setKey(key);
    setting.setType(type);
    setting.setTitle(key + u" title");
    setting.setCategory(category);
    setting.setDefaultValue(defaultValue);
    setting.setEntries(std::move(entries));
    setting.setValues(std::move(values));
    return setting;
}

class SettingsScreenTest : public PresentedFixture {
protected:
    void SetUp() override {
        PresentedFixture::SetUp();
        if (IsSkipped()) return;
        platform::NotificationCenterDelegate::setCurrent(&centre);
        centre.setStatus(Status::Authorized);
        // A fresh store of settings with the stored values of the last test cleared.
        for (const char16_t* key : {u"red-letters", u"verse-layout", u"verse-of-the-day", u"daily-reminder-time"}) {
            sDefaults.remove(key);
        }
    }
    void TearDown() override {
        if (!IsSkipped()) {
            platform::NotificationCenterDelegate::setCurrent(nullptr);
        }
        PresentedFixture::TearDown();
    }

    /// Red letters and the verse layout under text display; the verse of the day and the
    /// reminder time under notifications (or under `notifications`).
    void addSettings(const String& notifications = Notifications) {
        store = std::make_unique<app::RizezivorSettings>();
        app::RizezivorSettings& settings = *store;
        std::weak_ptr<app::Vedodurod> weak = *sContext;
        for (const auto& definition :
             {preference(u"red-letters", UserPreferenceSettingType::CHECKBOX, TextDisplay, u"true"),
              preference(u"verse-layout", UserPreferenceSettingType::LIST, TextDisplay, u"paragraphs",
                         {u"Paragraphs", u"One per line", u"Entry without a value"}, {u"paragraphs", u"one-per-line"}),
              preference(u"verse-of-the-day", UserPreferenceSettingType::CHECKBOX, notifications, u"false"),
              preference(u"daily-reminder-time", UserPreferenceSettingType::TIME, notifications, u"7:5")}) {
            settings.addSetting(app::RizezivorSetting::init_setting(definition, weak));
        }
    }
    std::shared_ptr<SettingsViewController> openScreen() {
        auto settings = std::make_shared<SettingsViewController>();
        settings->rizezivorView = screen;
        settings->store = store.get();
        settings->onChange = [this] { ++changes; };
        settings->loadViewIfNeeded();
        // The status check made on loading.
        EXPECT_TRUE(answered(*settings, 1));
        return settings;
    }
    /// Runs the main queue until the screen has heard `count` answers of the desktop.
    bool answered(const SettingsViewController& settings, int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (settings.statusAnswers() < count && std::chrono::steady_clock::now() < deadline) {
            queue.waitAndRun(std::chrono::milliseconds(100));
        }
        return settings.statusAnswers() >= count;
    }
    /// The (section, row) of the setting's row; (-1, -1) when none shows it.
    static std::pair<int, int> find(const SettingsViewController& settings, const String& key) {
        const auto sections = settings.sections();
        for (std::size_t s = 0; s < sections.size(); ++s) {
            for (std::size_t r = 0; r < sections[s].rows.size(); ++r) {
                if (sections[s].rows[r].key == key) return {static_cast<int>(s), static_cast<int>(r)};
            }
        }
        return {-1, -1};
    }
    std::optional<String> stored(const String& key) {
        auto value = sDefaults.get(key);
        return value ? value->text() : std::nullopt;
    }

    platform::FakeNotificationCenter centre;
    FakeExternalOpener opener;
    std::unique_ptr<app::RizezivorSettings> store;
    int changes = 0;
};

TEST_F(SettingsScreenTest, OneSectionPerCategoryWithARowOfEachKind) {
    addSettings();
    auto settings = openScreen();
    const auto sections = settings->sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, context().getString(TextDisplay));
    EXPECT_EQ(sections[1].title, context().getNotificationsHeaderString());
    EXPECT_EQ(settings->notificationSection(), 1);
    ASSERT_EQ(sections[0].rows.size(), 2u);
    EXPECT_EQ(sections[0].rows[0].kind, Kind::Checkbox);
    EXPECT_TRUE(sections[0].rows[0].on);
    EXPECT_EQ(sections[0].rows[1].kind, Kind::List);
    EXPECT_EQ(sections[0].rows[1].summary, context().getString(u"Paragraphs")) << "the entry of the stored value";
    ASSERT_EQ(sections[1].rows.size(), 2u);
    EXPECT_EQ(sections[1].rows[1].kind, Kind::Time);
    EXPECT_EQ(sections[1].rows[1].summary, u"7:5") << "the stored text as it is";
    EXPECT_FALSE(settings->notificationWarningPresent());
}

TEST_F(SettingsScreenTest, SwitchingTheVerseOfTheDayOnShowsTheWarningAtOnceUnlessTheDesktopAllowsNotifications) {
    struct Case {
        Status status;
        bool warning;
    };
    const Case cases[] = {{Status::Authorized, false}, {Status::Provisional, false}, {Status::Denied, true},
                          {Status::NotDetermined, true}, {Status::Ephemeral, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        sDefaults.remove(u"verse-of-the-day");
        addSettings();
        centre.setStatus(c.status);
        auto settings = openScreen();
        EXPECT_FALSE(settings->notificationWarningPresent()) << "no notification setting is on yet";
        const auto [section, row] = find(*settings, u"verse-of-the-day");
        ASSERT_EQ(settings->select(section, row), SettingsViewController::Tap::Switched);
        EXPECT_EQ(stored(u"verse-of-the-day"), String(u"true"));
        // The desktop answers on a thread of its own; the screen hears it on the main queue.
        ASSERT_TRUE(answered(*settings, 2));
        EXPECT_EQ(settings->notificationWarningPresent(), c.warning);
        if (!c.warning) continue;
        const auto sections = settings->sections();
        ASSERT_EQ(sections[1].rows.size(), 3u);
        EXPECT_EQ(sections[1].rows[0].kind, Kind::Warning);
        EXPECT_EQ(sections[1].rows[0].summary, context().getNotificationSettingsWarningString());
        // Switched off again, the warning goes at once.
        const auto [offSection, offRow] = find(*settings, u"verse-of-the-day");
        settings->select(offSection, offRow);
        EXPECT_FALSE(settings->notificationWarningPresent());
    }
}

TEST_F(SettingsScreenTest, WithTheWarningRowEveryTapReachesTheSettingItsRowShows) {
    centre.setStatus(Status::Denied);
    sDefaults.set(u"verse-of-the-day", platform::Value(u"true"));
    addSettings();
    auto settings = openScreen();
    ASSERT_TRUE(settings->notificationWarningPresent());
    // Row 0 is the warning: it opens the desktop's notification settings and changes nothing.
    EXPECT_EQ(settings->select(1, 0), SettingsViewController::Tap::OpenNotificationSettings);
    EXPECT_EQ(opener.notificationSettingsOpened, 1);
    EXPECT_EQ(stored(u"verse-of-the-day"), String(u"true"));
    // Row 2 is the time (setting 1 of the category), not the setting above it.
    EXPECT_EQ(settings->select(1, 2), SettingsViewController::Tap::OpenTime);
    EXPECT_EQ(stored(u"verse-of-the-day"), String(u"true"));
    // Row 1 switches the verse of the day off, and with it the warning goes: the time is row 1 again.
    EXPECT_EQ(settings->select(1, 1), SettingsViewController::Tap::Switched);
    EXPECT_EQ(stored(u"verse-of-the-day"), String(u"false"));
    EXPECT_EQ(find(*settings, u"daily-reminder-time"), std::make_pair(1, 1));
    EXPECT_GE(changes, 2);
    // Positions of no row do nothing.
    for (auto [section, row] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{1, 2}}) {
        EXPECT_EQ(settings->select(section, row), SettingsViewController::Tap::Nothing);
    }
}

TEST_F(SettingsScreenTest, WithoutANotificationsCategoryNoWarningRowShowsAnywhere) {
    centre.setStatus(Status::Denied);
    sDefaults.set(u"verse-of-the-day", platform::Value(u"true"));
    addSettings(u"Reminders");
    auto settings = openScreen();
    EXPECT_EQ(settings->notificationSection(), -1);
    EXPECT_FALSE(settings->notificationWarningPresent());
    for (const auto& section : settings->sections()) {
        for (const auto& row : section.rows) EXPECT_NE(row.kind, Kind::Warning);
    }
}

TEST_F(SettingsScreenTest, TheValueListOffersOnlyEntriesWithValuesAndStoresThePick) {
    addSettings();
    auto setting = store->getSettingByKey(u"verse-layout");
    app::SettingDetailViewController list(setting);
    auto rows = list.rows();
    ASSERT_EQ(rows.size(), 2u) << "the entry without a value is not offered";
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(rows[0].accessibilityId, rows[0].title + u" Selected");
    EXPECT_EQ(rows[1].accessibilityId, rows[1].title);
    EXPECT_FALSE(list.choose(2));
    EXPECT_FALSE(list.choose(-1));
    EXPECT_EQ(stored(u"verse-layout"), String(u"paragraphs"));
    EXPECT_TRUE(list.choose(1));
    EXPECT_EQ(stored(u"verse-layout"), String(u"one-per-line"));
    rows = list.rows();
    EXPECT_FALSE(rows[0].checked);
    EXPECT_TRUE(rows[1].checked);
}

TEST_F(SettingsScreenTest, TheTimeScreenReadsLenientlyAndStoresTwentyFourHourAsciiText) {
    struct Case {
        const char16_t* text;
        std::optional<Time> read;
    };
    const Case cases[] = {
        {u"07:30", Time{7, 30}},  {u"7:5", Time{7, 5}},      {u"07:30:00", Time{7, 30}}, {u"0:0", Time{0, 0}},
        {u"23:59", Time{23, 59}}, {u"", std::nullopt},       {u"7", std::nullopt},       {u"24:00", std::nullopt},
        {u"12:60", std::nullopt}, {u"ab:cd", std::nullopt},  {u"-1:30", std::nullopt},   {u"007:30", std::nullopt},
        {u" 7:30", std::nullopt}, {u"7:", std::nullopt},     {u":30", std::nullopt},
        // Arabic-Indic digits are not read as numbers.
        {u"\u0660\u0667:\u0663\u0660", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        EXPECT_EQ(app::SettingTimeDetailViewController::parseTime(c.text), c.read);
    }
    EXPECT_EQ(app::SettingTimeDetailViewController::parseTime(String::null()), std::nullopt);
    EXPECT_EQ(app::SettingTimeDetailViewController::formatTime({21, 5}), u"21:05");
    EXPECT_EQ(app::SettingTimeDetailViewController::formatTime({7, 30}), u"07:30");

    addSettings();
    auto setting = store->getSettingByKey(u"daily-reminder-time");
    app::SettingTimeDetailViewController time(setting);
    EXPECT_EQ(time.shownTime(), (Time{7, 5}));
    time.setShownTime({21, 5});
    EXPECT_EQ(stored(u"daily-reminder-time"), String(u"7:5")) << "nothing is stored before OK";
    time.doneButtonPressed();
    EXPECT_EQ(stored(u"daily-reminder-time"), String(u"21:05"));
    // Unreadable stored text opens at the fallback and stays until OK.
    sDefaults.set(u"daily-reminder-time", platform::Value(u"ab:cd"));
    addSettings();
    app::SettingTimeDetailViewController unreadable(store->getSettingByKey(u"daily-reminder-time"));
    EXPECT_EQ(unreadable.shownTime(), app::SettingTimeDetailViewController::FallbackTime);
    EXPECT_EQ(stored(u"daily-reminder-time"), String(u"ab:cd"));
}

// A title whose interface string the publication lacks comes back as its id; the screen shows
// the id's words instead, and leaves every other text as it is.
TEST(SettingsShownTitleTest, AnIdWithoutInterfaceStringShowsAsItsWords) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Settings_Glossary_Words", u"Glossary Words"},
        {u"Settings_Category_Text_Display", u"Category Text Display"},
        {u"Glossary words", u"Glossary words"},
        {u"Show_", u"Show_"},
        {u"_Words", u"_Words"},
        {u"Settings__Words", u"Settings__Words"},
        {u"Words", u"Words"},
        {u"R\u00e9glages_Mots", u"R\u00e9glages_Mots"},
        {u"", u""},
    };
    for (const auto& [shown, expected] : cases) {
        EXPECT_EQ(SettingsViewController::shownTitle(shown), String(expected)) << String(shown).toUtf8();
    }
}

}  // namespace
}  // namespace presentedtest
