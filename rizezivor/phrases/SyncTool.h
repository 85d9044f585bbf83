#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The tool that aligns a chapter's text with its audio.
class SyncTool : public common::TextEnum<SyncTool> {
    KAV_TEXT_ENUM(SyncTool)
    static constexpr common::EnumEntry kEntries[] = {
        {"ZUDURE", u"zudure"},
        {"AERO", u"aero"},
    };
    /// The forced-alignment tool whose job and task configurations the job writer writes.
    static const SyncTool ZUDURE;
    static const SyncTool AERO;

    bool isZudure() const noexcept { return ordinal() == 0; }
    bool isAero() const noexcept { return ordinal() == 1; }
};

inline constexpr SyncTool SyncTool::ZUDURE{0};
inline constexpr SyncTool SyncTool::AERO{1};

} // namespace rizezivor
