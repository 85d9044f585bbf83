#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// What a web view keeps to load its page again once the page's process has ended: the last
/// load it was given, and whether that may be repeated. A load whose process ends again before it
/// has finished is not repeated a second time (a page that ends its process as it loads would
/// otherwise start one after another); a load given in the meantime replaces the repeat.
class PageReload {
public:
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
    /// The view was given a load.
    void given(Kind kind, std::string content, std::string base = {});
    /// The page has finished loading.
    void finished() { mFinishedSinceRepeat = true; }
    /// The page's process ended: the serial of the load to repeat (to be asked for with due()
    /// once every view has heard of the end); none when there is nothing to repeat.
    std::optional<std::uint64_t> processEnded();
    /// The load to repeat for the serial processEnded() gave: none when another was given since.
    std::optional<Load> due(std::uint64_t serial) const;

private:
    bool mEnabled = true;
    Load mLast;
    std::uint64_t mSerial = 0;
    bool mFinishedSinceRepeat = true;
};

}  // namespace platform
