#pragma once

#include "common/io/FileLock.h"
#include "common/text/String.h"

#include <filesystem>
#include <memory>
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
    /// True for the one program over the data folder that takes the list up at its start: the
    /// first to ask holds that for the rest of its run (a lock of "<file>.resume" that ends with
    /// it, a kill too), and another program over the folder meanwhile leaves the list and the
    /// downloads' parts to it, which may be fetching them.
    bool takeUp();

private:
    std::filesystem::path mFile;
    std::mutex mMutex;
    /// This process's chapters as its last write left them.
    std::vector<PendingChapter> mWritten;
    std::unique_ptr<common::FileLock> mTakingUp;
};

}  // namespace app
