#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The title line of an item block: the item's reference, the collection's title, or the
/// collection's custom text with "%reference%" replaced.
class ResourceTitleDisplayType : public common::TextEnum<ResourceTitleDisplayType> {
    KAV_TEXT_ENUM(ResourceTitleDisplayType)
    static constexpr common::EnumEntry kEntries[] = {
        {"REFERENCE", u"reference"}, {"COLLECTION_TITLE", u"collection-title"}, {"CUSTOM", u"custom"}};
    static const ResourceTitleDisplayType REFERENCE;
    static const ResourceTitleDisplayType COLLECTION_TITLE;
    static const ResourceTitleDisplayType CUSTOM;
};

inline constexpr ResourceTitleDisplayType ResourceTitleDisplayType::REFERENCE{0};
inline constexpr ResourceTitleDisplayType ResourceTitleDisplayType::COLLECTION_TITLE{1};
inline constexpr ResourceTitleDisplayType ResourceTitleDisplayType::CUSTOM{2};

} // namespace rizezivor
