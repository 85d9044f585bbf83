#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The collections of the database that the app uses, each with its owner rule; every other
/// node belongs to nobody, so nobody may read or write it:
/// - "authenticated-users/<uid>" (each app's synchronised annotations under
///   ".../apps/<app>/annotations/<key>"), owned by the <uid>;
/// - "users/<uid>", the registration record of an app whose users live at the top level;
/// - "apps/<app>/users/<uid>", an app's own registration record.
/// Such a node's owner owns everything below it too: the levels of its value. A collection
/// itself ("users", "authenticated-users") belongs to nobody.
class CollectionRules {
public:
    /// The uid that owns the node, or none.
    static std::optional<std::string> owner(std::string_view node);
    static bool owns(const std::string& uid, std::string_view node);
    /// The segments of the owned node at or above the node (2 for "users/<uid>/a"), or 0 for a
    /// node that nobody owns.
    static std::size_t root(std::string_view node);
};

}  // namespace cloudbridge::service
