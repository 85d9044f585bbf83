#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <cstddef>
#include <list>
#include <unordered_map>

namespace rizezivor {

/// The compiled reference patterns of a writer, by pattern text and matching mode, so that a
/// collection and separator setting met again (the next page, a separator set back to its
/// value, the second pass over the same book name) never compiles its pattern again. The
/// patterns come from publication data, so they are compiled with the bounded match time of
/// common::Regex::fromData. Holds at most a few dozen patterns; the least recently used goes.
class ReferencePatternCache {
public:
    static constexpr std::size_t kCapacity = 48;

    /// The compiled pattern; with asciiClasses, \d, \w, \s and \b match ASCII only (the app's
    /// matching mode). A copy shares the compiled form.
    common::Regex get(const common::String& pattern, bool asciiClasses);
    std::size_t size() const noexcept { return mEntries.size(); }
    /// How many patterns were compiled (a measure for tests).
    std::size_t compileCount() const noexcept { return mCompileCount; }

private:
    struct Entry {
        common::String key;
        common::Regex regex;
    };
    std::list<Entry> mEntries; // most recently used first
    std::unordered_map<common::String, std::list<Entry>::iterator> mIndex;
    std::size_t mCompileCount = 0;
};

} // namespace rizezivor
