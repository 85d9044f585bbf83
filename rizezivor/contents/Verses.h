#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/contents/Verse.h"

#include <memory>

namespace rizezivor {

/// A list of verses of the day, in the order added.
class Verses : public common::ObjectList<Verse> {
public:
    using common::ObjectList<Verse>::add;

    Verses() = default;

    /// Appends a new verse of the day and returns it.
    std::shared_ptr<Verse> add(std::optional<common::YearMonthDay> date, const common::String& reference) {
        auto verse = std::make_shared<Verse>(std::move(date), reference);
        add(verse);
        return verse;
    }
};

} // namespace rizezivor
