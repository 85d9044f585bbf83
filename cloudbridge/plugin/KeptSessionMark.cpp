#include "cloudbridge/plugin/KeptSessionMark.h"

#include "common/lang/Log.h"

#include <glib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace cloudbridge {

namespace {

constexpr const char* KeptWord = "kept";
constexpr const char* DroppedWord = "dropped";

std::filesystem::path dataFolder() {
    // The base-directory convention ignores a relative XDG_DATA_HOME.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share";
    return {};
}

/// Writes the text into a new file and waits until it is on the disk; empty when done, else why not.
std::string writtenToDisk(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    std::string failed;
    for (std::size_t at = 0; at < text.size() && failed.empty();) {
        const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) failed = wrote < 0 ? std::strerror(errno) : "nothing written";
        else at += static_cast<std::size_t>(wrote);
    }
    if (failed.empty() && ::fsync(fd) != 0) failed = std::strerror(errno);
    if (::close(fd) != 0 && failed.empty()) failed = std::strerror(errno);
    return failed;
}

/// The folder's entries on the disk too (the rename); a folder that cannot be synced changes nothing.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path KeptSessionMark::fileFor(const std::string& accountsService, const std::string& project) {
    const std::filesystem::path folder = dataFolder();
    if (folder.empty()) return {};
    const std::string named = accountsService + '\n' + project;
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, named.c_str(), static_cast<gssize>(named.size())), &g_free);
    return folder / "cloudbridge" / ("session-" + std::string(digest.get()).substr(0, 32));
}

KeptSessionMark::State KeptSessionMark::read() const {
    if (mFile.empty()) return State::Unknown;
    std::ifstream in(mFile, std::ios::binary);
    // One short word and its line's end: anything longer or else is nothing known.
    char read[18] = {};
    in.read(read, sizeof read);
    std::string word(read, static_cast<std::size_t>(in.gcount()));
    if (word.empty() || word.back() != '\n') return State::Unknown;
    word.pop_back();
    if (word == KeptWord) return State::Kept;
    if (word == DroppedWord) return State::Dropped;
    return State::Unknown;
}

bool KeptSessionMark::write(State state) const {
    if (mFile.empty()) {
        KAV_LOG_WARNING("the kept session's mark has no place: no data folder");
        return false;
    }
    std::error_code error;
    if (state == State::Unknown) {
        std::filesystem::remove(mFile, error);
        if (error) KAV_LOG_WARNING("the kept session's mark could not be removed: " + error.message());
        return !error;
    }
    std::filesystem::create_directories(mFile.parent_path(), error);
    // Written beside, on the disk, and put in place whole: a kill or a power cut leaves the old
    // word or the new.
    const std::filesystem::path written = mFile.string() + ".new";
    const std::string word = std::string(state == State::Kept ? KeptWord : DroppedWord) + '\n';
    if (const std::string failed = writtenToDisk(written, word); !failed.empty()) {
        KAV_LOG_WARNING("the kept session's mark could not be written: " + failed);
        std::filesystem::remove(written, error);
        return false;
    }
    std::filesystem::rename(written, mFile, error);
    if (error) {
        KAV_LOG_WARNING("the kept session's mark could not be put in place: " + error.message());
        std::filesystem::remove(written, error);
        return false;
    }
    syncFolder(mFile.parent_path());
    return true;
}

}  // namespace cloudbridge
