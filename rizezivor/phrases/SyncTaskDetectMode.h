/*
 * Gives the three ways of handling one end of the audio, which SyncTaskDetect stores and
 * SyncTaskWriter.cpp turns into options.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the alignment tool treats audio before or after the text.
class SyncTaskDetectMode : public common::TextEnum<SyncTaskDetectMode> {
    KAV_TEXT_ENUM(SyncTaskDetectMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"FIXED_LENGTH", u"fixed"},
        {"AUTO_DETECT", u"auto"},
    };
    static const SyncTaskDetectMode NONE;
    static const SyncTaskDetectMode FIXED_LENGTH;
    static const SyncTaskDetectMode AUTO_DETECT;
};

// Each number is a position in kEntries, so a reordered entry needs its constant changed too.
inline constexpr SyncTaskDetectMode SyncTaskDetectMode::NONE{0};
inline constexpr SyncTaskDetectMode SyncTaskDetectMode::FIXED_LENGTH{1};
inline constexpr SyncTaskDetectMode SyncTaskDetectMode::AUTO_DETECT{2};

} // namespace rizezivor
