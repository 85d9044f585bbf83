#include "cloudbridge/plugin/KeptSessionMark.h"

#include "common/lang/Log.h"

#include <glib.h>

#include <cstdlib>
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
    // Written beside and put in place whole, so that a kill leaves the old word or the new.
    const std::filesystem::path written = mFile.string() + ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << (state == State::Kept ? KeptWord : DroppedWord) << '\n';
        out.close();
        if (!out) {
            KAV_LOG_WARNING("the kept session's mark could not be written");
            std::filesystem::remove(written, error);
            return false;
        }
    }
    std::filesystem::rename(written, mFile, error);
    if (error) KAV_LOG_WARNING("the kept session's mark could not be put in place: " + error.message());
    return !error;
}

}  // namespace cloudbridge
