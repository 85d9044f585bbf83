/*
 * Drops messages below the minimum level, joins the rest into one line and passes it to the sink,
 * or to standard error when none is set. The sink and its mutex are function-local statics, made
 * on first use, so static objects of other files can log while they are being made. The level is
 * atomic and is read without the lock.
 */
#include "common/lang/Log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace common {

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

std::atomic<int>& minimumLevel() {
    static std::atomic<int> level{static_cast<int>(LogLevel::Info)};
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}

} // namespace

void Log::write(LogLevel level, std::string_view where, std::string_view message) {
    if (static_cast<int>(level) < minimumLevel().load()) return;
    std::string line;
    line.reserve(where.size() + message.size() + 2);
    line.append(where).append(": ").append(message);
    // Held while the sink runs, so lines from several threads do not mix. The mutex is not
    // recursive: a sink must neither log nor call setSink(), or it would block on itself.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        sink()(level, line);
    } else {
        std::cerr << levelName(level) << ' ' << line << '\n';
    }
}

void Log::write(LogLevel level, std::string_view where, const String& message) {
    // The temporary UTF-8 string lives until the end of this full expression, so the view stays
    // valid throughout the call.
    write(level, where, std::string_view(message.isNull() ? std::string("null") : message.toUtf8()));
}

void Log::setSink(Sink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
}

void Log::setLevel(LogLevel level) { minimumLevel().store(static_cast<int>(level)); }

std::string Log::where(std::string_view prettyFunction) {
    // "ret ns::Class::function(args) const" -> "Class::function". Clang names an anonymous
    // namespace "(anonymous namespace)", whose parenthesis is not the argument list's.
    std::string named(prettyFunction);
    constexpr std::string_view clangAnonymous = "(anonymous namespace)";
    // The replacement has no parenthesis and no space, so the cuts below pass over it.
    for (auto at = named.find(clangAnonymous); at != std::string::npos; at = named.find(clangAnonymous, at))
        named.replace(at, clangAnonymous.size(), "{anonymous}");
    std::string_view pretty = named;
    auto paren = pretty.find('(');
    std::string_view head = pretty.substr(0, paren);
    // Drops the return type: "void common::Log::setLevel(common::LogLevel)" is now
    // "common::Log::setLevel", and the cut at the second-last "::" leaves "Log::setLevel".
    auto space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    auto last = head.rfind("::");
    if (last == std::string_view::npos) return std::string(head);
    // With "::" at position 0, last - 1 would wrap round to the largest size, hence the separate
    // case.
    auto previous = head.rfind("::", last == 0 ? 0 : last - 1);
    if (previous != std::string_view::npos && previous < last) head = head.substr(previous + 2);
    return std::string(head);
}

} // namespace common
