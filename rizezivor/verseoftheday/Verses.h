#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/verseoftheday/Verse.h"

#include <memory>

namespace rizezivor {

/// A list of verses of the day, in the order added.
class Verses : public common::ObjectList<Verse> {
public:
    using common::ObjectList<Verse>::add;

    Verses() = default;
    /// The verses of reference lines ("JHN.3.16 CE"), without dates; blank lines and lines
    /// that begin with "#" are skipped. Null gives an empty list.
    explicit Verses(const common::StringList* lines);

    /// Appends a new verse of the day and returns it.
    std::shared_ptr<Verse> add(std::optional<common::YearMonthDay> date, const common::String& reference,
                               std::optional<VerseCategorySet> categories = std::nullopt) {
        auto verse = std::make_shared<Verse>(std::move(date), reference, std::move(categories));
        add(verse);
        return verse;
    }
};

} // namespace rizezivor
