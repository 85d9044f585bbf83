#pragma once

#include <functional>
#include <vector>

namespace app {

/// The signals that end the session (SIGTERM: a log-out or a shutdown; SIGHUP: the terminal
/// closed; SIGINT: Ctrl+C in it), taken from the main loop while this lives: each runs `ending`
/// there. A signal the program was started with ignored stays ignored (SIGHUP under nohup, which
/// asks that the program outlive its terminal). Main thread only.
class EndingSignals {
public:
    explicit EndingSignals(std::function<void()> ending);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    /// The ending signals that are not ignored now, in their order.
    static std::vector<int> taken();

private:
    std::function<void()> mEnding;
    std::vector<unsigned> mSources;
};

}  // namespace app
