/*
 * Does the disk work for one log line: checks the path, rotates a full regular file, then opens,
 * appends and closes, and reports no failure to the caller.
 */
#include "WebServer/ServerLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace app {

void ServerLogFile::write(const std::string& line) const {
    if (!fileLogURL) return;
    const std::string path = fileLogURL->string();
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= RotateSize) {
        std::rename(path.c_str(), (path + ".1").c_str());
    }
    // Never through a link put in the file's place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    std::size_t written = 0;
    // A write may take only part of the line, so the loop goes on from the first unwritten byte.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace app
