#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Which title the navigation bar shows above a contents screen. The text is the form used in
/// the contents file's "title-type" feature.
class ContentsTitleType : public common::TextEnum<ContentsTitleType> {
    KAV_TEXT_ENUM(ContentsTitleType)
    static constexpr common::EnumEntry kEntries[] = {
        {"APP_NAME", u"app-name"},
        {"CUSTOM_TITLE", u"custom"},
        {"SCREEN_TITLE", u"screen"},
        {"NO_TITLE", u"none"},
    };
    static const ContentsTitleType APP_NAME;
    static const ContentsTitleType CUSTOM_TITLE;
    static const ContentsTitleType SCREEN_TITLE;
    static const ContentsTitleType NO_TITLE;
};

inline constexpr ContentsTitleType ContentsTitleType::APP_NAME{0};
inline constexpr ContentsTitleType ContentsTitleType::CUSTOM_TITLE{1};
inline constexpr ContentsTitleType ContentsTitleType::SCREEN_TITLE{2};
inline constexpr ContentsTitleType ContentsTitleType::NO_TITLE{3};

} // namespace rizezivor
