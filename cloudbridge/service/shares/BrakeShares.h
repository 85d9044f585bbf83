#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixRule.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cloudbridge::service {

/// How a brake keyed on a name that any client may send (an account's address, a mail's
/// recipient) is shared by the prefixes of its requesters' addresses, so that requests from
/// elsewhere cannot use it up against its owner. The subject's uses are counted in one row at
/// each prefix of each requester's address (widest first, below the subject), and its limit is
/// shared by the one rule (PrefixRule) from the widest prefix down between the parts that used it
/// lately, the requester's own among them.
///
/// A request passes while its part fits at each prefix. Where its part does not (a network it
/// shares with another requester used the share up), it passes still when its part one prefix
/// narrower fits, holds less than its share there and a sibling part holds more than that share,
/// while the wider part stays within twice its own share: so the parts that used their shares up
/// are held, the requester's own network keeps its share whatever others send, and the
/// newcomers of a network together take no more than its share again.
class BrakeShares {
public:
    static constexpr std::size_t Levels = ClientKeys::Levels;

    /// The subject's uses at one prefix of the requester's address.
    struct Level {
        std::size_t partsAbout = 1;  // of the parent's parts that used the subject lately, the own counted
        long long own = 0;           // what the requester's part used
        long long heaviest = 0;      // the most any other of the parent's parts used
    };

    /// The keys of the subject's rows along the client's prefixes, widest first (one for an
    /// address that is not IP, whose prefixes are all its text).
    static std::vector<std::string> keys(const std::string& subject, const std::string& client);
    /// The first key of the parts below `parent`'s row, and the key past the last.
    static std::string partsFrom(const std::string& parent);
    static std::string partsTo(const std::string& parent);
    /// The shares of `whole` along the levels (in the levels' unit times `unit`), widest first.
    static std::vector<long long> shares(long long whole, const std::vector<Level>& levels, long long unit = 1);
    /// Whether the request, adding `taken` at each level, passes by the rule above;
    /// `fits(level, share)`: the requester's part fits there.
    static bool passes(const std::vector<Level>& levels, const std::vector<long long>& shares, long long taken,
                       const std::function<bool(std::size_t, long long)>& fits);
};

}  // namespace cloudbridge::service
