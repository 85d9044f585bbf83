/*
 * Turns the storage front on, keeping the pool's keys and building the storage service over a
 * relay given their endpoint and key pair.
 */
#include "cloudbridge/service/routing/ServiceShared.h"

namespace cloudbridge::service {

void ServiceShared::setStoragePool(const StorageKeys& keys) {
    pool = keys;
    storage = std::make_unique<StorageService>(grant, keys.bucket,
                                               StorageRelay({keys.endpoint, keys.accessKeyId, keys.secretKey}));
}

}  // namespace cloudbridge::service
