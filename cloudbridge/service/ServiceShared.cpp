#include "cloudbridge/service/ServiceShared.h"

namespace cloudbridge::service {

void ServiceShared::setStoragePool(const StorageKeys& keys) {
    pool = keys;
    const std::string region = keys.poolId.substr(0, keys.poolId.find(':'));
    storage = std::make_unique<StorageService>(grant, keys.bucket,
                                               StorageRelay({keys.endpoint, region, keys.accessKeyId, keys.secretKey}));
}

}  // namespace cloudbridge::service
