/*
 * Builds a hit that is empty, with chapter -1, or copied from a library result; neither sets a
 * book name.
 */
#include "ios/SearchResultIOS.h"

#include "rizezivor/library/Reference.h"

namespace ios {

SearchResultIOS::SearchResultIOS()
    : rizezivor::SearchResult(rizezivor::Reference(common::String(u""), -1, common::String(u"")), common::String()) {}

SearchResultIOS::SearchResultIOS(const rizezivor::SearchResult& result) : rizezivor::SearchResult(result) {}

} // namespace ios
