/*
 * Finds a pattern by mode and text and compiles it only on a miss, keeping the recency list and
 * the index of iterators in step.
 */
#include "rizezivor/writer/display/ReferencePatternCache.h"

#include "common/writer/AsciiClasses.h"

namespace rizezivor {

common::Regex ReferencePatternCache::get(const common::String& pattern, bool asciiClasses) {
    common::String key = common::String(asciiClasses ? u"A:" : u"U:") + pattern;
    auto found = mIndex.find(key);
    if (found != mIndex.end()) {
        // Splicing moves the node without copying it, so the iterator stored in mIndex stays
        // valid.
        mEntries.splice(mEntries.begin(), mEntries, found->second);
        return found->second->regex;
    }
    common::Regex regex =
        common::Regex::fromData(asciiClasses ? common::AsciiClasses::rewrite(pattern) : pattern);
    ++mCompileCount;
    mEntries.push_front(Entry{key, std::move(regex)});
    mIndex[key] = mEntries.begin();
    if (mEntries.size() > kCapacity) {
        // The index entry goes first, since its key is read from the node that pop_back destroys.
        mIndex.erase(mEntries.back().key);
        mEntries.pop_back();
    }
    return mEntries.front().regex;
}

} // namespace rizezivor
