#pragma once

#include "common/parser/xlsx/ZipEntryStream.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>

struct zip;

namespace common {

/// Read access to a ZIP archive file: entries are found by their exact name (names decoded
/// as UTF-8) and read as byte streams. The archive must stay open while a stream of it is read.
class ZipArchiveReader {
public:
    ZipArchiveReader() = default;
    ~ZipArchiveReader();

    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    /// Opens the archive at the path, closing one opened before. Throws Exception, with the
    /// path and the reason, for a missing, unreadable or damaged file, or one that is no ZIP archive.
    void open(const String& path);
    bool isOpen() const noexcept { return mArchive != nullptr; }
    void close() noexcept;

    /// True when an entry has exactly this name.
    bool hasEntry(const String& name) const;
    /// A stream over the entry of exactly this name, or null when there is none. Throws
    /// Exception when the entry cannot be opened or its header gives an uncompressed size
    /// above maxSize; the stream itself stops after maxSize bytes.
    std::unique_ptr<ZipEntryStream> openEntry(const String& name, uint64_t maxSize) const;

private:
    int64_t findEntry(const String& name) const;

    zip* mArchive = nullptr;
};

} // namespace common
