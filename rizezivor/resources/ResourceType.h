#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The kind of a resource collection.
class ResourceType : public common::TextEnum<ResourceType> {
    KAV_TEXT_ENUM(ResourceType)
    static constexpr common::EnumEntry kEntries[] = {
        {"CUSTOM", u"Custom"}, {"DICTIONARY", u"Dictionary"}, {"GUIDE", u"Guide"},
        {"IMAGES", u"Images"}, {"STUDY_NOTES", u"StudyNotes"}, {"VIDEOS", u"Videos"},
    };
    static const ResourceType CUSTOM;
    static const ResourceType DICTIONARY;
    static const ResourceType GUIDE;
    static const ResourceType IMAGES;
    static const ResourceType STUDY_NOTES;
    static const ResourceType VIDEOS;
};

inline constexpr ResourceType ResourceType::CUSTOM{0};
inline constexpr ResourceType ResourceType::DICTIONARY{1};
inline constexpr ResourceType ResourceType::GUIDE{2};
inline constexpr ResourceType ResourceType::IMAGES{3};
inline constexpr ResourceType ResourceType::STUDY_NOTES{4};
inline constexpr ResourceType ResourceType::VIDEOS{5};

} // namespace rizezivor
