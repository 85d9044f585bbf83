/*
 * Checks which page loads the publication chooser lets through, when a link starts a download
 * instead, and what is left of one publication when the next takes its place. The link tests ask
 * the screen model for a decision and count download attempts through its network hook. The reset
 * tests plant files, settings and reminders in a temporary home, run the reset and look at what
 * remains. Several objects involved are shared by the whole process, such as the container flag,
 * the chat histories and the contents model, so tests put them in a known state first or tidy them
 * afterwards.
 */
#include "startup/AppSelectViewController.h"
#include "container/ContainerAppSupport.h"
#include "container/PublicationReset.h"
#include "container/PublicationSwitch.h"
#include "ApplicationCommon/SupportFolders.h"
#include "assistant/AIManager.h"
#include "context/Constants.h"
#include "contents/Contents.h"

#include "ZipBuilder.h"
#include "../support/TempDataHome.h"

#include "common/json/JsonParser.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/FakeLocalNotifications.h"
#include "platform/ui/ScheduledNotifications.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using app::AppSelectViewController;
using Decision = AppSelectViewController::PolicyDecision;
using Type = AppSelectViewController::NavigationType;

namespace {

/// The screen model with hooks that record download attempts instead of downloading: an
/// offline network makes every attempt show the connect-error alert, which counts it.
class AppSelectDecisionTest : public ::testing::Test {
protected:
    // Runs after all members are set up, which make needs: it reads home.path and hands defaults
    // to the model.
    AppSelectDecisionTest() { screen = make(false); }

    std::unique_ptr<AppSelectViewController> make(bool allowPlainHttp) {
        AppSelectViewController::Hooks hooks;
        // Answering false ends the attempt at the network question. The count is right as long as
        // one attempt asks this once; a second question in the same attempt would make it 2.
        hooks.isConnectedToNetwork = [this] {
            ++downloadAttempts;
            return false;
        };
        AppSelectViewController::Options options;
        options.appAssetsFolder = home.path / "AppAssets";
        options.allowPlainHttp = allowPlainHttp;
        return std::make_unique<AppSelectViewController>(options, hooks, defaults);
    }

