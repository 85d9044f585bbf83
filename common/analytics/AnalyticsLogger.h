#pragma once

#include "common/text/String.h"

namespace common {

/// Receives the analytics digest's log lines, one at a time.
class AnalyticsLogger {
public:
    virtual ~AnalyticsLogger() = default;

    virtual void logAnalytics(const String& line) = 0;
};

} // namespace common
