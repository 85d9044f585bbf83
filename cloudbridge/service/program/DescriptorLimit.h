#pragma once

#include "cloudbridge/service/front/HttpFront.h"
#include "cloudbridge/service/base/ServiceLimits.h"

#include <cstddef>

namespace cloudbridge::service {

/// The open descriptors a serving process may hold. Its soft limit is raised to its hard one at
/// start; it needs one for each connection it holds (the connection's socket, which a lingering
/// close keeps too, counted in the connection gate) beside those it keeps for itself: its
/// database connections (the statement, accounts and storage workers', the read lane's and the
/// large reads'), the pipes of the mail program, the connections to the store, one for a
/// connection taken only to be refused at a cap, and its standard ones, its loop's and its
/// libraries'. A --max-connections the limit cannot hold is refused at start.
class DescriptorLimit {
public:
    /// What one connection holds.
    static constexpr std::size_t PerConnection = 1;

    /// Raises the soft limit of open files to the hard one; the limit then (the soft one where
    /// it cannot be raised).
    static std::size_t raise();
    /// What a process holds besides its connections.
    static std::size_t reserve(const FrontSettings& front, const ServiceLimits& limits);
    /// The most connections a process can hold within the limit.
    static std::size_t connectionsWithin(std::size_t limit, const FrontSettings& front, const ServiceLimits& limits);
};

}  // namespace cloudbridge::service
