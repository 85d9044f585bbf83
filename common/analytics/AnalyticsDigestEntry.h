#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <string_view>

namespace common {

/// The totals of one DAM id within one book collection, as the analytics digest sums them.
class AnalyticsDigestEntry {
public:
    AnalyticsDigestEntry() = default;

    /// The DAM id, one space, the book collection id.
    static String getDigestKey(std::u16string_view damId, std::u16string_view bookCollectionId);
    String getKey() const { return getDigestKey(damId, bookCollectionId); }

    String damId;
    String bookCollectionId;
    std::int32_t playSeconds = 0;
    std::int32_t localPlays = 0;
    std::int32_t serverPlays = 0;
    /// Appends "bookId chapter" to one of the two lists below.
    static void addChapter(String& list, std::u16string_view bookId, std::u16string_view chapter);

    /// "bookId chapter" per listening, in order of arrival, repeats included, kept as the JSON
    /// texts of an array without its brackets ("" for none): the lists are long and only ever
    /// written out, so they are written as they come.
    String playChapters{u""};
    /// "bookId chapter" per screen view, in the same form.
    String viewChapters{u""};
};

} // namespace common
