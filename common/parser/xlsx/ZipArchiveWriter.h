#pragma once

#include "common/text/String.h"

#include <string>
#include <utility>
#include <vector>

namespace common {

/// Writes a new ZIP archive file: entries are added in order (UTF-8 names, Deflate at the
/// default level) and the whole archive is put in place by commit.
///
/// The archive is first written to a temporary file beside the target, then renamed over the
/// target, so a failed write never leaves a partial archive, nor harms a file already at the path.
class ZipArchiveWriter {
public:
    explicit ZipArchiveWriter(const String& path) : mPath(path) {}

    /// Queues an entry; nothing is written before commit.
    void addEntry(const String& name, std::string bytes);
    /// Writes the archive with the entries in the order added and replaces any file at the
    /// path. Throws Exception with the reason when it fails; the path is then left as it was.
    void commit();

private:
    std::string buildArchive() const;
    void writeFileInPlace(const std::string& bytes) const;

    String mPath;
    std::vector<std::pair<String, std::string>> mEntries;
};

} // namespace common
