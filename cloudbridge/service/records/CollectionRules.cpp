/*
 * Decides who owns a database node by matching its path, cut at the slashes, against a fixed table
 * of patterns. The owner's uid is read out of the path itself, so nothing is looked up. The first
 * pattern that matches gives both the owner and the depth of the owned node.
 */
#include "cloudbridge/service/records/CollectionRules.h"

#include <array>
#include <vector>

namespace cloudbridge::service {

namespace {

/// A collection's node pattern: literal segments, "*" for any one segment, "$uid" for the
/// owner's; the pattern's nodes and everything below them are the owner's.
struct Rule {
    std::vector<std::string_view> segments;
};

const std::array<Rule, 3> Rules{{
    {{"authenticated-users", "$uid"}},
    {{"users", "$uid"}},
    {{"apps", "*", "users", "$uid"}},
}};

// Empty segments are kept: "users//a" gives "users", "" and "a", and an empty node one empty
// segment, which match refuses. The views point into the node's text, which must outlive them.
std::vector<std::string_view> split(std::string_view node) {
    std::vector<std::string_view> out;
    for (;;) {
        std::size_t slash = node.find('/');
        out.push_back(node.substr(0, slash));
        if (slash == std::string_view::npos) return out;
        node.remove_prefix(slash + 1);
    }
}

std::optional<std::string> match(const Rule& rule, const std::vector<std::string_view>& segments) {
    if (segments.size() < rule.segments.size()) return std::nullopt;
    std::optional<std::string> owner;
    for (std::size_t i = 0; i < rule.segments.size(); ++i) {
        if (segments[i].empty()) return std::nullopt;
        if (rule.segments[i] == "$uid") owner = std::string(segments[i]);
        else if (rule.segments[i] != "*" && rule.segments[i] != segments[i]) return std::nullopt;
    }
    return owner;
}

}  // namespace

std::optional<std::string> CollectionRules::owner(std::string_view node) {
    const auto segments = split(node);
    for (const auto& rule : Rules)
        if (auto found = match(rule, segments)) return found;
    return std::nullopt;
}

std::size_t CollectionRules::root(std::string_view node) {
    const auto segments = split(node);
    // For "apps/a/users/u1/x" the third rule matches and the result is 4, whatever lies deeper.
    for (const auto& rule : Rules)
        if (match(rule, segments)) return rule.segments.size();
    return 0;
}

bool CollectionRules::owns(const std::string& uid, std::string_view node) {
    auto found = owner(node);
    return !uid.empty() && found && *found == uid;
}

}  // namespace cloudbridge::service
