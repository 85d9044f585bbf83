#pragma once

#include "common/text/String.h"
#include "rizezivor/verseoftheday/Verses.h"

namespace rizezivor {

/// The verse-of-the-day lists: verses that come back every year and verses of one dated day,
/// with their text form of one verse a line ("12-25 LUK.2.11 C", "2031-4-13 MRK.16.6 E").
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
    bool isEmpty() const noexcept { return mYearVerses.isEmpty() && mSpecialDateVerses.isEmpty(); }

    /// Replaces both lists by the verses of the dated lines: a year above 2000 makes a verse of
    /// one day, any other (or none) a yearly verse. Lines that do not fit are skipped. Null
    /// changes nothing.
    void readFromStringList(const common::StringList* lines);
    /// The yearly verses, then those of one day, one line each.
    common::StringList toStringList() const;
    /// One line per verse of the list appended; a verse without a day is written in the
    /// reference form, and one without categories as any day. Null appends nothing.
    static void addToStringList(common::StringList& lines, const Verses* verses);

private:
    Verses mYearVerses;
    Verses mSpecialDateVerses;
};

} // namespace rizezivor
