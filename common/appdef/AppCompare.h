#pragma once

#include <cstdint>
#include <memory>

namespace common {

class AppDefinition;

/// Orders app definitions for lists of app projects: by project name, optionally grouped
/// first by project group. Letter case is ignored (full lower-case mapping, no locale); the
/// keys are then compared code unit by code unit, so the order is neither accent-insensitive
/// nor locale-aware.
class AppCompare {
public:
    explicit AppCompare(bool sortByGroup) : mSortByGroup(sortByGroup) {}

    /// Negative when a sorts before b, 0 when their sort keys are equal, positive after.
    std::int32_t compare(const AppDefinition& a, const AppDefinition& b) const;

    /// Strict ordering for the standard sorting algorithms.
    bool operator()(const AppDefinition& a, const AppDefinition& b) const { return compare(a, b) < 0; }
    bool operator()(const std::shared_ptr<AppDefinition>& a, const std::shared_ptr<AppDefinition>& b) const {
        return compare(*a, *b) < 0;
    }

private:
    const bool mSortByGroup;
};

} // namespace common
