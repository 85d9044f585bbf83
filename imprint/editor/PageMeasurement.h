#pragma once

#include "common/text/String.h"

#include <chrono>

namespace platform {
class WebView;
}

namespace imprint {

/// A measurement taken from the editor page synchronously, as the fitting of the text needs:
/// the script is evaluated and the main loop run until it answers or the time is up (3 s). A
/// failed script, a timeout or an answer that is no finite number keeps the last good value,
/// and a measurement asked for while one waits (from a block that ran meanwhile) gets the last
/// good value at once instead of waiting inside the wait. Main thread only.
class PageMeasurement {
public:
    PageMeasurement(common::String script, double initial, std::chrono::milliseconds limit = std::chrono::seconds(3));

    /// The page's answer, or the last good value.
    double measure(platform::WebView& view);
    double lastGood() const { return mLastGood; }
    /// How the last measurement ended.
    enum class Outcome { answered, failed, timedOut, reentered };
    Outcome lastOutcome() const { return mOutcome; }

private:
    common::String mScript;
    double mLastGood;
    std::chrono::milliseconds mLimit;
    bool mWaiting = false;
    Outcome mOutcome = Outcome::answered;
};

}  // namespace imprint
