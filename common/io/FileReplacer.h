#pragma once

#include <cstddef>
#include <string>

namespace common {

/// Replaces a file's content as one step: the bytes go to a new file beside the path, are
/// flushed to disk and renamed over the path, so the path holds either its old content or
/// the whole new one, and no partly written file is ever left behind.
class FileReplacer {
public:
    /// False, with the failed step, the path and the system's reason in `error`, when any step
    /// fails; the temporary file is then removed.
    static bool replace(const std::string& path, const void* bytes, std::size_t size, std::string& error);
};

} // namespace common
