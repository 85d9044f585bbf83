#include "Downloads/PendingListFile.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "common/io/FileLock.h"
#include "common/io/FileReplacer.h"
#include "common/io/ListChanges.h"
#include "common/lang/Log.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace app {

namespace {

/// Texts are kept one field a tab; a tab or line break inside one would break the line.
bool plainField(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

std::string lineOf(const PendingChapter& chapter) {
    return chapter.collectionId.toUtf8().append("\t").append(chapter.bookId.toUtf8()).append("\t").append(
        std::to_string(chapter.chapter));
}

}  // namespace

std::vector<PendingChapter> PendingListFile::read() const {
    std::vector<PendingChapter> chapters;
    std::ifstream in(mFile);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find('\t');
        const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        try {
            std::size_t used = 0;
            // A chapter outside what the library can number names none: the line is dropped.
            const std::optional<int> chapter = libraryIndex(std::stoll(line.substr(second + 1), &used));
            if (used != line.size() - second - 1 || !chapter) continue;
            chapters.push_back({common::String::fromUtf8(line.substr(0, first)),
                                common::String::fromUtf8(line.substr(first + 1, second - first - 1)), *chapter});
        } catch (...) {
            continue;  // a damaged line loses that chapter only
        }
    }
    return chapters;
}

bool PendingListFile::write(const std::vector<PendingChapter>& chapters) {
    std::vector<PendingChapter> mine;
    for (const auto& chapter : chapters) {
        if (plainField(chapter.collectionId.toUtf8()) && plainField(chapter.bookId.toUtf8())) mine.push_back(chapter);
    }
    std::scoped_lock writing(mMutex);
    // Another program's write waits for this one's, and reads what it left.
    const auto lock = common::FileLock::wait(mFile.string());
    const auto merged = common::replayListChanges(read(), mWritten, mine, lineOf);
    std::string text;
    for (const auto& chapter : merged) text.append(lineOf(chapter)).append("\n");
    std::string error;
    if (!common::FileReplacer::replace(mFile.string(), text.data(), text.size(), error)) {
        KAV_LOG_WARNING("The list of downloads to resume cannot be written: " + error);
        return false;
    }
    mWritten = std::move(mine);
    return true;
}

bool PendingListFile::takeUp() {
    std::scoped_lock writing(mMutex);
    if (!mTakingUp) mTakingUp = common::FileLock::tryTake(mFile.string() + ".resume");
    return mTakingUp != nullptr;
}

}  // namespace app
