#include "common/io/FileReplacer.h"

#include "common/io/DescriptorWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace common {

bool FileReplacer::replace(const std::string& path, const void* bytes, std::size_t size, std::string& error) {
    static std::atomic<unsigned> sequence{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
        // O_EXCL: never write through a file or link that is already there.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    const char* failedStep = nullptr;
    if (!DescriptorWriter::writeAll(fd, bytes, size)) {
        failedStep = "cannot write";
    } else if (::fsync(fd) != 0) {
        failedStep = "cannot flush";
    }
    int savedErrno = errno;
    if (::close(fd) != 0 && failedStep == nullptr) {
        failedStep = "cannot close";
        savedErrno = errno;
    }
    if (failedStep == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "cannot replace";
        savedErrno = errno;
    }
    if (failedStep != nullptr) {
        ::unlink(temporary.c_str());
        error = std::string(failedStep) + " " + path + ": " + std::strerror(savedErrno);
        return false;
    }
    return true;
}

} // namespace common
