#pragma once

#include <cstdint>
#include <string>

namespace cloudbridge {

/// Keys for new records made by the client: 8 characters of the time in milliseconds and 12
/// random ones, in an alphabet whose byte order is its value order, so keys sort by creation.
/// Keys made in one millisecond by one process still increase.
class PushId {
public:
    static std::string make(std::uint64_t millisecondsSinceEpoch);
    static std::string make();
};

}  // namespace cloudbridge
