#include "common/io/FileReplacer.h"

#include "common/io/DescriptorWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace common {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool FileReplacer::isTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos) return false;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && isDigits(rest.substr(0, dash)) && isDigits(rest.substr(dash + 1));
}

long FileReplacer::temporaryOwner(std::string_view name) {
    if (!isTemporaryName(name)) return 0;
    const std::string_view rest = name.substr(name.rfind(kTemporaryMark) + kTemporaryMark.size());
    long pid = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.find('-'), pid);
    if (failure != std::errc() || pid <= 0 || pid > 0x7fffffffL) return 0;
    return pid;
}

bool FileReplacer::isLeftOver(std::string_view name) {
    const long pid = temporaryOwner(name);
    // This process's own files may be in the middle of a replacement on another thread; a
    // process that runs (or that this one may not signal) may still rename its file.
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void FileReplacer::removeLeftOvers(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    const std::string prefix = name + std::string(kTemporaryMark);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view entryName = entry->d_name;
        // Only the temporary files of this very path: "<name>.tmp-<pid>-<n>", nothing longer.
        if (entryName.size() <= prefix.size() || entryName.substr(0, prefix.size()) != prefix) continue;
        if (entryName.rfind(kTemporaryMark) != name.size() || !isLeftOver(entryName)) continue;
        ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

bool FileReplacer::replace(const std::string& path, const void* bytes, std::size_t size, std::string& error) {
    return replace(path, bytes, size, error, 0666);
}

bool FileReplacer::replace(const std::string& path, const void* bytes, std::size_t size, std::string& error,
                           unsigned mode) {
    static std::atomic<unsigned> sequence{0};
    removeLeftOvers(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
        // O_EXCL: never write through a file or link that is already there.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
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
