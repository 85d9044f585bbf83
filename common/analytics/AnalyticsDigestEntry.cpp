#include "common/analytics/AnalyticsDigestEntry.h"

#include "common/json/JsonWriter.h"

namespace common {

String AnalyticsDigestEntry::getDigestKey(const String& damId, const String& bookCollectionId) {
    String key(u"");
    key.append(damId).append(u' ').append(bookCollectionId);
    return key;
}

void AnalyticsDigestEntry::addChapter(String& list, const String& chapter) {
    if (!list.isEmpty()) list.append(u',');
    JsonWriter::appendQuoted(list, chapter.view());
}

} // namespace common
