#include "platform/ui/ShareFileCopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string shareCopyFailure(const char* step, const std::filesystem::path& path, int code) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(code);
}

/// Closes the descriptor when it goes out of scope.
struct ShareCopyDescriptor {
    int fd = -1;
    ~ShareCopyDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool shareCopyBytes(int from, int to, const std::filesystem::path& source, const std::filesystem::path& temporary,
                    std::string& error) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = shareCopyFailure("cannot read", source, errno);
            return false;
        }
        if (got == 0) return true;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                error = shareCopyFailure("cannot write", temporary, errno);
                return false;
            }
            written += put;
        }
    }
}

}  // namespace

bool ShareFileCopy::copy(const std::filesystem::path& source, const std::filesystem::path& destination,
                         std::string& error) {
    ShareCopyDescriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        error = shareCopyFailure("cannot open", source, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file: " + source.string();
        return false;
    }
    // The temporary name lies in the destination's folder, so that the rename stays on one
    // file system and is atomic.
    std::string pattern = (destination.parent_path() / std::string(".").append(destination.filename().string()).append(".XXXXXX")).string();
    ShareCopyDescriptor out{::mkostemp(pattern.data(), O_CLOEXEC)};
    const std::filesystem::path temporary = pattern;
    if (out.fd < 0) {
        error = shareCopyFailure("cannot create", temporary, errno);
        return false;
    }
    bool copied = shareCopyBytes(in.fd, out.fd, source, temporary, error);
    // mkostemp makes the file private; a saved file gets the mode files the reader saves have.
    if (copied) (void)::fchmod(out.fd, 0644);
    if (copied && ::fsync(out.fd) != 0) {
        error = shareCopyFailure("cannot flush", temporary, errno);
        copied = false;
    }
    if (::close(out.fd) != 0 && copied) {
        error = shareCopyFailure("cannot close", temporary, errno);
        copied = false;
    }
    out.fd = -1;
    if (copied && ::rename(temporary.c_str(), destination.c_str()) != 0) {
        error = shareCopyFailure("cannot rename to", destination, errno);
        copied = false;
    }
    if (!copied) ::unlink(temporary.c_str());
    return copied;
}

}  // namespace platform
