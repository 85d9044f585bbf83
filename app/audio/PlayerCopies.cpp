// Playable copies: packaged files copied out of the assets under a plain temporary name, and
// WebM and 3GP audio converted (ffmpeg) to WAV and M4A.

#include "audio/Player.h"

#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "platform/audio/CommandRunner.h"

#include <filesystem>

namespace app {

namespace {

bool copyIsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// ffmpeg's arguments: inputs and outputs are named with the "file:" protocol, so that a name
/// can never be read as an option or as another protocol (a network address).
std::vector<std::string> conversionArguments(const std::filesystem::path& source, const std::filesystem::path& target,
                                             std::initializer_list<const char*> options) {
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                  "-i", "file:" + source.string()};
    for (const char* option : options) argv.emplace_back(option);
    argv.push_back("file:" + target.string());
    return argv;
}

}  // namespace

Player::FileUrl Player::prepareTempAudioFile(const std::filesystem::path& url) {
    std::error_code error;
    if (std::filesystem::exists(url, error) && !std::filesystem::remove(url, error)) {
        KAV_LOG_WARNING("Failed to remove " + url.string() + "(Error: " + error.message() + ")");
    }
    return url;
}

Player::FileUrl Player::prepareTempAudioFile(const common::String& nameStart, const common::String& nameEnd) {
    const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
    if (!folder) return std::nullopt;
    // The copy is this program's: another over the data folder plays a chapter of its own.
    const common::String name = ProgramSlot::ownName(*folder, nameStart) + nameEnd;
    if (!common::ContainedPath::isPlainName(name)) return std::nullopt;
    return prepareTempAudioFile(*folder / name.toUtf8());
}

Player::FileUrl Player::makeFilePlayable(const std::filesystem::path& url, const common::String& prefix) {
    const std::string extension = url.has_extension() ? url.extension().string().substr(1) : std::string();
    FileUrl target;
    std::vector<std::string> argv;
    if (extension == "webm") {
        target = prepareTempAudioFile(prefix, u"wav");
        if (!target) return std::nullopt;
        argv = conversionArguments(url, *target, {"-acodec", "pcm_s16le", "-ar", "44100"});
    } else if (extension == "3gp") {
        target = prepareTempAudioFile(prefix, u"m4a");
        if (!target) return std::nullopt;
        argv = conversionArguments(url, *target, {"-c:a", "aac", "-b:a", "256k", "-movflags", "+faststart"});
    } else {
        return url;
    }
    const auto result = platform::CommandRunner::shared().run(argv, ConversionTimeLimit);
    if (result.succeeded() && copyIsRegularFile(*target)) {
        KAV_LOG_INFO("Successully converted " + url.string() + " to " + target->string());
        return target;
    }
    // A failed conversion is no file to play: the player would fail on it (or play a stale one).
    KAV_LOG_WARNING("Failed to convert " + url.string() + " to " + target->string());
    prepareTempAudioFile(*target);
    return std::nullopt;
}

Player::FileUrl Player::getLinkFileUrl(const std::filesystem::path& url, const common::String& filename,
                                       const common::String& prefix) {
    FileUrl result = url;
    if (!filename.endsWith(u".mp3")) {
        prepareTempAudioFile(url);
        const auto& assets = runtimeAssetsUrl();
        const std::optional<std::filesystem::path> source =
            assets && common::ContainedPath::isInside(filename) ? std::optional(*assets / filename.toUtf8()) : std::nullopt;
        if (source && copyIsRegularFile(*source)) {
            std::error_code error;
            if (!std::filesystem::copy_file(*source, url, std::filesystem::copy_options::overwrite_existing, error)) {
                KAV_LOG_WARNING("Failed to copy " + source->string() + " to " + url.string() + "(Error: " +
                                error.message() + ")");
            }
            result = makeFilePlayable(url, prefix);
        }
    }
    if (!result) {
        KAV_LOG_WARNING("Audio URL not found for filename " + filename.toUtf8());
        return std::nullopt;
    }
    if (copyIsRegularFile(*result)) return result;
    // A copy that was not made is no file to play.
    KAV_LOG_WARNING("getLinkFileUrl: Audio file not found: " + result->string());
    return std::nullopt;
}

}  // namespace app
