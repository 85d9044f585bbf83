#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// What a web view keeps to load its page again once the page's process has ended: the last
/// load it was given, and whether that may be repeated. A load whose process ends again before it
/// has finished is not repeated a second time (a page that ends its process as it loads would
/// otherwise start one after another), nor one repeated MaxRepeats times already whose process
/// ended again each time after it had loaded (a page whose process fails later, in its garbage
/// collection say): then the view shows a failure page once, which is never repeated itself. A
/// load given in the meantime replaces the repeat and starts the count again.
class PageReload {
public:
    static constexpr int MaxRepeats = 3;

    enum class Kind { None, Html, File, Url };
    struct Load {
        Kind kind = Kind::None;
        /// The HTML text (UTF-8), the file's address or the web address.
        std::string content;
        /// The base address of HTML text; empty otherwise.
        std::string base;
    };

    /// Off, nothing is kept and nothing repeated.
    void setEnabled(bool enabled);
    /// The view was given a load (by its screen, or as the repeat or the failure page announced
    /// just before).
    void given(Kind kind, std::string content, std::string base = {});
    /// The next load given is the repeat of the last one: it keeps the count of repeats.
    void repeating() { mNext = Next::Repeat; }
    /// The next load given is the failure page: nothing to repeat.
    void showingFailure() { mNext = Next::Failure; }
    /// The page has finished loading.
    void finished() { mFinishedSinceRepeat = true; }
    /// The page's process ended: the serial of the load to repeat (to be asked for with due()
    /// once every view has heard of the end); none when there is nothing to repeat.
    std::optional<std::uint64_t> processEnded();
    /// Once after processEnded() gave up repeating a load that kept ending its process: the base
    /// address for the view's failure page (the load's own, so that it stays in its site).
    std::optional<std::string> failureDue();
    /// The serial of the last load given.
    std::uint64_t serial() const { return mSerial; }
    /// The load to repeat for the serial processEnded() gave: none when another was given since.
    std::optional<Load> due(std::uint64_t serial) const;

private:
    enum class Next { Given, Repeat, Failure };

    bool mEnabled = true;
    Next mNext = Next::Given;
    int mRepeats = 0;
    std::optional<std::string> mFailureBase;
    Load mLast;
    std::uint64_t mSerial = 0;
    bool mFinishedSinceRepeat = true;
};

}  // namespace platform