    TempDataHome home;
    platform::MemoryUserDefaults defaults;
    // Declared after home and defaults, so it is destroyed before them.
    std::unique_ptr<AppSelectViewController> screen;
    int downloadAttempts = 0;
};

// Decision and download are separate results. An archive link is cancelled as a page and fetched
// instead, while a refused link is cancelled with no attempt at all. An "asset" address counts as
// an archive without the ".zip" ending.
TEST_F(AppSelectDecisionTest, ActivatedLinks) {
    struct Case {
        const char* url;
        Decision decision;
        bool downloads;
    };
    const Case cases[] = {
        {"https://example.org/pubs/bible.zip", Decision::Cancel, true},
        {"https://example.org/pubs/page.html", Decision::Allow, false},
        {"https://example.org/pubs/BIBLE.ZIP", Decision::Allow, false},      // case-sensitive ending
        {"https://example.org/pubs/bible.zip?v=2", Decision::Allow, false},  // the whole text must end so
        {"https://example.org/pubs/bible.zip#top", Decision::Allow, false},
        {"asset://example.org/pubs/bible", Decision::Cancel, true},
        {"mailto:someone@example.org", Decision::Cancel, false},
        {"tel:+100", Decision::Cancel, false},
        {"javascript:alert(1)", Decision::Cancel, false},
        {"HTTPS://example.org/page", Decision::Cancel, false},  // scheme compared as written
        {"http://example.org/page", Decision::Cancel, false},   // plain http pages are refused
        {"http://example.org/a.zip", Decision::Cancel, true},   // ...and its archive download fails later
        {"not a url", Decision::Cancel, false},
        {"", Decision::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The same screen serves all cases, so the count starts again for each.
        downloadAttempts = 0;
        EXPECT_EQ(screen->decidePolicy(Type::LinkActivated, common::String::fromUtf8(c.url)), c.decision);
        EXPECT_EQ(downloadAttempts, c.downloads ? 1 : 0);
    }
    // The option opens plain http for pages: the same address was cancelled by the default screen.
    auto permissive = make(true);
    EXPECT_EQ(permissive->decidePolicy(Type::LinkActivated, u"http://example.org/page"), Decision::Allow);
}

// Gives the address to download from, or nothing when the link is no archive. For "asset" the
// scheme is replaced by "https" and the host and path stay; an https address that ends in ".zip"
// comes back unchanged.
TEST_F(AppSelectDecisionTest, ArchiveAddresses) {
    EXPECT_EQ(AppSelectViewController::archiveAddress(u"asset://host.example/path/pub"),
              std::optional<common::String>(u"https://host.example/path/pub"));
    EXPECT_EQ(AppSelectViewController::archiveAddress(u"https://h/p.zip"), std::optional<common::String>(u"https://h/p.zip"));
    EXPECT_EQ(AppSelectViewController::archiveAddress(u"https://h/p.ZIP"), std::nullopt);
    EXPECT_EQ(AppSelectViewController::archiveAddress(u"ftp://h/p.zip"), std::nullopt);
    EXPECT_TRUE(AppSelectViewController::isURLLink(u"http://h"));
    // A blank inside the scheme, or no scheme at all as in the next line, makes the text no link.
    EXPECT_FALSE(AppSelectViewController::isURLLink(u"https ://h"));
    EXPECT_FALSE(AppSelectViewController::isURLLink(u"://h"));
}

TEST_F(AppSelectDecisionTest, OtherNavigations) {
    // Script-driven and first loads arrive as "other": allowed until the list page has loaded.
    EXPECT_EQ(screen->decidePolicy(Type::Other, u"https://example.org/list"), Decision::Allow);
    // This is the turning point: the same kind of navigation that was allowed a line earlier is
    // refused from now on. Going back and reloading stay allowed.
    screen->pageLoadFinished();
    EXPECT_EQ(screen->decidePolicy(Type::Other, u"https://evil.example/"), Decision::Cancel);
    EXPECT_EQ(screen->decidePolicy(Type::FormSubmitted, u"https://example.org/f"), Decision::Cancel);
    EXPECT_EQ(screen->decidePolicy(Type::FormResubmitted, u"https://example.org/f"), Decision::Cancel);
    EXPECT_EQ(screen->decidePolicy(Type::BackForward, u"https://example.org/list"), Decision::Allow);
    EXPECT_EQ(screen->decidePolicy(Type::Reload, u"https://example.org/list"), Decision::Allow);
    EXPECT_FALSE(screen->allowsNewWindow());
    EXPECT_EQ(downloadAttempts, 0);
}

// Same rules as above, but reached through the web view's own callbacks. In each request the first
// flag is false for a subframe, and the second is true when the reader tapped.
TEST_F(AppSelectDecisionTest, DecidesTheNavigationsOfAnAttachedWebView) {
    platform::FakeWebView view;
    screen->attachWebView(view);
    using platform::NavigationDecision;
    // The first load of the list page arrives without a gesture.
    EXPECT_EQ(view.navigate({u"https://example.org/list", true, false}), NavigationDecision::Allow);
    // The view reports the finished load to the model, which then stops accepting loads without a
    // tap.
    view.finishLoad();
    // Afterwards only the reader's taps navigate; script-driven loads and subframes are refused.
    EXPECT_EQ(view.navigate({u"https://example.org/more", true, true}), NavigationDecision::Allow);
    EXPECT_EQ(view.navigate({u"https://tracker.example/", true, false}), NavigationDecision::Cancel);
    // Refused although the reader tapped, because it is not the main frame.
    EXPECT_EQ(view.navigate({u"https://example.org/frame", false, true}), NavigationDecision::Cancel);
    EXPECT_EQ(view.navigate({u"https://example.org/pub.zip", true, true}), NavigationDecision::Cancel);
    // Counts over all the navigations above: only the tapped archive may start a download.
    EXPECT_EQ(downloadAttempts, 1);
}

// The first report opens the popup and marks the download as running; later reports only pass
// their value on. The first value must reach the hook too, so both 0.25 and 0.5 are expected.
TEST_F(AppSelectDecisionTest, ProgressShowsThePopupOnce) {
    int popups = 0;
    std::vector<double> values;
    AppSelectViewController::Hooks hooks;
    hooks.displayInProgressPopup = [&] { ++popups; };
    hooks.updateProgress = [&](double value) { values.push_back(value); };
    AppSelectViewController::Options options;
    options.appAssetsFolder = home.path / "AppAssets";
    // A model of its own, since the fixture's screen has no hooks for the popup and the progress.
    AppSelectViewController model(options, hooks, defaults);
    model.updateProgressPopover(0.25);
    model.updateProgressPopover(0.5);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(model.isDownloadInProgress());
    EXPECT_EQ(values, (std::vector<double>{0.25, 0.5}));
}

// What the reader typed to the previous publication's assistant goes with that publication: the
// reset before the next one is put in place starts the conversation anew, so that the next
// publication's assistant (another service, another role) is never sent the earlier questions.
TEST_F(AppSelectDecisionTest, TheResetStartsTheAssistantsConversationAnew) {
    // A reference to the shared histories, so the check after the reset sees the same object that
    // was filled here.
    common::ChatHistories& histories = app::AIManager::shared().histories();
    histories.addUserMessageToHistory(app::Constants::CHAT_CONVERSATION_ID, u"A question about the first publication",
                                      u"The first publication's role");
    histories.addAssistantMessageToHistory(app::Constants::CHAT_CONVERSATION_ID, u"Its answer", 20);
    app::ContainerAppSupport::sharedInstance().setNeedReset(true);
    screen->resetApp();
    EXPECT_EQ(histories.getChatHistory(app::Constants::CHAT_CONVERSATION_ID).size(), 0);
    // An EXPECT that fails does not end the test, so this keeps the conversation from reaching
    // later tests in the same process.
    histories.clearChatHistory(app::Constants::CHAT_CONVERSATION_ID);
}

// Only a text that is not empty makes the app a container; a missing value or one of another kind
// switches the flag off again.
TEST(ContainerAppSupportTest, ContainerFlagFromTheInformationFile) {
    auto& support = app::ContainerAppSupport::sharedInstance();
    struct Case {
        const char* label;
        std::optional<platform::Value> value;
        bool container;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty text", platform::Value(u""), false},
        {"a number", platform::Value(5), false},
        {"an address", platform::Value(u"https://example.org/list.html"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        support.checkForContainerApp(c.value);
        EXPECT_EQ(support.isContainerApp(), c.container);
        // The list page follows a looser rule than the flag: an empty text still yields an
        // address, though the line above expects no container for it. A number or a missing value
        // yields none.
        EXPECT_EQ(AppSelectViewController::listPageUrl(c.value).has_value(), c.value && c.value->text().has_value());
    }
    // The object is shared by the process, so the flag is lowered for whatever runs next.
    support.setContainerApp(false);
    EXPECT_EQ(&support, &app::ContainerAppSupport::sharedInstance());
}

TEST(PublicationResetTest, KeepsOnlyANonEmptyRegisteredId) {
    struct Case {
        const char* label;
        std::optional<platform::Value> id;
        std::optional<common::String> kept;
    };
    const Case cases[] = {
        {"registered", platform::Value(u"reader-9"), common::String(u"reader-9")},
        {"empty id", platform::Value(u""), std::nullopt},
        {"not registered", std::nullopt, std::nullopt},
        {"id of another kind", platform::Value(12), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new home for each case, so files left by one case can't affect the next.
        TempDataHome home;
        const auto support = *app::getSupportSubdirectoryUrl(u"");
        // Only some of the reader folders exist: the missing ones are skipped, the rest go.
        writeFile(support / "Audio" / "a.mp3", "a");
        writeFile(support / "History" / "h.json", "h");
        writeFile(support / "Images" / "keep.png", "i");
        platform::MemoryUserDefaults defaults;
        if (c.id) defaults.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, *c.id);
        // Any other setting must go, whatever happens to the id.
        defaults.set(u"lastLayout", platform::Value(u"two"));
        app::ContainerAppSupport::sharedInstance().setNeedReset(true);
        int resets = 0;
        // The callback is counted because the reset must call it exactly once.
        app::PublicationReset::run(defaults, [&] { ++resets; });

        EXPECT_FALSE(std::filesystem::exists(support / "Audio"));
        EXPECT_FALSE(std::filesystem::exists(support / "History"));
        EXPECT_TRUE(std::filesystem::exists(support / "Images" / "keep.png"));
        EXPECT_FALSE(defaults.get(u"lastLayout"));
        const auto id = defaults.get(common::CommonPrefs::PREF_REGISTERED_USER_ID);
        EXPECT_EQ(id ? id->text() : std::nullopt, c.kept);
        // Needed beside the check above: had the number 12 been kept, its text would be missing as
        // well and that check would pass. The count of keys shows that it is really gone.
        EXPECT_EQ(defaults.keys().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(resets, 1);
        // The reset lowers the flag that was raised before it ran.
        EXPECT_FALSE(app::ContainerAppSupport::sharedInstance().getNeedReset());
    }
}

/// A reminder of the old publication's plan, due tomorrow, must not fire after the switch and
/// open the next publication; nor may its verse list, verse picture, served pages' log or the
/// Bibles its reader added (which the next start would load as its own) stay for the next one. The process's scheduler may be running or not yet installed.
TEST(PublicationResetTest, DropsWhatTheOldPublicationScheduledAndCached) {
    using namespace std::chrono_literals;
    // A day ahead, so the reminder is not due while the test runs and can only vanish through the
    // reset.
    const platform::Date tomorrow =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()) + 24h;
    const platform::PendingNotification planReminder{
        {u"plan-7 PLAN 1 4", app::Constants::PLAN_REMINDER_CATEGORY, u"Old plan", u"Genesis 1"}, tomorrow};
    // Remembered so that the process gets its own scheduler back after each round.
    platform::ScheduledNotifications* const installed = platform::ScheduledNotifications::current();
    // With a scheduler the reminder must leave both its memory and its file; without one the file
    // has to be dealt with directly.
    for (const bool schedulerRunning : {true, false}) {
        SCOPED_TRACE(schedulerRunning ? "scheduler running" : "no scheduler");
        TempDataHome home;
        const auto support = *app::getSupportSubdirectoryUrl(u"");
        const auto notifications = support / "Notifications";
        const auto store = notifications / "PendingNotifications.data";
        // Written in both rounds, so the reminder is on disk even when no scheduler is there to
        // save it.
        writeFile(store, platform::ScheduledNotifications::encode({planReminder}));
        const std::filesystem::path leftBehind[] = {notifications / "VODNotifications.plist",
                                                    notifications / "DailyReminderNotifications.plist",
                                                    support / "vod" / "verseOfDayImage.jpg",
                                                    support / "SimpleLocalWebServer" / "log.txt",
                                                    support / "YouVersion" / "bible-206" / "book-collection.xml",
                                                    support / "YouVersion" / "bible-206" / "GEN-1.yvr"};
        for (const auto& file : leftBehind) writeFile(file, "old publication");
        platform::FakeLocalNotifications centre;
        // Empty in the round without a scheduler. It lives for one round only, so the process must
        // not keep a pointer to it afterwards.
        std::optional<platform::ScheduledNotifications> scheduler;
        if (schedulerRunning) {
            scheduler.emplace(centre, store, 12h);
            scheduler->add(planReminder);
        }
        platform::ScheduledNotifications::setCurrent(scheduler ? &*scheduler : nullptr);
        platform::MemoryUserDefaults defaults;
        app::PublicationReset::run(defaults, [] {});
        // Put back before the checks, because the ASSERT below may leave the test early and the
        // pointer would then outlive the scheduler.
        platform::ScheduledNotifications::setCurrent(installed);

        if (scheduler) {
            EXPECT_TRUE(scheduler->pending().empty());
        }
        // A store that is gone is as good as an empty one, so std::in_place makes an optional that
        // holds an empty list. An optional without a value means the file was there but could not
        // be decoded.
        const auto stored = std::filesystem::exists(store)
                                ? platform::ScheduledNotifications::decode(readFile(store))
                                : std::optional<std::vector<platform::PendingNotification>>(std::in_place);
        // Stops here if decoding failed, as the next line reads through the optional.
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->empty());
        for (const auto& file : leftBehind) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
}

/// The contents model of the old publication (its context, its screens, its verse of the day)
/// is not what the next publication's start finds: that start makes one for its own context.
TEST(PublicationResetTest, TheOldContentsModelIsNotKeptForTheNextPublication) {
    TempDataHome home;
    // Drops any model left by an earlier test, so the old one is made here.
    app::Contents::resetSharedInstance();
    // Holding this pointer keeps the old model alive. Its address can't be used again for the new
    // one, which makes the comparison below meaningful.
    const std::shared_ptr<app::Contents> old = app::Contents::sharedInstance();
    old->setVerseOfDayResult(true, u"Psalm 23:1");

    AppSelectViewController::resetSharedObjects();

    const std::shared_ptr<app::Contents> next = app::Contents::sharedInstance();
    EXPECT_NE(next.get(), old.get());
    // The verse set on the old model must not show up in the new one.
    EXPECT_EQ(next->getVodReferenceText(), common::String(u""));
    app::Contents::resetSharedInstance();
}

TEST(PublicationRecordTest, IsCompactJsonWithEscapedTexts) {
    // The missing last argument becomes an empty text; its key stays in the record. Quotes and
    // backslashes get a backslash in front, while slashes stay as they are.
    const std::string json = app::PublicationSwitch::recordJson(u"https://h/a \"b\".zip", u"W/\"x\\y\"", nullptr);
    EXPECT_EQ(json, R"({"url":"https://h/a \"b\".zip","etag":"W/\"x\\y\"","last-modified":""})");
}

TEST(PublicationDefinitionTest, RecognisesTheDefinitionFileNames) {
    TempDataHome home;
    struct Case {
        const char* file;
        bool definition;
    };
    const Case cases[] = {{"Config.xml", true}, {"readme.txt", false}, {"OnboardingConfig.xml", false},
                          {"config.xml", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case has a folder of its own, so the "Config.xml" of the first can't be found by
        // the later ones. "OnboardingConfig.xml" shows that ending in the right name is not
        // enough.
        const auto folder = home.path / c.file;
        writeFile(folder / c.file, "x");
        EXPECT_EQ(app::PublicationSwitch::hasDefinitionFile(folder), c.definition);
    }
}

}  // namespace
