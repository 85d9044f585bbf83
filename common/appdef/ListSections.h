#pragma once

#include "common/appdef/ListSection.h"
#include "common/lang/ObjectList.h"

#include <cstdint>

namespace common {

/// The sections of one list, added in ascending order of position (nothing sorts them);
/// converts between section indices, titles and row positions.
class ListSections : public ObjectList<ListSection> {
public:
    using ObjectList<ListSection>::add;

    void add(std::int32_t position, const String& title);

    /// Position of the first section with exactly this title; -1 when none has it.
    std::int32_t getPositionForTitle(const String& title) const;
    /// Position of the section at the index, of the last section for an index past the
    /// end; 0 when there are no sections. The index must not be negative.
    std::int32_t getPositionForSection(int sectionIndex) const;
    /// Index of the last section that starts strictly before the row; 0 when none does.
    int getSectionIndexForPosition(std::int32_t position) const;
    StringList getTitlesArray() const;
};

} // namespace common
