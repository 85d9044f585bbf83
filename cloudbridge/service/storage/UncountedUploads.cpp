/*
 * Keeps a mutex-guarded list of stored uploads whose count is still owed, and settles it on
 * whichever claims object a caller brings. A counting pass takes the whole list and puts back what
 * it did not finish.
 */
#include "cloudbridge/service/storage/UncountedUploads.h"

#include "cloudbridge/service/base/ErrorLog.h"

namespace cloudbridge::service {

void UncountedUploads::add(const StorageClaims::Upload& upload, const std::string& why) {
    ErrorLog::print("cloudbridge-service: an object stored (%lld bytes of identity %s) is not counted in its quota yet "
                    "(%s); it is counted by the next upload\n",
                    upload.bytes, upload.identity.c_str(), why.c_str());
    std::lock_guard lock(mMutex);
    mUploads.push_back(upload);
}

void UncountedUploads::countOn(StorageClaims& claims, const ServiceLimits& limits) {
    std::vector<StorageClaims::Upload> waiting;
    {
        std::lock_guard lock(mMutex);
        // Emptied under the lock, so two workers never count the same upload and add() does not
        // wait on the counting.
        waiting.swap(mUploads);
    }
    for (std::size_t next = 0; next < waiting.size(); ++next) {
        try {
            claims.stored(waiting[next], limits);
        } catch (...) {
            std::lock_guard lock(mMutex);
            // The upload that threw goes back too: of five with a fault at index 2, two are
            // counted and three return, behind any added meanwhile.
            mUploads.insert(mUploads.end(), waiting.begin() + static_cast<std::ptrdiff_t>(next), waiting.end());
            throw;
        }
    }
}

}  // namespace cloudbridge::service
