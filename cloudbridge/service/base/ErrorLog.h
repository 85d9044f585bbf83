#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace cloudbridge::service {

/// The service's lines on standard error, written by a thread of their own while a serving
/// process runs (Writing), so that no caller waits for whoever takes them: a log collector that
/// stalls or a pipe left full holds up no loop and no worker. A caller only hands its text over;
/// what waits is held up to `MostHeld` bytes, past which lines are dropped and their number told
/// once writing goes on. Outside a serving process (its start, the supervising process) a line
/// is written at once.
class ErrorLog {
public:
    static constexpr std::size_t MostHeld = 1u << 20;
    /// How long the end of a serving process waits for the lines held to be written.
    static constexpr std::chrono::milliseconds Drain{1000};

    /// As fprintf(stderr, ...), from any thread.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Whole lines as they are, from any thread.
    static void write(std::string lines);

    /// While it exists, lines go through its thread; its end writes those held for `Drain` at
    /// most, the rest being dropped, and lines are written at once again.
    class Writing {
    public:
        /// What its thread shares with the callers.
        struct Shared;

        Writing();
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        std::shared_ptr<Shared> mShared;
    };
};

}  // namespace cloudbridge::service
