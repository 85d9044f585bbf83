#pragma once

#include "platform/ui/WidgetReport.h"

namespace platform::testsupport {

/// The reporter of named widgets that the test build of the program installs
/// (WidgetReport::install) once the window tests have asked for status lines: on each frame of a
/// watched root it asks the screen what it shows, measures the named widgets and writes the line
/// once it has stood still (WidgetReport::Options); a screen told as it lays out is measured then
/// and written when its line changes.
class WidgetPlaceReporter : public WidgetReport::Reporter {
public:
    void watch(void* root, std::string event, WidgetReport::Describe describe, WidgetReport::Options options) override;
    void tell(std::string event, WidgetReport::Fields fields) override;
    void laidOut(void* root, std::string event, const WidgetReport::Describe& describe) override;

    /// The reporter of the process, installed: its status lines go where StatusReport writes.
    static void installInProcess();
};

}  // namespace platform::testsupport
