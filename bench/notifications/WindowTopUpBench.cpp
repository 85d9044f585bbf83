// One top-up of both notification windows (the verse of the day and the daily reminder, 14 days
// each) from empty lists, as a reset asks for it: the schedule stored once at the end of the turn
// and both list files written; beside the floor of writing the same 28 requests' store once.
#include "ApplicationCommon/BundleInfo.h"
#include "Notifications/NotificationManager.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/FakeLocalNotifications.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "platform/ui/ScheduledNotifications.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;

/// A permission centre that answers at once, so the run times the manager and not a thread.
class ImmediateCentre : public platform::NotificationCenterDelegate {
public:
    void getNotificationSettings(SettingsCompletion completion) override {
        completion(platform::NotificationAuthorizationStatus::Authorized);
    }
    void requestAuthorization(unsigned, AuthorizationCompletion completion) override { completion(true); }
};

struct Wiring {
    Wiring() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-window-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        context->configSetFeature_feature_value(u"daily-reminder", u"true");
        context->configSetFeature_feature_value(u"verse-of-the-day", u"true");
        app::BundleInfo::setValues({{u"CFBundleDisplayName", platform::Value(common::String(u"Lamp"))}});
        scheduled = std::make_unique<platform::ScheduledNotifications>(shown, folder / "pending.data", 60min);
        auto& manager = app::NotificationManager::sharedInstance();
        manager.setScheduler(scheduled.get());
        manager.setSystemNotificationCenter(&centre);
        manager.setListFolder(folder);
    }
    ~Wiring() {
        auto& manager = app::NotificationManager::sharedInstance();
        manager.setScheduler(nullptr);
        manager.setSystemNotificationCenter(nullptr);
        manager.setListFolder(std::nullopt);
        app::Vedodurod::setSharedInstance(nullptr);
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
        std::filesystem::remove_all(folder);
    }
    void settle() { queue.runPending(); }

    std::filesystem::path folder;
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    ImmediateCentre centre;
    platform::FakeLocalNotifications shown;
    std::unique_ptr<platform::ScheduledNotifications> scheduled;
};

void TopUpBothWindows(benchmark::State& state) {
    Wiring wiring;
    std::size_t scheduled = 0;
    for (auto _ : state) {
        app::NotificationManager::sharedInstance().resetUserNotificationLists(false);
        wiring.settle();
        scheduled = wiring.scheduled->pending().size();
    }
    // The sample publication has no verse of the day for most dates: the reminders are the 14.
    state.counters["scheduled"] = static_cast<double>(scheduled);
}
BENCHMARK(TopUpBothWindows)->Unit(benchmark::kMillisecond);

void StoreWrittenOnceFloor(benchmark::State& state) {
    Wiring wiring;
    std::vector<platform::PendingNotification> requests;
    for (int i = 0; i < 28; ++i)
        requests.push_back({{common::String(u"Lamp DAILY 6 ") + common::String::number(i), u"daily", u"Daily Reminder",
                             u"Time to read or listen to God's Word"},
                            platform::Date(std::chrono::seconds(1'750'000'000 + i * 86'400))});
    for (auto _ : state) {
        const std::string text = platform::ScheduledNotifications::encode(requests);
        std::ofstream(wiring.folder / "floor.data", std::ios::binary) << text;
    }
}
BENCHMARK(StoreWrittenOnceFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
