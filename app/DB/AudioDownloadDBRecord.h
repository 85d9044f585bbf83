#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <cstdint>
#include <utility>

namespace app {

/// One row of the table "audio_downloads": a chapter's downloaded audio file as it was saved.
class AudioDownloadDBRecord {
public:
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

    const std::int64_t id;
    const common::String bcId;
    const common::String bookId;
    const common::String chapterNum;
    const common::String filename;
    const common::String location;
    const common::Date downloadDate;
    const std::int64_t fileSize;
};

}  // namespace app
