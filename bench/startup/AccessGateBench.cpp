// The start-up access gate of a publication that asks readers to register, beside its peer in
// the same run: the gate's answer for a registered reader and for a reader inside the skip
// days ("after-days", the one path that reads a date) beside the same reads done directly (three
// user-default reads, the date read and the calendar-day count from the skip's moment). The gate makes no remote call
// and presents nothing in either state: the benchmark stops with an error if it does.
#include "startup/StartupViewController.h"

#include "common/access/Security.h"
#include "common/access/SecurityMode.h"
#include "common/settings/CommonPrefs.h"
#include "common/users/UserDate.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

struct Gate {
    explicit Gate(bool registered) {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        security.setMode(common::SecurityMode::REGISTER);
        security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_ACTION, u"after-days");
        defaults.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(u"2026-03-02"));
        const common::Date skipped = *common::UserDate::parse(u"2026-03-02 18:00:00");
        defaults.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_TIME,
                     platform::Value(static_cast<std::int64_t>(skipped.time_since_epoch().count())));
        if (registered) defaults.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(u"uid-7"));
        app::StartupViewController::Hooks hooks;
        hooks.security = [this] { return &security; };
        hooks.makeRegistrationScreen = [this]() -> std::shared_ptr<platform::Screen> {
            ++formsMade;
            return nullptr;
        };
        hooks.wallClock = [] { return *common::UserDate::parse(u"2026-03-03 09:00:00"); };
        screen = std::make_shared<app::StartupViewController>(std::move(hooks));
    }
    ~Gate() {
        screen.reset();
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }

    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    common::Security security;
    int formsMade = 0;
    std::shared_ptr<app::StartupViewController> screen;
};

void runGate(benchmark::State& state, bool registered) {
    Gate gate(registered);
    int letIn = 0;
    for (auto _ : state) {
        gate.screen->checkIfAllowedToUseApp([&](bool allowed) { letIn += allowed; });
    }
    if (gate.formsMade != 0 || letIn != static_cast<int>(state.iterations())) state.SkipWithError("the gate did not let in");
}

void BM_GateRegistered(benchmark::State& state) { runGate(state, true); }
void BM_GateWithinSkipDays(benchmark::State& state) { runGate(state, false); }

// The peer: what the gate must read, read directly.
void BM_DirectReadsWithinSkipDays(benchmark::State& state) {
    Gate gate(false);
    const common::Date now = *common::UserDate::parse(u"2026-03-03 09:00:00");
    for (auto _ : state) {
        auto id = gate.defaults.get(common::CommonPrefs::PREF_REGISTERED_USER_ID);
        auto day = gate.defaults.get(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE);
        auto moment = gate.defaults.get(common::CommonPrefs::PREF_REGISTRATION_SKIP_TIME);
        common::UserDate dates;
        auto start = dates.parseDateTime(*day->text() + u" 00:00:00");
        const common::Date skipped{std::chrono::milliseconds{*moment->integer()}};
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(dates.calendarDaysSince(skipped, now) >= 3);
    }
}

BENCHMARK(BM_GateRegistered);
BENCHMARK(BM_GateWithinSkipDays);
BENCHMARK(BM_DirectReadsWithinSkipDays);

}  // namespace

BENCHMARK_MAIN();
