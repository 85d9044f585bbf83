#include "common/analytics/AnalyticsDigestEntry.h"

namespace common {

String AnalyticsDigestEntry::getDigestKey(const String& damId, const String& bookCollectionId) {
    String key(u"");
    key.append(damId).append(u' ').append(bookCollectionId);
    return key;
}

} // namespace common
