/*
 * Names the five states that select a row's info text, style classes and done icon on the download
 * page.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The download state of one row of the audio download page. The text is the constant name.
class DownloadPageItemState : public common::TextEnum<DownloadPageItemState> {
    KAV_TEXT_ENUM(DownloadPageItemState)
    static constexpr common::EnumEntry kEntries[] = {
        {"DOWNLOADED", u"DOWNLOADED"},
        {"NOT_DOWNLOADED_YET", u"NOT_DOWNLOADED_YET"},
        {"DOWNLOAD_NOT_REQUIRED", u"DOWNLOAD_NOT_REQUIRED"},
        {"DOWNLOAD_PENDING", u"DOWNLOAD_PENDING"},
        {"DOWNLOADING", u"DOWNLOADING"},
    };
    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // definitions follow below it.
    static const DownloadPageItemState DOWNLOADED;
    static const DownloadPageItemState NOT_DOWNLOADED_YET;
    static const DownloadPageItemState DOWNLOAD_NOT_REQUIRED;
    static const DownloadPageItemState DOWNLOAD_PENDING;
    static const DownloadPageItemState DOWNLOADING;
};

// Each number is the position of the name in kEntries, so 3 is DOWNLOAD_PENDING, the fourth entry.
// Reordering the entries means renumbering these lines too.
inline constexpr DownloadPageItemState DownloadPageItemState::DOWNLOADED{0};
inline constexpr DownloadPageItemState DownloadPageItemState::NOT_DOWNLOADED_YET{1};
inline constexpr DownloadPageItemState DownloadPageItemState::DOWNLOAD_NOT_REQUIRED{2};
inline constexpr DownloadPageItemState DownloadPageItemState::DOWNLOAD_PENDING{3};
inline constexpr DownloadPageItemState DownloadPageItemState::DOWNLOADING{4};

} // namespace rizezivor
