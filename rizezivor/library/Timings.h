#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/library/Timing.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// The timings of one audio file, in list order. Timings are shared when handed out.
class Timings : public common::ObjectList<Timing> {
public:
    Timings() = default;

    /// The first timing whose story-book page number equals `pageNumber`, or empty.
    std::shared_ptr<Timing> getFirstTimingForPageNumber(std::int32_t pageNumber) const;
    /// First digit run of the verse of the first timing that has a verse; 0 when none has.
    std::int32_t getFirstVerseNumber() const;
    /// First digit run of the verse of the last timing that has a verse; 0 when none has.
    std::int32_t getLastVerseNumber() const;
};

} // namespace rizezivor
