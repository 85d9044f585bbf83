/*
 * Defines a closed set of display modes that are stored as text and compared as values.
 * ResourceCollection and ResourceCollections write a mode's text into their features and turn it
 * back on reading, so changing a text here makes stored values unrecognised, and those then read
 * as DEFAULT.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How a collection's item blocks are written: collapsible, always open, or as the collections
/// list's default says.
class ResourceBlockDisplayMode : public common::TextEnum<ResourceBlockDisplayMode> {
    KAV_TEXT_ENUM(ResourceBlockDisplayMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"}, {"COLLAPSIBLE", u"collapsible"}, {"ALWAYS_OPEN", u"always-open"}};
    // Only declared here, because the class is still incomplete inside its own body; the values
    // follow below it.
    static const ResourceBlockDisplayMode DEFAULT;
    static const ResourceBlockDisplayMode COLLAPSIBLE;
    static const ResourceBlockDisplayMode ALWAYS_OPEN;

    bool isCollapsible() const noexcept;
    bool isDefault() const noexcept;
};

// The numbers match the positions in kEntries, so the two must be changed together.
inline constexpr ResourceBlockDisplayMode ResourceBlockDisplayMode::DEFAULT{0};
inline constexpr ResourceBlockDisplayMode ResourceBlockDisplayMode::COLLAPSIBLE{1};
inline constexpr ResourceBlockDisplayMode ResourceBlockDisplayMode::ALWAYS_OPEN{2};

// True for COLLAPSIBLE alone. DEFAULT gives false, so it has to be resolved against the list's
// default first, as ResourceCollections::isCollapsible does.
inline bool ResourceBlockDisplayMode::isCollapsible() const noexcept { return *this == COLLAPSIBLE; }
inline bool ResourceBlockDisplayMode::isDefault() const noexcept { return *this == DEFAULT; }

} // namespace rizezivor
