/*
 * Turns a chapter row's text id into a number and asks the row's book for that chapter's audio
 * file.
 */
#include "rizezivor/download/DownloadPageItem.h"

#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"

namespace rizezivor {

std::int32_t DownloadPageItem::getIdAsInt() const { return common::StringUtils::getIntFromString(mId); }

std::shared_ptr<common::AudioFileInfo> DownloadPageItem::getAudioFileInfo() const {
    // Collection and book rows stand for many files, so they give null.
    if (!mBook || mLevel != DownloadPageItemLevel::CHAPTER) return nullptr;
    const auto audio = mBook->getAudioForChapter(getIdAsInt());
    return audio ? audio->getAudioFile() : nullptr;
}

} // namespace rizezivor
