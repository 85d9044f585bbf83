#pragma once

#include "container/ArchiveFetcher.h"

#include <cstdint>
#include <memory>

namespace app {

class AppDownloadItem;
class DownloadManager;

/// A publication switch's archive as an AppDownloadItem of the app's download manager: the
/// manager's session fetches it (resuming a cut part), checks its entries' checksums and puts it
/// in place; its events become the switch's progress and end. One fetch at a time; main thread.
class ManagerArchiveFetcher : public ArchiveFetcher {
public:
    explicit ManagerArchiveFetcher(DownloadManager& manager);
    ~ManagerArchiveFetcher() override;

    bool fetch(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBytes, Progress progress,
               Done done) override;
    void cancel() override;

private:
    void stopListening();

    DownloadManager& mManager;
    std::shared_ptr<AppDownloadItem> mItem;
    std::uint64_t mSubscription = 0;
};

}  // namespace app
