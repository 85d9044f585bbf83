#pragma once

#include "common/dates/YearMonthDay.h"
#include "common/text/String.h"
#include "rizezivor/verseoftheday/VerseCategory.h"

#include <optional>

namespace rizezivor {

/// One verse of the day: its day (year 0 for a verse that comes back every year, none for a
/// verse of a reference list), its reference text and its categories (none when not given).
class Verse {
public:
    Verse(std::optional<common::YearMonthDay> date, const common::String& reference,
          std::optional<VerseCategorySet> categories = std::nullopt)
        : mDate(std::move(date)), mReference(reference), mCategory(std::move(categories)) {}
    /// The categories from their letters (VerseCategory::getSetFromString).
    Verse(std::optional<common::YearMonthDay> date, const common::String& reference, const common::String& letters)
        : Verse(std::move(date), reference, VerseCategory::getSetFromString(letters)) {}

    const std::optional<common::YearMonthDay>& getDate() const noexcept { return mDate; }
    void setDate(std::optional<common::YearMonthDay> date) { mDate = std::move(date); }
    const common::String& getReference() const noexcept { return mReference; }
    void setReference(const common::String& reference) { mReference = reference; }
    const std::optional<VerseCategorySet>& getCategory() const noexcept { return mCategory; }

    /// The verse as one line: the dated form ("12-25 LUK.2.11 C") for a verse with a day, the
    /// reference form ("LUK.2.11 C") for one without. Absent categories count as any day.
    common::String toLine() const;

private:
    std::optional<common::YearMonthDay> mDate;
    common::String mReference;
    std::optional<VerseCategorySet> mCategory;
};

} // namespace rizezivor
