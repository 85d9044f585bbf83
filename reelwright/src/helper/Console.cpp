/*
 * Sends text to the two streams under a single mutex and flushes before letting go of it, so each
 * piece appears at once and whole. log builds its line before taking the lock.
 */
#include "reelwright/src/helper/Console.h"

#include <ctime>

namespace reelwright::helper {

void Console::line(const common::String& text) {
    std::lock_guard lock(mMutex);
    mOut << text.toUtf8() << '\n' << std::flush;
}

void Console::write(const common::String& text) {
    std::lock_guard lock(mMutex);
    mOut << text.toUtf8() << std::flush;
}

void Console::errorLine(const common::String& text) {
    std::lock_guard lock(mMutex);
    mErr << text.toUtf8() << '\n' << std::flush;
}

void Console::errorWrite(const common::String& text) {
    std::lock_guard lock(mMutex);
    mErr << text.toUtf8() << std::flush;
}

void Console::log(const common::String& text) {
    std::string line = logPrefix() + text.toUtf8();
    // Text that already ends in a newline gets no second one.
    if (line.empty() || line.back() != '\n') {
        line += '\n';
    }
    std::lock_guard lock(mMutex);
    mErr << line << std::flush;
}

std::string Console::logPrefix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a local structure instead of a shared one, since tasks may call this at the same time
    // without the lock.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S ", &local);
    return text;
}

} // namespace reelwright::helper
