#include "common/io/DescriptorWriter.h"

#include <cerrno>
#include <unistd.h>

namespace common {

bool DescriptorWriter::writeAll(int fd, const void* bytes, std::size_t size) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t count = ::write(fd, next, size);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace common
