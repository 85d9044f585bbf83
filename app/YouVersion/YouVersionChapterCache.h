#pragma once

#include "common/text/String.h"
#include "common/text/TextLines.h"

#include <filesystem>
#include <optional>

namespace app {

/// The chapter files of one added Bible: "<BOOK>-<n>.yvr" in the Bible's folder, the chapter's
/// USFM lines joined with "\n" through the data-file codec. Only book ids of three capitals or
/// digits name a file. Files are replaced atomically; any thread, one writer per file.
class YouVersionChapterCache {
public:
    explicit YouVersionChapterCache(std::filesystem::path bibleFolder);

    /// "MAT-5.yvr" (an introduction is chapter 0); none for an unsafe book id or a negative
    /// chapter number.
    static std::optional<std::filesystem::path> fileName(const common::String& bookId, int chapterNumber);

    /// The stored lines; none when there is no file or it does not decode.
    std::optional<common::StringList> read(const common::String& bookId, int chapterNumber) const;
    /// The same lines in one block, for the chapter parser's views.
    std::optional<common::TextLines> readLines(const common::String& bookId, int chapterNumber) const;
    /// Stores non-empty lines; false when nothing was written.
    bool write(const common::String& bookId, int chapterNumber, const common::StringList& lines) const;

    const std::filesystem::path& folder() const noexcept { return mFolder; }

private:
    std::filesystem::path mFolder;
};

}  // namespace app
