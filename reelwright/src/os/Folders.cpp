/*
 * Creates the output folder and a private temporary folder, and removes the temporary one at the
 * end. The path that createTemporaryDirectory returns is the one meant for
 * deleteTemporaryDirectory, and only after the last step that uses it, because the removal is
 * recursive. Failures of mkdtemp and of the removal go to helper::check, while the plain folder
 * creation reports nothing itself.
 */
#include "reelwright/src/os/Folders.h"

#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace reelwright::osutil {

namespace {

void makeIfMissing(const std::string& path) {
    struct stat info{};
    // Anything already at the path, even a regular file, counts as present and is left alone.
    if (::stat(path.c_str(), &info) != 0) {
        ::mkdir(path.c_str(), 0777);
    }
}

std::string systemTemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like one that is not set.
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

} // namespace

common::String Folders::createOutputDirectory(const common::String& path, bool verbose, helper::Console& console) {
    makeIfMissing(path.toUtf8());
    if (verbose) {
        console.errorLine(u"Created directory:  ");
    }
    return path;
}

common::String Folders::createTemporaryDirectory(const common::String& parent, bool verbose,
                                                 helper::Console& console) {
    std::string base;
    if (parent.isEmpty()) {
        base = systemTemporaryFolder();
    } else {
        base = parent.toUtf8();
        makeIfMissing(base);
    }
    // The error code form does not throw on a failed lookup; the path as given is then used
    // instead of the absolute one.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(base, error);
    std::string pattern = (error ? std::filesystem::path(base) : absolute).string();
    // Trims "/data//" to "/data", so that the new name follows a single slash.
    while (pattern.size() > 1 && pattern.back() == '/') {
        pattern.pop_back();
    }
    pattern += "/reelwright-XXXXXX";
    // mkdtemp replaces the six X characters in place, so afterwards pattern is the name of the
    // folder really made.
    if (::mkdtemp(pattern.data()) == nullptr) {
        helper::check(u"mkdir " + common::String::fromUtf8(pattern) + u": " +
                      common::String::fromUtf8(std::strerror(errno)));
    }
    common::String made = common::String::fromUtf8(pattern);
    if (verbose) {
        console.errorLine(u"Created directory:  " + made);
    }
    return made;
}

void Folders::deleteTemporaryDirectory(const common::String& path) {
    std::error_code error;
    std::filesystem::remove_all(path.toUtf8(), error);
    // A folder that is already gone is not an error for remove_all.
    if (error) {
        helper::check(u"unlinkat " + path + u": " + common::String::fromUtf8(error.message()));
    }
}

} // namespace reelwright::osutil
