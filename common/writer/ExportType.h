#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The target a page writer writes for: the app's web views, an EPUB 3 content document,
/// a stand-alone HTML page, or a fragment placed inside another page. Known by name and
/// position only; the texts are the names.
class ExportType : public TextEnum<ExportType> {
    KAV_TEXT_ENUM(ExportType)
    static constexpr EnumEntry kEntries[] = {
        {"APP", u"APP"},
        {"EPUB", u"EPUB"},
        {"HTML", u"HTML"},
        {"PARTIAL_HTML", u"PARTIAL_HTML"},
    };
    static const ExportType APP;
    static const ExportType EPUB;
    static const ExportType HTML;
    static const ExportType PARTIAL_HTML;
};

inline constexpr ExportType ExportType::APP{0};
inline constexpr ExportType ExportType::EPUB{1};
inline constexpr ExportType ExportType::HTML{2};
inline constexpr ExportType ExportType::PARTIAL_HTML{3};

} // namespace common
