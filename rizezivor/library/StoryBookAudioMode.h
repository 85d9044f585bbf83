#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the audio of an illustrated story book is split into files, with its app-definition text.
class StoryBookAudioMode : public common::TextEnum<StoryBookAudioMode> {
    KAV_TEXT_ENUM(StoryBookAudioMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"SINGLE_FILE", u"single-file"},
        {"FILE_PER_PAGE", u"file-per-page"},
        {"FILE_PER_PHRASE", u"file-per-phrase"},
    };
    static const StoryBookAudioMode NONE;
    static const StoryBookAudioMode SINGLE_FILE;
    static const StoryBookAudioMode FILE_PER_PAGE;
    static const StoryBookAudioMode FILE_PER_PHRASE;
};

inline constexpr StoryBookAudioMode StoryBookAudioMode::NONE{0};
inline constexpr StoryBookAudioMode StoryBookAudioMode::SINGLE_FILE{1};
inline constexpr StoryBookAudioMode StoryBookAudioMode::FILE_PER_PAGE{2};
inline constexpr StoryBookAudioMode StoryBookAudioMode::FILE_PER_PHRASE{3};

} // namespace rizezivor
