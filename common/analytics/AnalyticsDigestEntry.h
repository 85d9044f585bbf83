#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace common {

/// The totals of one DAM id within one book collection, as the analytics digest sums them.
class AnalyticsDigestEntry {
public:
    AnalyticsDigestEntry() = default;

    /// The DAM id, one space, the book collection id.
    static String getDigestKey(const String& damId, const String& bookCollectionId);
    String getKey() const { return getDigestKey(damId, bookCollectionId); }

    String damId;
    String bookCollectionId;
    std::int32_t playSeconds = 0;
    std::int32_t localPlays = 0;
    std::int32_t serverPlays = 0;
    /// "bookId chapter" per listening, in order of arrival, repeats included.
    std::vector<String> playChapters;
    /// "bookId chapter" per screen view, in order of arrival, repeats included.
    std::vector<String> viewChapters;
};

} // namespace common
