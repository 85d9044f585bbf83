#include "reelwright/src/slideshow/TemplateFiles.h"

#include "reelwright/src/helper/RunStop.h"

#include <algorithm>
#include <sys/stat.h>

namespace reelwright::slideshow {

using common::String;
namespace fs = std::filesystem;

namespace {

/// The path made absolute, its links followed as far as they exist, "." and ".." resolved.
fs::path resolvedRealPath(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    fs::path real = fs::weakly_canonical(absolute, error);
    return (error ? absolute : real).lexically_normal();
}

bool isPathWithin(const fs::path& path, const fs::path& root) {
    // A root written with its closing slash has an empty last part.
    auto rootEnd = root.end();
    if (rootEnd != root.begin() && std::prev(rootEnd)->empty()) --rootEnd;
    return std::mismatch(root.begin(), rootEnd, path.begin(), path.end()).first == rootEnd;
}

} // namespace

TemplateFiles::TemplateFiles(const String& folder, const std::vector<String>& namedFolders) : mFolder(folder) {
    mRoots.push_back(resolvedRealPath(folder.isEmpty() ? fs::path(".") : fs::path(folder.toUtf8())));
    for (const String& named : namedFolders) {
        if (!named.isEmpty()) mRoots.push_back(resolvedRealPath(fs::path(named.toUtf8())));
    }
}

bool TemplateFiles::isAllowed(const fs::path& path) const {
    const fs::path real = resolvedRealPath(path);
    return std::any_of(mRoots.begin(), mRoots.end(), [&](const fs::path& root) { return isPathWithin(real, root); });
}

String TemplateFiles::resolve(const String& text, const char* what, std::size_t slide) const {
    const fs::path joined((mFolder + text).toUtf8());
    std::error_code error;
    const fs::path absolute = fs::absolute(joined, error);
    const fs::path path = (error ? joined : absolute).lexically_normal();
    if (!isAllowed(path)) {
        helper::check(u"slide " + String::number(static_cast<long long>(slide) + 1) + u": the " + String::fromUtf8(what) +
                      u" \"" + text + u"\" is outside the template's folder (" +
                      String::fromUtf8(mRoots.front().string()) +
                      u"); a template's pictures and sounds are read only from inside it or from a folder named "
                      u"with -o or -td");
    }
    // A named pipe would hold its reader (this tool or ffmpeg) for ever; a missing file is
    // told by the step that reads it.
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        helper::check(u"slide " + String::number(static_cast<long long>(slide) + 1) + u": the " + String::fromUtf8(what) +
                      u" \"" + text + u"\" is not a regular file");
    }
    return String::fromUtf8(path.string());
}

} // namespace reelwright::slideshow
