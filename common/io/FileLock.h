#pragma once

#include <memory>
#include <string>

namespace common {

/// An exclusive `flock` on "<path>.lock", held while the object lives, so that processes over one
/// file take turns with it (a writer reads the file as the last one left it), or so that one
/// process says that a file is its own while it works on it. The lock ends with the process that
/// holds it, by a kill too; the lock file itself stays. Within one process two holders of one
/// path are two open files: each waits for the other, as another process would.
class FileLock {
public:
    /// Waits for the lock. Without a lock file (a folder that cannot be written) it holds nothing
    /// and says so (`held()` false): a write there fails on its own.
    static std::unique_ptr<FileLock> wait(const std::string& path);
    /// The lock when no one else holds it now; none when another holder has it or there is no
    /// lock file.
    static std::unique_ptr<FileLock> tryTake(const std::string& path);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return mHeld; }

private:
    FileLock(int descriptor, bool held) : mDescriptor(descriptor), mHeld(held) {}
    int mDescriptor = -1;
    bool mHeld = false;
};

}  // namespace common
