#pragma once

#include "common/dates/YearMonthDay.h"
#include "common/text/String.h"

#include <optional>

namespace rizezivor {

/// One verse of the day: its day (year 0 for a verse that comes back every year) and its
/// reference text. The categories come with the verse-of-the-day lists' text form.
class Verse {
public:
    Verse(std::optional<common::YearMonthDay> date, const common::String& reference)
        : mDate(std::move(date)), mReference(reference) {}

    const std::optional<common::YearMonthDay>& getDate() const noexcept { return mDate; }
    void setDate(std::optional<common::YearMonthDay> date) { mDate = std::move(date); }
    const common::String& getReference() const noexcept { return mReference; }
    void setReference(const common::String& reference) { mReference = reference; }

private:
    std::optional<common::YearMonthDay> mDate;
    common::String mReference;
};

} // namespace rizezivor
