#include "rizezivor/audio/AudioDownloadItems.h"

#include "common/media/AudioFileInfo.h"

namespace rizezivor {

std::shared_ptr<AudioDownloadItem> AudioDownloadItems::add(std::shared_ptr<BookCollection> collection,
                                                           std::shared_ptr<Book> book, std::int32_t chapterNumber,
                                                           std::shared_ptr<common::AudioFileInfo> fileInfo) {
    auto item = std::make_shared<AudioDownloadItem>(std::move(collection), std::move(book), chapterNumber,
                                                    std::move(fileInfo));
    add(item);
    return item;
}

} // namespace rizezivor
