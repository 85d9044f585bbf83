#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <mutex>
#include <vector>

namespace app {

/// One waiting or running chapter as kept on disk.
struct PendingChapter {
    common::String collectionId;
    common::String bookId;
    int chapter = 0;
};

/// The file of the chapters still to download, which the next start takes up again: a line a
/// chapter, "<collection>\t<book>\t<chapter>". Two programs over one data folder keep one file:
/// a write carries only this process's changes since its last write (the chapters it added or
/// dropped) onto the file as it is on disk, under an exclusive lock of "<file>.lock", and renames
/// the result into place from a temporary file of its own, so that neither drops the other's
/// chapters. Any thread.
class PendingListFile {
public:
    explicit PendingListFile(std::filesystem::path file) : mFile(std::move(file)) {}

    const std::filesystem::path& file() const { return mFile; }
    /// The chapters the file keeps, in order; a damaged line loses that chapter only.
    std::vector<PendingChapter> read() const;
    /// Writes this process's chapters as above; false (logged) when the file cannot be written,
    /// and the next write carries the changes again. A chapter whose texts hold a tab or a line
    /// break is not kept.
    bool write(const std::vector<PendingChapter>& chapters);

private:
    std::filesystem::path mFile;
    std::mutex mMutex;
    /// This process's chapters as its last write left them.
    std::vector<PendingChapter> mWritten;
};

}  // namespace app
