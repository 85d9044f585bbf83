/*
 * Creates file entries and finds them again by a linear walk in list order, so among entries with
 * equal names or indexes the earliest one wins.
 */
#include "common/files/FileInfoList.h"

namespace common {

namespace {

// The null check keeps entries whose field was never set from matching, whatever text is wanted.
bool matches(const String& value, const String& wanted) {
    return !value.isNull() && value.equalsIgnoreCase(wanted);
}

} // namespace

std::shared_ptr<FileInfo> FileInfoList::add(const String& filename) {
    auto entry = std::make_shared<FileInfo>();
    entry->setFilename(filename);
    add(entry);
    return entry;
}

std::shared_ptr<FileInfo> FileInfoList::add(const String& filename, std::int32_t index) {
    auto entry = add(filename);
    entry->setIndex(String::number(index));
    return entry;
}

std::shared_ptr<FileInfo> FileInfoList::addIfNotAlready(const String& filename) {
    // An existing entry is returned as it is, keeping its own spelling of the name: asking for
    // "A.MP3" can return "a.mp3".
    if (auto existing = getFromFilename(filename)) return existing;
    return add(filename);
}

void FileInfoList::clearContents() {
    for (const auto& entry : mItems) entry->setContents(String());
}

std::shared_ptr<FileInfo> FileInfoList::getFromFilename(const String& filename) const {
    for (const auto& entry : mItems) {
        if (matches(entry->getFilename(), filename)) return entry;
    }
    return nullptr;
}

std::shared_ptr<FileInfo> FileInfoList::getFromIndex(const String& index) const {
    for (const auto& entry : mItems) {
        if (matches(entry->getIndex(), index)) return entry;
    }
    return nullptr;
}

bool FileInfoList::hasAudio() const {
    for (const auto& entry : mItems) {
        if (entry->isAudio()) return true;
    }
    return false;
}

void FileInfoList::removePaths() {
    for (const auto& entry : mItems) {
        // Without this check a null name would become the empty text and no longer count as unset.
        if (!entry->getFilename().isNull()) entry->setFilename(entry->getFilenameWithoutPath());
    }
}

} // namespace common
