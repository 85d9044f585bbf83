#pragma once

#include "rizezivor/library/SongItem.h"

#include "common/lang/ObjectList.h"
#include "common/text/String.h"

namespace rizezivor {

class SongItemCompare;

/// The song index of a song book, in insertion order until sorted. It reads and writes the
/// lines of an index file: the song number, optionally "|" and the published character,
/// one tab, then the title.
class SongItems : public common::ObjectList<SongItem> {
public:
    SongItems() = default;

    /// Appends one item per line that has the index form; other lines are skipped.
    void addFromStringList(const common::StringList& lines);
    /// One index line per item, in list order.
    common::StringList toStringList() const;

    /// Sorts stably by title as they stand (a comparator without a writing system).
    void sort();
    /// Sorts stably with the comparator.
    void sort(const SongItemCompare& comparator);

    /// Reads one index line; none when it has no tab.
    static std::shared_ptr<SongItem> parseLine(const common::String& line);
    /// The index line of one item.
    static common::String toLine(const SongItem& item);
};

} // namespace rizezivor
