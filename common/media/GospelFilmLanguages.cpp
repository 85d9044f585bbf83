/*
 * Orders the catalogue's languages by accent-free name, then by the first film's fileset id,
 * through a stable merge sort.
 */
#include "common/media/GospelFilmLanguages.h"

#include "common/media/StableMergeSort.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

// Code-unit order; an absent text (left open by the catalogue's rules) sorts as empty.
int compareFilmTexts(const String& a, const String& b) {
    return StringUtils::nullToEmpty(a).view().compare(StringUtils::nullToEmpty(b).view());
}

int compareFilmLanguages(const GospelFilmLanguage& a, const GospelFilmLanguage& b) {
    const int byName = compareFilmTexts(StringUtils::stripAccents(StringUtils::nullToEmpty(a.getName())),
                                        StringUtils::stripAccents(StringUtils::nullToEmpty(b.getName())));
    // The ids decide only between equal names, and both film lists must be non-empty before get(0)
    // is called on them.
    if (byName != 0 || a.getFilms().isEmpty() || b.getFilms().isEmpty()) return byName;
    return compareFilmTexts(a.getFilms().get(0)->getFilesetId(), b.getFilms().get(0)->getFilesetId());
}

} // namespace

void GospelFilmLanguages::sort() {
    // The comparison dereferences both pointers, so the list must hold no null entry.
    stableMergeSort(mItems, [](const Ptr& a, const Ptr& b) { return compareFilmLanguages(*a, *b) < 0; });
}

} // namespace common
