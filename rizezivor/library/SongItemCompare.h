#pragma once

#include <memory>

namespace common {
class String;
class WritingSystem;
} // namespace common

namespace rizezivor {

class SongItem;

/// The title order of song items: both titles are cleaned with the writing system's ignore
/// characters and compared with its comparison. Without a writing system the titles are
/// compared as they stand, by their code units. Numbers and published characters take no
/// part, so equal titles compare equal and a stable sort keeps their order.
class SongItemCompare {
public:
    explicit SongItemCompare(std::shared_ptr<const common::WritingSystem> writingSystem);

    /// Negative, zero or positive as a's title sorts before, with or after b's.
    int compare(const SongItem& a, const SongItem& b) const;
    /// Strict weak order for the standard sorts.
    bool operator()(const SongItem& a, const SongItem& b) const { return compare(a, b) < 0; }

private:
    common::String clean(const common::String& title) const;

    std::shared_ptr<const common::WritingSystem> mWritingSystem;
};

} // namespace rizezivor
