#pragma once

#include "cloudbridge/service/base/ServiceLimits.h"
#include "cloudbridge/service/storage/StorageClaims.h"

#include <mutex>
#include <string>
#include <vector>

namespace cloudbridge::service {

/// Objects the store stored whose count in their identity's quota then failed (the database
/// failed after the store answered): each is logged and kept here, and counted by the next of the
/// process's workers that reaches the database for the storage front (before its own upload's
/// claim, or at the sweep), so that what was stored always counts. Safe to use from several threads.
class UncountedUploads {
public:
    /// The upload is logged with `why` (never the fault's text, which may quote values) and kept.
    void add(const StorageClaims::Upload& upload, const std::string& why);
    /// Counts the kept uploads on `claims`; those it could not count stay kept and the fault goes on.
    void countOn(StorageClaims& claims, const ServiceLimits& limits);

private:
    std::mutex mMutex;
    std::vector<StorageClaims::Upload> mUploads;
};

}  // namespace cloudbridge::service
