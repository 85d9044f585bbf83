/*
 * Sorts the languages by name through a three-way comparison that strips accents first and then
 * ignores case.
 */
#include "common/media/ArclightLanguages.h"

#include "common/media/StableMergeSort.h"
#include "common/text/StringUtils.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace common {

namespace {

// Character by character, each pair folded to upper and then to lower case; a prefix first.
int compareIgnoringCase(const String& a, const String& b) {
    const int length = std::min(a.length(), b.length());
    for (int i = 0; i < length; ++i) {
        UChar32 x = a[i];
        UChar32 y = b[i];
        if (x == y) continue;
        x = u_toupper(x);
        y = u_toupper(y);
        if (x == y) continue;
        x = u_tolower(x);
        y = u_tolower(y);
        if (x != y) return x - y;
    }
    // With no difference in the shared length, the shorter text comes first: "Lao" against "Laos"
    // gives -1.
    return a.length() - b.length();
}

int compareArclightLanguages(const ArclightLanguage& a, const ArclightLanguage& b) {
    const bool aNamed = !a.getName().isNull();
    const bool bNamed = !b.getName().isNull();
    // Two unnamed languages compare as equal; otherwise the named one goes first.
    if (!aNamed || !bNamed) return aNamed == bNamed ? 0 : (aNamed ? -1 : 1);
    return compareIgnoringCase(StringUtils::stripAccents(a.getName()), StringUtils::stripAccents(b.getName()));
}

} // namespace

void ArclightLanguages::sort() {
    // Only a result below zero counts as "before", so equal names are not swapped. Entries are
    // dereferenced and must not be null.
    stableMergeSort(mItems, [](const Ptr& a, const Ptr& b) { return compareArclightLanguages(*a, *b) < 0; });
}

} // namespace common
