#pragma once

#include "YouVersion/YVBibleItem.h"
#include "YouVersion/YVBookItem.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionManager.h"
#include "YouVersion/YouVersionStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace app {

/// Adds a Bible of the platform: the network phase (the Bible, the app connection, its books)
/// on a worker thread, then the commit on the main thread: the library checked again, the
/// collection registered with the book manager and its file written. The library and the book
/// manager are touched on the main thread only; one add per Bible runs at a time, a second
/// request for the same Bible waits for the first one's answer.
class YouVersionBibleAdder : public std::enable_shared_from_this<YouVersionBibleAdder> {
public:
    using Outcome = YouVersionManager::AddOutcome;
    using Done = std::function<void(const Outcome&)>;

    struct Settings {
        std::shared_ptr<const YouVersionClient> client;
        /// The "YouVersion" folder of the support folder.
        std::filesystem::path storeBase;
        /// The admin credentials, deciphered for one add; none in a build without them.
        std::function<std::optional<YouVersionClient::AdminCredentials>()> admin = {};
        common::String packageName = {};
    };

    explicit YouVersionBibleAdder(Settings settings);

    /// Main thread. done runs on the main queue with the collection's id (an existing
    /// collection's for a Bible the library holds already) or the error; code 7, and nothing
    /// kept, when another context than the one of the call is shared by then (a publication
    /// switched meanwhile).
    void add(const YVBibleItem& bible, Done done);
    /// The main-thread phase: the collection of the library for the Bible when there is one,
    /// else the new collection registered and stored (code 7, and nothing kept, when it cannot
    /// be stored: the run would show a Bible that the next start no longer has).
    Outcome commit(const YVBibleItem& bible, const YVBookItems& books);

    /// The id of the library's collection for the Bible; null when it has none.
    static common::String existingCollectionId(std::int64_t bibleId);

private:
    void finish(std::int64_t bibleId, const Outcome& outcome);

    Settings mSettings;
    YouVersionStore mStore;
    /// Bibles being added, each with the callers waiting for it (main thread only).
    std::map<std::int64_t, std::vector<Done>> mInFlight;
};

}  // namespace app
