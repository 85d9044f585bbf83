#include "platform/ui/WidgetReport.h"

namespace platform {

namespace {

WidgetReport::Reporter* gReporter = nullptr;

}  // namespace

void WidgetReport::watch(void* root, std::string event, Describe describe, Options options) {
    if (!gReporter || !root) return;
    gReporter->watch(root, std::move(event), std::move(describe), options);
}

void WidgetReport::tell(std::string event, Fields fields) {
    if (gReporter) gReporter->tell(std::move(event), std::move(fields));
}

void WidgetReport::laidOut(void* root, std::string event, const Describe& describe) {
    if (gReporter && root && describe) gReporter->laidOut(root, std::move(event), describe);
}

void WidgetReport::install(Reporter* reporter) {
    gReporter = reporter;
}

bool WidgetReport::installed() {
    return gReporter != nullptr;
}

}  // namespace platform
