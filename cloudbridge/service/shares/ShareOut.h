#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace cloudbridge::service {

/// What each client address, address block and account holds of something with caps (a
/// queue's places, the open connections), each key counted on its own (ClientKeys::counted), so
/// that a cap per address, block or account can be judged in one step. A key that holds nothing
/// is forgotten.
class ShareOut {
public:
    /// One place more for each of the client's keys.
    void hold(const ClientKeys& client);
    /// One place fewer for each of them.
    void release(const ClientKeys& client);
    std::size_t holdingOf(const std::string& key) const;
    std::size_t size() const { return mHolding.size(); }

private:
    std::unordered_map<std::string, std::size_t> mHolding;  // keys that hold some
};

}  // namespace cloudbridge::service
