#pragma once

#include "common/text/String.h"

#include <functional>
#include <string>
#include <string_view>

namespace common {

enum class LogLevel { Debug, Info, Warning, Error };

/// The log of the libraries and the app. Every line starts with the class and function
/// that wrote it ("Class::function: message"). Secrets never go into a log line.
class Log {
public:
    using Sink = std::function<void(LogLevel level, const std::string& line)>;

    static void write(LogLevel level, std::string_view where, std::string_view message);
    static void write(LogLevel level, std::string_view where, const String& message);

    /// Replaces the sink (standard error by default); an empty sink restores the default.
    static void setSink(Sink sink);
    /// Lines below this level are dropped (Info by default).
    static void setLevel(LogLevel level);

    /// "Class::function" from a compiler's pretty function name.
    static std::string where(std::string_view prettyFunction);
};

} // namespace common

#define KAV_LOG(level, message) ::common::Log::write(level, ::common::Log::where(__PRETTY_FUNCTION__), message)
#define KAV_LOG_DEBUG(message) KAV_LOG(::common::LogLevel::Debug, message)
#define KAV_LOG_INFO(message) KAV_LOG(::common::LogLevel::Info, message)
#define KAV_LOG_WARNING(message) KAV_LOG(::common::LogLevel::Warning, message)
#define KAV_LOG_ERROR(message) KAV_LOG(::common::LogLevel::Error, message)
