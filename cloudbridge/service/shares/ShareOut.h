#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>

namespace cloudbridge::service {

/// Places shared between clients (jobs or reads waiting for their turn, connections open): how
/// many each client address, address block and account holds (ClientKeys), each key counted on
/// its own, and how far each key's turns have come (in its user's own measure: a round, a time
/// used), so that when the places are full the client holding most is the one that gives way. A
/// client holds as much as the most of its keys does: the addresses of one block, or the many
/// addresses of one account, hold their places together. A key that holds nothing is kept with
/// its turn until it is forgotten.
class ShareOut {
public:
    /// One key's part.
    struct Share {
        std::size_t holding = 0;
        std::int64_t turn = 0;
    };
    /// A client's keys' parts as they stand (none for a key not known, or for no account); valid
    /// while the client holds a place, as a key is forgotten only while it holds nothing.
    using Holder = std::array<const Share*, 3>;
    /// What decides who gives way in full places: the most its client holds, then the greater
    /// `then` (its user's: the latest turn), then the greater `order` (the latest to come); the
    /// greatest gives way.
    struct Weight {
        std::size_t holding;
        std::int64_t then;
        std::uint64_t order;
        auto operator<=>(const Weight&) const = default;
    };

    /// One place more for each of the client's keys, those not yet known made at `turn`.
    void hold(const ClientKeys& client, std::int64_t turn = 0);
    /// What becomes of a key that a release leaves holding nothing.
    enum class Emptied { Kept, Forgotten };
    /// One place fewer for each of them.
    void release(const ClientKeys& client, Emptied emptied = Emptied::Kept);
    Holder find(const ClientKeys& client) const;
    /// The key's part, made at `turn` when it is not known.
    Share& at(const std::string& key, std::int64_t turn = 0);
    std::size_t holdingOf(const std::string& key) const;
    /// The most any of the holder's keys holds.
    static std::size_t holding(const Holder& holder);
    /// The latest of the holder's keys' turns, and `least` at least.
    static std::int64_t turn(const Holder& holder, std::int64_t least = 0);

    /// Of the places [first, last), the one that gives way: the greatest weight, the first of
    /// equals. Each place is weighed once, in order.
    template <class Place, class WeightOf>
    static Place yielding(Place first, Place last, WeightOf weightOf) {
        Place most = first;
        if (first == last) return last;
        Weight greatest = weightOf(*first);
        for (Place at = std::next(first); at != last; ++at)
            if (const Weight weight = weightOf(*at); weight > greatest) {
                greatest = weight;
                most = at;
            }
        return most;
    }

    /// Forgets the keys that hold nothing and whose part `done` takes.
    template <class Done>
    void forget(Done done) {
        std::erase_if(mShares, [&done](const auto& share) { return share.second.holding == 0 && done(share.second); });
    }
    /// Past `most` keys, forgets those that hold nothing with the earliest turns, down to half of `most`.
    void bound(std::size_t most);
    std::size_t size() const { return mShares.size(); }

private:
    std::unordered_map<std::string, Share> mShares;
};

}  // namespace cloudbridge::service
