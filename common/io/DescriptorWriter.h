#pragma once

#include <cstddef>

namespace common {

/// Writing to an open POSIX file descriptor, shared by the file utilities and the data-file
/// codec.
class DescriptorWriter {
public:
    /// Writes every byte, going on after short writes and interrupted calls; false, with errno
    /// telling why, when a write fails.
    static bool writeAll(int fd, const void* bytes, std::size_t size);
};

} // namespace common
