/*
 * Builds a match from two indexes, kept exactly as given.
 */
#include "ios/SearchContextMatch.h"

namespace ios {

SearchContextMatch::SearchContextMatch(std::int32_t startIndex, std::int32_t endIndex)
    : mStartIndex(startIndex), mEndIndex(endIndex) {}

} // namespace ios
