/*
 * Compares two texts by their stripped keys, so texts differing only in ignored characters are
 * equal.
 */
#include "common/writingsystem/StringCompare.h"

#include "common/writingsystem/WritingSystem.h"

namespace common {

int StringCompare::compare(const String& a, const String& b) const {
    return WritingSystem::compare(mWritingSystem->removeIgnoreChars(a), mWritingSystem->removeIgnoreChars(b));
}

} // namespace common
