#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/audio/AudioDownloadItem.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// Audio downloads in the order they were added.
class AudioDownloadItems : public common::ObjectList<AudioDownloadItem> {
public:
    using common::ObjectList<AudioDownloadItem>::add;

    AudioDownloadItems() = default;

    /// Appends a new item for the chapter's file and returns it.
    std::shared_ptr<AudioDownloadItem> add(std::shared_ptr<BookCollection> collection, std::shared_ptr<Book> book,
                                           std::int32_t chapterNumber, std::shared_ptr<common::AudioFileInfo> fileInfo);
};

} // namespace rizezivor
