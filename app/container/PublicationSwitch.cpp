#include "container/PublicationSwitch.h"

#include "context/Constants.h"

#include "common/io/FileReplacer.h"
#include "common/json/JsonWriter.h"
#include "common/lang/Log.h"

#include "platform/core/MainQueue.h"
#include "rizezivor/applibrary/FactoryCommon.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace app {
namespace {

const char* const kArchiveName = "assets.zip";
const char* const kRecordName = "appdata.json";

/// A new empty folder beside the AppAssets folder, on the same file system so the swap is a rename.
std::filesystem::path makeSiblingFolder(const std::filesystem::path& appAssetsFolder, const char* tag) {
    std::error_code ec;
    std::filesystem::create_directories(appAssetsFolder.parent_path(), ec);
    std::string pattern = appAssetsFolder.string() + tag + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

void removeQuietly(const std::filesystem::path& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) KAV_LOG_WARNING("cannot remove " + path.string() + ": " + ec.message());
}

}  // namespace

struct PublicationSwitch::State {
    std::atomic<bool> cancel{false};
    bool alive = true;    // main thread only: false once the owner is gone
    bool running = false; // main thread only
};

void PublicationSwitch::postOutcome(const std::shared_ptr<State>& state, const Outcome& prepared,
                                    const std::filesystem::path& staging, const std::filesystem::path& appAssets,
                                    const BeforeSwap& beforeSwap, const Completion& completion) {
    platform::mainQueue().post([state, prepared, staging, appAssets, beforeSwap, completion] {
        state->running = false;
        if (!state->alive) {
            removeQuietly(staging);
            return;
        }
        auto outcome = prepared.success() ? PublicationSwitch::commit(staging, appAssets, beforeSwap) : prepared;
        if (!outcome.success()) removeQuietly(staging);
        if (completion) completion(outcome);
    });
}

PublicationSwitch::PublicationSwitch(std::filesystem::path appAssetsFolder, Options options)
    : mAppAssetsFolder(std::move(appAssetsFolder)), mOptions(std::move(options)),
      mState(std::make_shared<State>()) {}

PublicationSwitch::~PublicationSwitch() {
    if (mOptions.fetcher && mState->running) mOptions.fetcher->cancel();
    mState->alive = false;
    mState->cancel = true;
    if (mWorker.joinable()) mWorker.join();
}

bool PublicationSwitch::isRunning() const { return mState->running; }

bool PublicationSwitch::start(const std::string& url, BeforeSwap beforeSwap, Progress progress,
                              Completion completion) {
    if (mState->running) return false;
    if (mWorker.joinable()) mWorker.join();  // the previous worker has posted its result already
    if (mOptions.fetcher) return startFetch(url, std::move(beforeSwap), std::move(progress), std::move(completion));
    const std::filesystem::path staging = makeSiblingFolder(mAppAssetsFolder, ".incoming-");
    if (staging.empty()) {
        Outcome outcome{Failure::Processing, "cannot make a folder beside " + mAppAssetsFolder.string()};
        std::shared_ptr<State> state = mState;
        platform::mainQueue().post([state, completion, outcome] {
            if (state->alive && completion) completion(outcome);
        });
        return true;
    }
    mState->running = true;
    mWorker = std::thread([state = mState, options = mOptions, appAssets = mAppAssetsFolder, staging, url,
                           beforeSwap = std::move(beforeSwap), progress = std::move(progress),
                           completion = std::move(completion)]() mutable {
        // Progress goes to the main thread at most once per whole percent (or 256 KiB while the
        // size is unknown), so a fast transfer does not flood the queue.
        long lastStep = -1;
        auto report = [&](double fraction, std::uint64_t bytes) {
            const long step = fraction >= 0 ? static_cast<long>(std::floor(fraction * 100))
                                            : static_cast<long>(bytes / (256 * 1024));
            if (step == lastStep || !progress) return;
            lastStep = step;
            platform::mainQueue().post([state, progress, fraction, bytes] {
                if (state->alive && state->running) progress(fraction, bytes);
            });
        };
        postOutcome(state, prepare(url, staging, options, report, &state->cancel), staging, appAssets, beforeSwap,
                    completion);
    });
    return true;
}

bool PublicationSwitch::startFetch(const std::string& url, BeforeSwap beforeSwap, Progress progress,
                                   Completion completion) {
    const std::shared_ptr<State> state = mState;
    const auto fail = [&](const std::string& error) {
        platform::mainQueue().post([state, completion, error] {
            if (state->alive && completion) completion({Failure::Download, "download failed: " + error});
        });
        return true;
    };
    if (!protocolAllowed(url, mOptions.download.protocols)) return fail("the address's protocol is not allowed");
    mState->running = true;
    auto shown = [state, progress](double fraction, std::uint64_t bytes) {
        if (state->alive && state->running && progress) progress(fraction, bytes);
    };
    auto done = [this, state, url, beforeSwap, completion](const ArchiveFetcher::Result& result) {
        if (state->alive) onFetched(url, result, beforeSwap, completion);
    };
    if (!mOptions.fetcher->fetch(url, mAppAssetsFolder / kArchiveName, mOptions.download.maxBytes, shown, done)) {
        mState->running = false;
        return fail("the archive's download cannot start");
    }
    return true;
}

