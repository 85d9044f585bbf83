#include "common/analytics/AnalyticsDigestEntry.h"

#include "common/json/JsonWriter.h"

namespace common {

String AnalyticsDigestEntry::getDigestKey(std::u16string_view damId, std::u16string_view bookCollectionId) {
    String key(u"");
    key.append(damId).append(u' ').append(bookCollectionId);
    return key;
}

void AnalyticsDigestEntry::addChapter(String& list, std::u16string_view bookId, std::u16string_view chapter) {
    // Joined first: the writer escapes a surrogate by its neighbours, and the space between is
    // one of them.
    String joined(u"");
    joined.reserve(bookId.size() + 1 + chapter.size());
    joined.append(bookId).append(u' ').append(chapter);
    if (!list.isEmpty()) list.append(u',');
    JsonWriter::appendQuoted(list, joined.view());
}

} // namespace common
