// The settings screen and list selector pages in the real engine: one "I-" or "L-" link code per
// tap wherever in the item the tap lands, the functions the host calls to update them, and
// hostile interface texts that must stay text.

#include "common/tests/writer/engine/WriterEngineTestBase.h"

#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/writer/SettingsScreenWriter.h"

#include <gmock/gmock.h>

#include <functional>

namespace common::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// An app whose settings the test gives.
class SettingsApp : public test::TestAppDefinition {
public:
    std::function<void(UserPreferenceSettings&)> mFill;

    void initUserPreferenceSettings(UserPreferenceSettings& settings) override { mFill(settings); }
};

std::shared_ptr<UserPreferenceSetting> addSetting(UserPreferenceSettings& settings, UserPreferenceSettingType type,
                                                  const String& category, const String& title) {
    auto setting = settings.add(type);
    setting->setCategory(category);
    setting->setTitle(title);
    setting->setKey(title);
    return setting;
}

/// A list setting of sizes; its current value is "m".
void addSizes(UserPreferenceSettings& settings, const String& category) {
    auto list = addSetting(settings, UserPreferenceSettingType::LIST, category, u"Size");
    list->setEntries(StringList{u"Small", u"Medium", u"Large"});
    list->setValues(StringList{u"s", u"m", u"l"});
    list->setValue(u"m");
}

class SettingsScreenEngineTest : public WriterEngineTestBase {
protected:
    /// A writer over an app with the given settings, its pictures below the probe's folder.
    std::unique_ptr<SettingsScreenWriter> writer(std::function<void(UserPreferenceSettings&)> fill) {
        mApp = create<SettingsApp>();
        mApp->mFill = std::move(fill);
        auto writer = std::make_unique<SettingsScreenWriter>(mApp);
        writer->setBaseUrl(String::fromUtf8(mProbe.getBaseUrl()));
        return writer;
    }

    UserPreferenceSetting& setting(int index) { return *mApp->getUserPreferenceSettings().get(index); }

    std::shared_ptr<SettingsApp> mApp;
    PageProbe mProbe;
};

void addScreenSettings(UserPreferenceSettings& settings) {
    addSizes(settings, u"Text");
    auto bold = addSetting(settings, UserPreferenceSettingType::CHECKBOX, u"Text", u"Bold");
    bold->setSummary(u"Bold text");
    bold->setValue(u"true");
    addSetting(settings, UserPreferenceSettingType::TIME, u"Reminders", u"Time")->setValue(u"08:30");
    auto sound = addSetting(settings, UserPreferenceSettingType::CHECKBOX, u"", u"Sound");
    sound->setDefaultValue(false);
    addSetting(settings, UserPreferenceSettingType::RESIZE_KEYBOARD, u"", u"Keyboard")->setValue(u"2");
}

