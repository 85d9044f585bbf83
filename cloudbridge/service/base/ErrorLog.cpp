/*
 * Passes log text from calling threads to one detached writer thread through a shared buffer.
 * `writing` points to the buffer while a Writing is in force; when it is empty, write() goes
 * straight to the descriptor on the caller's thread. The two mutexes are taken one after the
 * other, not nested: `current` to copy the pointer, then the buffer's own for its contents. The
 * writer takes the whole buffer and writes it out unlocked, so callers wait for an append and not
 * for the output.
 */
#include "cloudbridge/service/base/ErrorLog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>

namespace cloudbridge::service {

// It outlives a thread that could not end in time.
struct ErrorLog::Writing::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::string held;
    std::size_t droppedLines = 0;
    bool ending = false;
    bool ended = false;
};

namespace {

std::mutex current;  // guards `writing`
std::shared_ptr<ErrorLog::Writing::Shared> writing;

/// Writes it all on standard error, waiting as long as that takes (what cannot be written is dropped).
void writeOut(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t done = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        // A signal may interrupt the call before anything is written; the same bytes are then
        // tried again. A short write continues from where it stopped.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        written += static_cast<std::size_t>(done);
    }
}

void writeAll(const std::shared_ptr<ErrorLog::Writing::Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->ending || !shared->held.empty() || shared->droppedLines > 0; });
        // Tested after the wait instead of `ending`, so that text still held when the end is asked
        // for is written before the thread leaves.
        if (shared->held.empty() && shared->droppedLines == 0) break;
        std::string text = std::move(shared->held);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        shared->held.clear();
        if (shared->droppedLines > 0) {
            text += "cloudbridge-service: " + std::to_string(shared->droppedLines) +
                    " lines of this log were dropped: standard error was not taken in time\n";
            shared->droppedLines = 0;
        }
        lock.unlock();
        writeOut(text);
        lock.lock();
    }
    shared->ended = true;
    shared->changed.notify_all();
}

}  // namespace

void ErrorLog::print(const char* format, ...) {
    va_list values, again;
    va_start(values, format);
    // The first vsnprintf only measures and uses up `values`; the second, which writes, needs a
    // list of its own.
    va_copy(again, values);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The size includes the terminating zero, which lands on the string's own terminator.
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, again);
    va_end(again);
    if (!line.empty()) write(std::move(line));
}

void ErrorLog::write(std::string lines) {
    std::shared_ptr<Writing::Shared> shared;
    {
        std::lock_guard lock(current);
        shared = writing;
    }
    if (!shared) return writeOut(lines);
    std::lock_guard lock(shared->mutex);
    // Text is kept or dropped whole. With 1048500 bytes held, 100 more would pass the limit of
    // 1048576 and are dropped, while a later 50 still fit. What the writer has already taken no
    // longer counts.
    if (shared->held.size() + lines.size() > MostHeld) {
        shared->droppedLines += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    } else {
        shared->held += lines;
    }
    shared->changed.notify_all();
}

ErrorLog::Writing::Writing() : mShared(std::make_shared<Shared>()) {
    // The thread holds its own reference to the shared state, not to this object, and may
    // therefore outlive it.
    std::thread([shared = mShared] { writeAll(shared); }).detach();
    std::lock_guard lock(current);
    writing = mShared;
}

ErrorLog::Writing::~Writing() {
    {
        // Cleared before the end is announced, so that lines from here on are written directly
        // instead of joining a buffer about to close.
        std::lock_guard lock(current);
        writing.reset();
    }
    std::unique_lock lock(mShared->mutex);
    mShared->ending = true;
    mShared->changed.notify_all();
    // A thread still waiting to write when the time is up is left to the end of the process.
    mShared->changed.wait_for(lock, Drain, [this] { return mShared->ended; });
}

}  // namespace cloudbridge::service
