/*
 * Streams the source into a hidden sibling of the target, then publishes that file under the
 * target's name with a call that fails when the name is taken. A step runs only while those before
 * it succeeded, and the first failure's reason is the one reported. Descriptors close through a
 * small owner class; the temporary name is removed explicitly at the end.
 */
#include "app/DB/AtomicFileCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

/// Closes the descriptor however the copy ends.
class CopyDescriptor {
public:
    explicit CopyDescriptor(int descriptor) noexcept : mDescriptor(descriptor) {}
    ~CopyDescriptor() { close(); }
    CopyDescriptor(const CopyDescriptor&) = delete;
    CopyDescriptor& operator=(const CopyDescriptor&) = delete;
    int get() const noexcept { return mDescriptor; }
    bool valid() const noexcept { return mDescriptor >= 0; }
    /// False when closing reported a failure (data not written).
    bool close() noexcept {
        // A second close, such as the destructor's after an explicit one, does nothing and counts
        // as success.
        if (mDescriptor < 0) return true;
        const int result = ::close(mDescriptor);
        mDescriptor = -1;
        return result == 0;
    }

private:
    int mDescriptor;
};

// Reads errno, so it must run right after the failed call, before another call can change it.
std::string copyReason(const std::string& step) { return step + ": " + std::strerror(errno); }

bool copyBytes(int from, int to, std::string& error) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = copyReason("read");
            return false;
        }
        // A write may take fewer bytes than offered, so the rest is offered again from where it
        // stopped.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR) continue;
                error = copyReason("write");
                return false;
            }
            written += put;
        }
    }
}

/// Gives the finished temporary file the target's name unless something is there already.
/// `moved` tells whether the temporary name is gone.
bool publishWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& target,
                             bool& moved, std::string& error) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        moved = true;
        return true;
    }
    // These two codes mean that the no-replace flag or the call itself is not supported; any
    // other, such as EEXIST for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        error = copyReason("rename");
        return false;
    }
    // A file system without a no-replace rename: a hard link fails as well when the name is taken.
    if (::link(temporary.c_str(), target.c_str()) != 0) {
        error = copyReason("link");
        return false;
    }
    // After a link both names exist, so `moved` stays false and the caller removes the temporary
    // one.
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    CopyDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.valid()) ::fsync(descriptor.get());
}

}  // namespace

bool AtomicFileCopy::copyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                   std::string& error) {
    CopyDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.valid()) {
        error = copyReason("open " + source.string());
        return false;
    }
    struct stat info {};
    if (::fstat(input.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file: " + source.string();
        return false;
    }
    // Same folder as the target, because neither rename nor link can cross file systems; mkostemp
    // replaces the X's in place, so "database.db" may become ".database.db.a1B2c3".
    std::string pattern = (target.parent_path() / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
    CopyDescriptor output(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!output.valid()) {
        error = copyReason("create " + pattern);
        return false;
    }
    const std::filesystem::path temporary(pattern);
    bool done = copyBytes(input.get(), output.get(), error);
    // The bytes must reach the disk before the name does, or a crash could leave the target's name
    // on incomplete data.
    if (done && ::fsync(output.get()) != 0) {
        error = copyReason("flush");
        done = false;
    }
    if (!output.close() && done) {
        error = copyReason("close");
        done = false;
    }
    bool moved = false;
    if (done) done = publishWithoutReplacing(temporary, target, moved, error);
    if (!moved) ::unlink(temporary.c_str());
    if (done) syncFolder(target.parent_path());
    return done;
}

}  // namespace app