void PublicationSwitch::onFetched(const std::string& url, const ArchiveFetcher::Result& result, BeforeSwap beforeSwap,
                                  Completion completion) {
    if (!result.success) {
        mState->running = false;
        const Failure failure = result.unusable ? Failure::Processing : Failure::Download;
        if (completion) completion({failure, (result.unusable ? "unusable archive: " : "download failed: ") + result.error});
        return;
    }
    const std::filesystem::path staging = makeSiblingFolder(mAppAssetsFolder, ".incoming-");
    const std::filesystem::path archive = mAppAssetsFolder / kArchiveName;
    if (staging.empty()) {
        mState->running = false;
        if (completion) completion({Failure::Processing, "cannot make a folder beside " + mAppAssetsFolder.string()});
        return;
    }
    if (mWorker.joinable()) mWorker.join();
    mWorker = std::thread([state = mState, options = mOptions, appAssets = mAppAssetsFolder, staging, archive, url,
                           result, beforeSwap = std::move(beforeSwap), completion = std::move(completion)] {
        postOutcome(state, unpackArchive(archive, staging, url, result.eTag, result.lastModified, options), staging,
                    appAssets, beforeSwap, completion);
    });
}

PublicationSwitch::Outcome PublicationSwitch::prepare(const std::string& url, const std::filesystem::path& staging,
                                                      const Options& options,
                                                      const PublicationDownload::Progress& progress,
                                                      const std::atomic<bool>* cancel) {
    const std::filesystem::path archive = staging / kArchiveName;
    const PublicationDownload::Result download =
        PublicationDownload::fetch(url, archive, options.download, progress, cancel);
    if (!download.success) return {Failure::Download, "download failed: " + download.error};
    return unpackArchive(archive, staging, url, download.eTag, download.lastModified, options);
}

PublicationSwitch::Outcome PublicationSwitch::unpackArchive(const std::filesystem::path& archive,
                                                            const std::filesystem::path& staging,
                                                            const std::string& url, const common::String& eTag,
                                                            const common::String& lastModified,
                                                            const Options& options) {
    const std::filesystem::path assets = staging / Constants::AssetsFolderName.toUtf8();
    std::error_code ec;
    std::filesystem::create_directory(assets, ec);
    if (ec) return {Failure::Processing, "cannot make the assets folder: " + ec.message()};
    try {
        ArchiveUnpacker::unpack(archive, assets, options.limits);
    } catch (const ArchiveError& error) {
        return {Failure::Processing, std::string("unpack refused: ") + error.what()};
    }
    if (!hasDefinitionFile(assets)) return {Failure::Processing, "the archive holds no app definition file"};

    const std::string record = recordJson(common::String::fromUtf8(url), eTag, lastModified);
    std::string writeError;
    if (!common::FileReplacer::replace((assets / kRecordName).string(), record.data(), record.size(), writeError)) {
        KAV_LOG_ERROR("Didn't save appdata.json: " + writeError);
        return {Failure::Processing, "cannot write the record: " + writeError};
    }
    std::filesystem::remove(archive, ec);
    if (ec) KAV_LOG_WARNING("Error: cannot delete the archive: " + ec.message());
    return {};
}

PublicationSwitch::Outcome PublicationSwitch::commit(const std::filesystem::path& staging,
                                                     const std::filesystem::path& appAssetsFolder,
                                                     const BeforeSwap& beforeSwap) {
    if (beforeSwap) beforeSwap();
    std::error_code ec;
    std::filesystem::path old;
    if (std::filesystem::exists(std::filesystem::symlink_status(appAssetsFolder, ec))) {
        old = makeSiblingFolder(appAssetsFolder, ".previous-");
        if (old.empty()) return {Failure::Processing, "cannot make a folder beside " + appAssetsFolder.string()};
        // Renaming a folder over an empty folder replaces it.
        std::filesystem::rename(appAssetsFolder, old, ec);
        if (ec) {
            removeQuietly(old);
            return {Failure::Processing, "cannot move the previous publication aside: " + ec.message()};
        }
    }
    std::filesystem::rename(staging, appAssetsFolder, ec);
    if (ec) {
        std::error_code back;
        if (!old.empty()) std::filesystem::rename(old, appAssetsFolder, back);
        return {Failure::Processing, "cannot put the new publication in place: " + ec.message()};
    }
    removeQuietly(old);
    return {};
}

bool PublicationSwitch::protocolAllowed(const std::string& url, const std::string& protocols) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = url.substr(0, colon);
    std::size_t from = 0;
    while (from <= protocols.size()) {
        const auto comma = std::min(protocols.find(',', from), protocols.size());
        if (protocols.compare(from, comma - from, scheme) == 0) return true;
        from = comma + 1;
    }
    return false;
}

bool PublicationSwitch::hasDefinitionFile(const std::filesystem::path& assetsFolder) {
    // The same choice the context makes when it loads the folder.
    common::StringList names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(assetsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(common::String::fromUtf8(it->path().filename().string()));
    }
    if (ec) return false;
    std::sort(names.begin(), names.end());
    const common::String chosen = rizezivor::FactoryCommon::getConfigFilename(names);
    return !chosen.isNull() && !chosen.isEmpty();
}

std::string PublicationSwitch::recordJson(const common::String& url, const common::String& eTag,
                                          const common::String& lastModified) {
    common::String out(u"{");
    auto member = [&out](std::u16string_view key, const common::String& value, bool last) {
        common::JsonWriter::appendQuoted(out, key);
        out += u":";
        common::JsonWriter::appendQuoted(out, value.isNull() ? std::u16string_view(u"") : std::u16string_view(value));
        if (!last) out += u",";
    };
    member(u"url", url, false);
    member(u"etag", eTag, false);
    member(u"last-modified", lastModified, true);
    out += u"}";
    return out.toUtf8();
}

}  // namespace app
