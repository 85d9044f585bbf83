/*
 * Keeps the lines of a chapter in one encoded file per book and chapter. Reading and writing both
 * go through fileName first, so a book id or chapter number it refuses never reaches the file
 * system. A read that yields no lines and a file that cannot be loaded look the same to the
 * caller: nothing stored. The object holds only the folder path.
 */
#include "YouVersionChapterCache.h"

#include "YouVersionClient.h"
#include "common/io/FileManagerCommon.h"

#include <string>
#include <system_error>

namespace app {

using common::String;
using common::StringList;

YouVersionChapterCache::YouVersionChapterCache(std::filesystem::path bibleFolder) : mFolder(std::move(bibleFolder)) {}

std::optional<std::filesystem::path> YouVersionChapterCache::fileName(const String& bookId, int chapterNumber) {
    // Checked before the id becomes part of a path, so that no separator or dot in it can lead out
    // of the folder.
    if (!YouVersionClient::isSafeBookId(bookId) || chapterNumber < 0) return std::nullopt;
    return std::filesystem::path(bookId.toUtf8() + "-" + std::to_string(chapterNumber) + ".yvr");
}

std::optional<StringList> YouVersionChapterCache::read(const String& bookId, int chapterNumber) const {
    auto name = fileName(bookId, chapterNumber);
    if (!name) return std::nullopt;
    auto lines = common::FileManagerCommon::loadStringListFromFile((mFolder / *name).string());
    if (!lines || lines->empty()) return std::nullopt;
    return lines;
}

// Reads the same file as read and follows the same rules; only the form of the result differs.
std::optional<common::TextLines> YouVersionChapterCache::readLines(const String& bookId, int chapterNumber) const {
    auto name = fileName(bookId, chapterNumber);
    if (!name) return std::nullopt;
    auto lines = common::FileManagerCommon::loadTextLinesFromFile((mFolder / *name).string());
    if (!lines || lines->empty()) return std::nullopt;
    return lines;
}

bool YouVersionChapterCache::write(const String& bookId, int chapterNumber, const StringList& lines) const {
    auto name = fileName(bookId, chapterNumber);
    // Empty lines are refused because a read would report them as nothing stored anyway.
    if (!name || lines.empty()) return false;
    std::error_code error;
    // This form reports a failure through error instead of throwing, and a folder that already
    // exists is no failure.
    std::filesystem::create_directories(mFolder, error);
    String text;
    // 64 characters a line is only an estimate to save reallocations; longer lines still fit.
    text.reserve(lines.size() * 64);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The newline goes between lines only: "a" and "b" are stored as "a\nb", with none at the
        // end.
        if (i > 0) text += u'\n';
        text += lines[i];
    }
    return common::FileManagerCommon::compressAndEncryptStringToFile(text, String::fromUtf8((mFolder / *name).string()));
}

}  // namespace app
