/*
 * Carries one download row as plain values; a default record has id and size 0 and empty texts.
 */
#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <cstdint>
#include <utility>

namespace app {

/// One row of the table "audio_downloads": a chapter's downloaded audio file as it was saved.
class AudioDownloadDBRecord {
public:
    AudioDownloadDBRecord() = default;
    // Texts are taken by value and moved into the members, so a caller may hand over its own
    // without a copy. The parameters hide the members of the same name: code added to the body
    // would see the moved-from parameters.
    AudioDownloadDBRecord(std::int64_t id, common::String bcId, common::String bookId, common::String chapterNum,
                          common::String filename, common::String location, common::Date downloadDate,
                          std::int64_t fileSize)
        : id(id),
          bcId(std::move(bcId)),
          bookId(std::move(bookId)),
          chapterNum(std::move(chapterNum)),
          filename(std::move(filename)),
          location(std::move(location)),
          downloadDate(downloadDate),
          fileSize(fileSize) {}

    std::int64_t id = 0;
    common::String bcId{u""};
    common::String bookId{u""};
    common::String chapterNum{u""};
    common::String filename{u""};
    common::String location{u""};
    common::Date downloadDate{};
    std::int64_t fileSize = 0;
};

}  // namespace app
