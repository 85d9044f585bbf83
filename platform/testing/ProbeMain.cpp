// kav_page_probe: loads pages in a real WebKit view and reports what they do, as JSON lines.
// A test tool for the page writers' scripts; see ProbeOptions::usage.

#include "platform/testing/GLibMessageWatch.h"
#include "platform/testing/ProbeRunner.h"
#include "platform/testing/ProbeStep.h"

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    platform::testing::ProbeOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "kav_page_probe: %s\n%s", error.c_str(), platform::testing::ProbeOptions::usage());
        return 1;
    }
    // Without a GPU (a virtual X server), GL makes GTK slow or noisy; the caller may override.
    g_setenv("GDK_DEBUG", "gl-disable", FALSE);
    // No accessibility bus runs in a test session.
    g_setenv("GTK_A11Y", "none", FALSE);
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    // A message of GLib or GTK that tells of a caller's fault fails the run.
    platform::testsupport::GLibMessageWatch::install();
    if (!gtk_init_check()) {
        std::fprintf(stderr, "kav_page_probe: no display (run it under xvfb-run -a)\n");
        return 2;
    }
    platform::testing::ProbeRunner runner(options);
    const int status = runner.run();
    const auto faults = platform::testsupport::GLibMessageWatch::take();
    for (const std::string& fault : faults) std::fprintf(stderr, "kav_page_probe: a caller's fault: %s\n", fault.c_str());
    return faults.empty() || status != 0 ? status : 3;
}
