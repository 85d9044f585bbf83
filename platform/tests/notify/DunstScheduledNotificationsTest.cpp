// The scheduling centre through the desktop's own notification service: dunst, started by the
// test under its session bus and display (skips without them or without dunst). A request
// shows at its time, the schedule holds across a restart of the centre and one missed within
// the grace window shows then; activating a shown notification reaches the app with its
// identifier and category; a body's markup characters arrive escaped. What dunst received is
// read back with `dunstctl`.
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/ChildProcess.h"
#include "platform/ui/GLibLocalNotifications.h"
#include "platform/ui/ScheduledNotifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;

const Date kDunstEpoch{std::chrono::milliseconds(1'750'000'000'000)};

std::string runTool(const std::string& command) {
    gchar* out = nullptr;
    g_spawn_command_line_sync(command.c_str(), &out, nullptr, nullptr, nullptr);
    std::string text = out ? out : "";
    g_free(out);
    return text;
}

/// Iterates the main context (D-Bus traffic) until the condition holds, at most 10 s.
bool pumpUntil(const std::function<bool()>& done) {
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

bool serviceOwned() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GVariant* answer = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "NameHasOwner",
                                                   g_variant_new("(s)", "org.freedesktop.Notifications"),
                                                   G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (answer) {
        g_variant_get(answer, "(b)", &owned);
        g_variant_unref(answer);
    }
    g_object_unref(bus);
    return owned;
}

int displayed() { return std::atoi(runTool("dunstctl count displayed").c_str()); }

class Taps : public LocalNotificationsDelegate {
public:
    unsigned willPresent(const LocalNotification&) override { return PresentBanner | PresentList; }
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override {
        taps.push_back(response.category.toUtf8() + "/" + response.identifier.toUtf8());
        completion();
    }
    std::vector<std::string> taps;
};

TEST(DunstScheduledNotificationsTest, RequestsReachTheDesktopOnTimeAndAcrossARestart) {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS") || !g_getenv("DISPLAY")) GTEST_SKIP() << "needs a session bus and a display";
    gchar* dunst = g_find_program_in_path("dunst");
    if (!dunst) GTEST_SKIP() << "dunst is not installed";
    g_free(dunst);
    if (serviceOwned()) GTEST_SKIP() << "another notification service runs on this bus";
    std::string pattern = (std::filesystem::temp_directory_path() / "kav-dunst-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    // Nothing times out by itself: the test closes them when it reads the history. Bodies are
    // read as markup, as many desktops do: a verse's "<" and "&" must arrive escaped.
    std::ofstream(folder / "dunstrc") << "[global]\n    markup = full\n";
    testsupport::ChildProcess server;
    ASSERT_TRUE(server.start({{"dunst", "-config", (folder / "dunstrc").string()}, {}, (folder / "dunst.log").string()}));
    ASSERT_TRUE(pumpUntil(serviceOwned)) << "dunst did not take the notification service's name";

    ManualMainQueue queue;
    setMainQueue(&queue);
    std::chrono::milliseconds offset{0};
    auto clock = [&] { return kDunstEpoch + queue.now() + offset; };
    {
        GLibLocalNotifications desktop("org.kav.ScheduledNotificationsTest");
        ASSERT_TRUE(desktop.available());
        Taps taps;
        desktop.setDelegate(&taps);
        {
            ScheduledNotifications scheduled(desktop, folder / "pending.data", 60min, clock);
            scheduled.start();
            scheduled.add({{u"vod-6-16", u"vod", u"Verse of the day", u"Jesus wept. <i>John</i> 11:35 & more"}, kDunstEpoch + 5min});
            scheduled.add({{u"daily-6-16", u"daily", u"Daily Reminder", u"Time to read"}, kDunstEpoch + 120min});
            queue.advance(4min);
            EXPECT_EQ(displayed(), 0) << "nothing before its time (nothing was sent)";
            queue.advance(1min);
            ASSERT_TRUE(pumpUntil([] { return displayed() == 1; }));
        }
        // The app was closed for two and a half hours: the reminder is 35 minutes late.
        offset = 150min;
        ScheduledNotifications restarted(desktop, folder / "pending.data", 60min, clock);
        restarted.start();
        ASSERT_TRUE(pumpUntil([] { return displayed() == 2; }));
        EXPECT_TRUE(restarted.pending().empty());
        // The default action of the first one shown reaches the app with its identity.
        runTool("dunstctl action 0");
        ASSERT_TRUE(pumpUntil([&] { return !taps.taps.empty(); })) << "no activation arrived";
        EXPECT_TRUE(taps.taps[0] == "daily/daily-6-16" || taps.taps[0] == "vod/vod-6-16") << taps.taps[0];
    }
    runTool("dunstctl close-all");
    const std::string history = runTool("dunstctl history");
    EXPECT_NE(history.find("Jesus wept. &lt;i&gt;John&lt;/i&gt; 11:35 &amp; more"), std::string::npos) << history;
    EXPECT_NE(history.find("\"Verse of the day\""), std::string::npos) << history;
    setMainQueue(nullptr);
    server.stop(2000ms);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
