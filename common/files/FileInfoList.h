#pragma once

#include "common/files/FileInfo.h"
#include "common/lang/ObjectList.h"

#include <cstdint>
#include <memory>

namespace common {

/// A growable list of file entries with lookups by file name and by index, both ignoring
/// letter case. Entries without the compared value (null) are never matched.
class FileInfoList : public ObjectList<FileInfo> {
public:
    using ObjectList<FileInfo>::add;

    FileInfoList() = default;

    /// Appends a new entry with the file name and returns it.
    std::shared_ptr<FileInfo> add(const String& filename);
    /// Appends a new entry with the file name and the index written in decimal.
    std::shared_ptr<FileInfo> add(const String& filename, std::int32_t index);
    /// The entry of that file name (ignoring case), or a new one appended.
    std::shared_ptr<FileInfo> addIfNotAlready(const String& filename);

    /// Drops the contents of every entry; the entries stay.
    void clearContents();

    /// The first entry whose file name equals the text ignoring case; null when none.
    std::shared_ptr<FileInfo> getFromFilename(const String& filename) const;
    bool hasFilename(const String& filename) const { return getFromFilename(filename) != nullptr; }
    /// The first entry whose index equals the text ignoring case; null when none.
    std::shared_ptr<FileInfo> getFromIndex(const String& index) const;

    /// True when any entry is an audio file by its file name.
    bool hasAudio() const;
    /// Replaces every file name by its part after the last folder separator; null names stay.
    void removePaths();
};

} // namespace common
