#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The level of an audio download page: what its rows stand for. The text is the constant name.
class DownloadPageItemLevel : public common::TextEnum<DownloadPageItemLevel> {
    KAV_TEXT_ENUM(DownloadPageItemLevel)
    static constexpr common::EnumEntry kEntries[] = {
        {"BOOK_COLLECTION", u"BOOK_COLLECTION"},
        {"BOOK", u"BOOK"},
        {"CHAPTER", u"CHAPTER"},
    };
    static const DownloadPageItemLevel BOOK_COLLECTION;
    static const DownloadPageItemLevel BOOK;
    static const DownloadPageItemLevel CHAPTER;
};

inline constexpr DownloadPageItemLevel DownloadPageItemLevel::BOOK_COLLECTION{0};
inline constexpr DownloadPageItemLevel DownloadPageItemLevel::BOOK{1};
inline constexpr DownloadPageItemLevel DownloadPageItemLevel::CHAPTER{2};

} // namespace rizezivor
