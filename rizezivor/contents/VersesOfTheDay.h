#pragma once

#include "rizezivor/contents/Verses.h"

namespace rizezivor {

/// The verse-of-the-day lists: verses that come back every year and verses of one dated day.
/// Both lists exist from the start and are never replaced.
class VersesOfTheDay {
public:
    VersesOfTheDay() = default;

    Verses& getYearVerses() noexcept { return mYearVerses; }
    const Verses& getYearVerses() const noexcept { return mYearVerses; }
    Verses& getSpecialDateVerses() noexcept { return mSpecialDateVerses; }
    const Verses& getSpecialDateVerses() const noexcept { return mSpecialDateVerses; }

    /// Empties both lists.
    void clear() {
        mYearVerses.clear();
        mSpecialDateVerses.clear();
    }

private:
    Verses mYearVerses;
    Verses mSpecialDateVerses;
};

} // namespace rizezivor
