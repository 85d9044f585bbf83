/*
 * Lets a step build its output under a temporary name and puts it in place with one rename. The
 * constructor creates the temporary in the destination's own folder, which keeps the rename within
 * one folder. The step must have finished writing to temporaryPath() before commit() is called;
 * without a successful commit the destructor unlinks the temporary.
 */
#include "reelwright/src/os/WholeFile.h"

#include "reelwright/src/helper/RunStop.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace reelwright::osutil {

using common::String;

namespace {

String reason(const char* what, const std::string& path, int error) {
    return String::fromUtf8(std::string(what) + " " + path + ": " + std::strerror(error));
}

/// The mode a file made now would get: 0666 without the file-creation mask, read from the
/// process's status so that the mask is never changed, not even for a moment.
mode_t newFileMode() {
    // Used when the status file cannot be opened or has no "Umask:" line; it leads to mode 0644.
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                // The mask is written in octal: "0027" leads to 0666 without 027, which is 0640.
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

} // namespace

WholeFile::WholeFile(const String& destination) : mDestination(destination) {
    const std::filesystem::path target(destination.toUtf8());
    const std::string extension = target.extension().string();
    // For "out/film.mp4" the pattern is "out/.film.mp4-XXXXXX.mp4".
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + "-XXXXXX" + extension)).string();
    // mkstemps needs the length of the text after the X characters, 4 for ".mp4", and writes the
    // name it chose into pattern.
    int fd = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (fd < 0) {
        helper::check(reason("create", pattern, errno));
    }
    ::close(fd);
    mTemporary = String::fromUtf8(pattern);
}

WholeFile::~WholeFile() {
    if (!mCommitted) {
        ::unlink(mTemporary.toUtf8().c_str());
    }
}

void WholeFile::commit() {
    const std::string temporary = mTemporary.toUtf8();
    const std::string destination = mDestination.toUtf8();
    // mkstemps creates the file with mode 0600. Changing it before the rename means the new file
    // never stands at the destination with the narrower mode.
    if (::chmod(temporary.c_str(), newFileMode()) != 0) {
        helper::check(reason("chmod", temporary, errno));
    }
    if (::rename(temporary.c_str(), destination.c_str()) != 0) {
        helper::check(reason("rename", destination, errno));
    }
    // Set only after the rename has worked, so until then the destructor still removes the
    // temporary.
    mCommitted = true;
}

} // namespace reelwright::osutil
