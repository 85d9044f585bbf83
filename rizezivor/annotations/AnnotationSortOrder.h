#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The orders in which annotation lists can be shown, with the text under which the app
/// stores the chosen order.
class AnnotationSortOrder : public common::TextEnum<AnnotationSortOrder> {
    KAV_TEXT_ENUM(AnnotationSortOrder)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"REFERENCE", u"book"},
        {"DATE_MODIFIED", u"date-modified"},
        {"COLOR", u"color"},
    };
    static const AnnotationSortOrder NONE;
    static const AnnotationSortOrder REFERENCE;
    static const AnnotationSortOrder DATE_MODIFIED;
    static const AnnotationSortOrder COLOR;
};

inline constexpr AnnotationSortOrder AnnotationSortOrder::NONE{0};
inline constexpr AnnotationSortOrder AnnotationSortOrder::REFERENCE{1};
inline constexpr AnnotationSortOrder AnnotationSortOrder::DATE_MODIFIED{2};
inline constexpr AnnotationSortOrder AnnotationSortOrder::COLOR{3};

} // namespace rizezivor
