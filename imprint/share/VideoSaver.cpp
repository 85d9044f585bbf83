#include "imprint/share/VideoSaver.h"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace imprint {

namespace {

std::string reasonOf(const std::string& step, const std::filesystem::path& path, const std::error_code& error) {
    return step + " " + path.string() + ": " + error.message();
}

}  // namespace

std::filesystem::path VideoSaver::videosFolder() {
    if (const char* named = g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS)) return named;
    return std::filesystem::path(g_get_home_dir()) / "Videos";
}

std::filesystem::path VideoSaver::freeName(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::error_code ignored;
    std::filesystem::path candidate = folder / name;
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored)); ++number) {
        candidate = folder / (name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string());
    }
    return candidate;
}

VideoSaver::Result VideoSaver::saveInto(const std::filesystem::path& folder, const std::filesystem::path& video) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(video, error)) return "The video " + video.string() + " is missing.";
    // Only the made file's own name is used: no part of its path can lead out of the folder.
    const std::filesystem::path name = video.filename();
    if (name.empty() || name == "." || name == "..") return std::string("The video has no file name.");
    std::filesystem::create_directories(folder, error);
    if (error) return reasonOf("Cannot make the folder", folder, error);
    const std::filesystem::path partial = folder / std::string(".").append(name.string()).append(".partial-").append(std::to_string(::getpid()));
    std::filesystem::copy_file(video, partial, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return reasonOf("Cannot copy the video to", folder, error);
    }
    // A hard link never replaces a file: a name taken meanwhile is met by trying the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path target = freeName(folder, name);
        if (::link(partial.c_str(), target.c_str()) == 0) {
            std::filesystem::remove(partial, error);
            return target;
        }
        if (errno != EEXIST) {
            const std::string reason = "Cannot save the video as " + target.string() + ": " + std::strerror(errno);
            std::filesystem::remove(partial, error);
            return reason;
        }
    }
    std::filesystem::remove(partial, error);
    return "No free name for the video in " + folder.string() + ".";
}

}  // namespace imprint
