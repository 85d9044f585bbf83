#include "common/io/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace common {

namespace {

int openLockFile(const std::string& path) {
    return ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

/// flock with the operation, again after a signal.
bool lock(int descriptor, int operation) {
    int result = 0;
    while ((result = ::flock(descriptor, operation)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::wait(const std::string& path) {
    const int descriptor = openLockFile(path);
    const bool held = descriptor >= 0 && lock(descriptor, LOCK_EX);
    return std::unique_ptr<FileLock>(new FileLock(descriptor, held));
}

std::unique_ptr<FileLock> FileLock::tryTake(const std::string& path) {
    const int descriptor = openLockFile(path);
    if (descriptor < 0) return nullptr;
    if (!lock(descriptor, LOCK_EX | LOCK_NB)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor, true));
}

FileLock::~FileLock() {
    if (mDescriptor >= 0) ::close(mDescriptor);
}

}  // namespace common
