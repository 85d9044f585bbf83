// The reading app's program: everything it starts lives in the app library.

#include "startup/ProcessEntry.h"

#ifdef KAV_STATUS_REPORTS
#include "platform/testing/WidgetPlaceReporter.h"
#include "platform/ui/StatusReport.h"
#endif

#include <chrono>
#include <string>
#include <vector>

#ifdef KAV_STATUS_REPORTS
namespace {

/// A build with tests lets the window tests drive the program: asked through KAV_STATUS_FD, it
/// writes status lines there (the screens' named widgets measured by the reporter).
void installWindowTestHooks() {
    if (!platform::StatusReport::enableFromEnvironment()) return;
    platform::testsupport::WidgetPlaceReporter::installInProcess();
}

}  // namespace
#endif

int main(int argc, char** argv) {
    const auto entered = std::chrono::steady_clock::now();
#ifdef KAV_STATUS_REPORTS
    installWindowTestHooks();
#endif
    return app::ProcessEntry::run(std::vector<std::string>(argv, argv + argc), entered, KAV_IS_TEST_BUILD);
}