TEST_F(SettingsScreenEngineTest, EachTapOnAnItemGivesItsCodeOnce) {
    auto screen = writer(addScreenSettings);
    int loaded = mProbe.load(screen->writeSettingsScreen());
    // Taps on the item, its title, its summary and its checkbox picture all name the item.
    const char* targets[] = {"#I-0", "#I-0 .settings-title", "#S-0", "#C-1", "#I-1 .settings-title",
                             "#S-2", "#I-3", "#C-3", "#S-4"};
    int count = 0;
    for (const char* target : targets) {
        mProbe.click(target);
        mProbe.waitForNavigations(++count);
    }
    // A real tap in the middle of an item, and one on a category heading, which is no item.
    mProbe.tap("#I-2");
    mProbe.waitForNavigations(++count);
    mProbe.click(".settings-category");
    mProbe.idle(300);
    PageProbeRun run = mProbe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded),
                ElementsAre("I-0", "I-0", "I-0", "I-1", "I-1", "I-2", "I-3", "I-3", "I-4", "I-2"))
        << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(SettingsScreenEngineTest, HostUpdatesCheckboxesAndSummaries) {
    auto screen = writer(addScreenSettings);
    mProbe.load(screen->writeSettingsScreen());
    auto src = [](int index) { return "document.getElementById('C-" + std::to_string(index) + "').getAttribute('src')"; };
    int initial = mProbe.eval(src(1) + " + ' ' + " + src(3));
    int changed = mProbe.eval("changeCheckbox(1, false); changeCheckbox(3, true); " + src(1) + " + ' ' + " + src(3));
    int summary = mProbe.eval("changeSummary(2, '09:15'); document.getElementById('S-2').innerHTML");
    mProbe.idle(100);
    PageProbeRun run = mProbe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    const std::string base = mProbe.getBaseUrl();
    EXPECT_EQ(run.getValue(initial), base + "ic_checkbox_24_black.png " + base + "ic_checkbox_outline_24_black.png");
    EXPECT_EQ(run.getValue(changed), base + "ic_checkbox_outline_24_black.png " + base + "ic_checkbox_24_black.png");
    EXPECT_EQ(run.getValue(summary), "09:15");
    // Updates from the host report nothing back.
    EXPECT_THAT(run.getCodesOfPage(0), IsEmpty());
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(SettingsScreenEngineTest, EachTapInTheListSelectorGivesOneCodeAndMovesTheRadio) {
    auto screen = writer([](UserPreferenceSettings& settings) { addSizes(settings, u""); });
    int loaded = mProbe.load(screen->writeListSelector(setting(0)));
    const std::string radios = "Array.prototype.map.call(document.querySelectorAll('img'), "
                               "function (img) { return img.getAttribute('src').indexOf('_checked_') >= 0 ? 'x' : 'o'; }).join('')";
    int initial = mProbe.eval(radios);
    // A tap on an entry's name: the radio moves at once, the code follows once.
    mProbe.tap("#L-2 .settings-list-entry-name");
    int moved = mProbe.eval(radios);
    mProbe.waitForNavigations(1);
    mProbe.idle(400);
    // The entry itself, its radio picture, and a real tap on another entry.
    mProbe.click("#L-0");
    mProbe.waitForNavigations(2);
    mProbe.click("#R-1");
    mProbe.waitForNavigations(3);
    mProbe.click("#L-2 .settings-list-entry-name");
    mProbe.waitForNavigations(4);
    mProbe.click(".settings-list-title");
    mProbe.idle(400);
    int last = mProbe.eval(radios);
    PageProbeRun run = mProbe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(initial), "oxo");
    EXPECT_EQ(run.getValue(moved), "oox");
    EXPECT_EQ(run.getValue(last), "oox");
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("L-2", "L-0", "L-1", "L-2")) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(SettingsScreenEngineTest, HostileInterfaceTextsStayTextAndRunNoScript) {
    const String title = u"<img src=x onerror=\"window.pwned='title';location='pwned'\">";
    const String category = u"<script>window.pwned='category'</script>";
    const String summary = u"</div></div><div class=\"settings-item\" id=\"I-9\">fake</div>";
    const String time = u"<svg onload=\"window.pwned='time'\"></svg>";
    const String entry = u"\"><img src=y onerror=\"window.pwned='entry'\">";
    auto screen = writer([&](UserPreferenceSettings& settings) {
        auto box = addSetting(settings, UserPreferenceSettingType::CHECKBOX, category, title);
        box->setSummary(summary);
        box->setValue(u"false");
        addSetting(settings, UserPreferenceSettingType::TIME, u"", u"Time")->setValue(time);
        auto list = addSetting(settings, UserPreferenceSettingType::LIST, u"", entry);
        list->setEntries(StringList{entry, u"Plain"});
        list->setValues(StringList{u"a", u"b"});
        list->setValue(u"a");
    });
    int screenPage = mProbe.load(screen->writeSettingsScreen());
    mProbe.idle(200);
    int shown = mProbe.eval("document.querySelector('.settings-category').textContent + '|' + "
                            "document.querySelector('#I-0 .settings-title').textContent + '|' + "
                            "document.getElementById('S-1').textContent");
    int items = mProbe.eval("document.querySelectorAll('div.settings-item').length + ' ' + "
                            "document.querySelectorAll('svg, body script').length");
    mProbe.click("#S-0");
    mProbe.waitForNavigations(1);
    int selectorPage = mProbe.load(screen->writeListSelector(setting(2)));
    mProbe.idle(200);
    int entryShown = mProbe.eval("document.querySelector('#L-0 .settings-list-entry-name').textContent + '|' + "
                                 "document.querySelectorAll('img').length");
    mProbe.click("#L-0");
    mProbe.waitForNavigations(1);
    mProbe.idle(300);
    int pwned = mProbe.eval("typeof window.pwned");
    PageProbeRun run = mProbe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(pwned), "undefined");
    EXPECT_EQ(run.getValue(shown), category.toUtf8() + "|" + title.toUtf8() + "|" + time.toUtf8());
    EXPECT_EQ(run.getValue(items), "3 1");
    EXPECT_EQ(run.getValue(entryShown), entry.toUtf8() + "|2");
    EXPECT_THAT(run.getCodesOfPage(screenPage), ElementsAre("I-0")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(selectorPage), ElementsAre("L-0")) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

} // namespace
} // namespace common::testing
