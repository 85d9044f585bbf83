/*
 * Orders songs by title, cleaning both titles the same way before they are compared.
 */
#include "rizezivor/library/SongItemCompare.h"

#include "rizezivor/library/SongItem.h"

#include "common/text/String.h"
#include "common/writingsystem/WritingSystem.h"

namespace rizezivor {

using common::String;
using common::WritingSystem;

SongItemCompare::SongItemCompare(std::shared_ptr<const WritingSystem> writingSystem)
    : mWritingSystem(std::move(writingSystem)) {}

String SongItemCompare::clean(const String& title) const {
    return mWritingSystem ? mWritingSystem->removeIgnoreChars(title) : title;
}

int SongItemCompare::compare(const SongItem& a, const SongItem& b) const {
    // The comparison is static, so it also works when the writing system is null; only the
    // cleaning step needs the object.
    return WritingSystem::compare(clean(a.getTitle()), clean(b.getTitle()));
}

} // namespace rizezivor
