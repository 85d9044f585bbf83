#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The two orders of a song book's index, with their texts.
class SongOrder : public common::TextEnum<SongOrder> {
    KAV_TEXT_ENUM(SongOrder)
    static constexpr common::EnumEntry kEntries[] = {
        {"BY_SONG_NUMBER", u"number"},
        {"BY_SONG_TITLE", u"title"},
    };
    static const SongOrder BY_SONG_NUMBER;
    static const SongOrder BY_SONG_TITLE;
};

inline constexpr SongOrder SongOrder::BY_SONG_NUMBER{0};
inline constexpr SongOrder SongOrder::BY_SONG_TITLE{1};

} // namespace rizezivor
