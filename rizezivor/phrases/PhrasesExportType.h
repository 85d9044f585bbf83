#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The form of an exported phrase list; the text is the value kept in settings.
class PhrasesExportType : public common::TextEnum<PhrasesExportType> {
    KAV_TEXT_ENUM(PhrasesExportType)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"DOCX", u"docx"},
        {"ZUDURE", u"zudure"},
        {"CSV", u"csv"},
        {"TAB", u"phrases"},
    };
    static const PhrasesExportType NONE;
    static const PhrasesExportType DOCX;
    /// Label and phrase joined by a vertical bar, for the forced-alignment tool.
    static const PhrasesExportType ZUDURE;
    static const PhrasesExportType CSV;
    /// Label and phrase joined by a tab.
    static const PhrasesExportType TAB;
};

inline constexpr PhrasesExportType PhrasesExportType::NONE{0};
inline constexpr PhrasesExportType PhrasesExportType::DOCX{1};
inline constexpr PhrasesExportType PhrasesExportType::ZUDURE{2};
inline constexpr PhrasesExportType PhrasesExportType::CSV{3};
inline constexpr PhrasesExportType PhrasesExportType::TAB{4};

} // namespace rizezivor
