#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rizezivor {
class Reference;
}

namespace app {

class AudioInfo;

/// One row of the reader's table of audio downloads "audio_downloads": a downloaded chapter
/// audio file (collection, book, chapter, file name, stored path, date, size).
struct AudioDownloadDBRecord {
    std::int64_t id = 0;
    common::String bcId{u""};
    common::String bookId{u""};
    common::String chapterNum{u""};
    common::String filename{u""};
    common::String location{u""};
    common::Date downloadDate{};
    std::int64_t fileSize = 0;
};

/// The local database as the audio controller reaches its table of audio downloads. A chapter
/// is the collection id, book id and chapter number text of a reference, compared exactly.
/// Failures are logged and read as no rows. Main thread only.
class DBManagerDelegate {
public:
    virtual ~DBManagerDelegate() = default;

    /// Every row, in table order (the table is made when missing).
    virtual std::vector<AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() = 0;
    virtual void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) = 0;
    /// Adds the row of a finished download; the size is measured from the file when the audio
    /// has none (and kept in the audio).
    virtual bool addEntryToAudioDownloadsDB(const rizezivor::Reference& reference, AudioInfo& audio) = 0;
    /// Deletes the chapter's rows; true when there were any.
    virtual bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& reference) = 0;
    /// The stored path of the chapter's first row; none without one.
    virtual std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(
        const rizezivor::Reference& reference) = 0;
};

}  // namespace app
