#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The folders of the Bibles the reader added: "<base>/bible-<id>/" with "book-collection.xml"
/// and the cached chapters. The folders are the only index. Files are replaced atomically, so a
/// failed rewrite keeps the previous collection file.
class YouVersionStore {
public:
    inline static const std::string COLLECTION_FILE_NAME = "book-collection.xml";

    struct StoredBible {
        std::int64_t bibleId;
        std::filesystem::path folder;
    };

    /// base is the "YouVersion" folder of the support folder.
    explicit YouVersionStore(std::filesystem::path base);

    /// The id of a folder named "bible-<n>" with n from 1 to 999999 (an optional sign, digits
    /// only); -1 otherwise.
    static std::int64_t extractBibleNumber(const std::filesystem::path& folder);

    /// Every real folder (no link, not hidden) with a Bible number, by id. An entry that cannot
    /// be read is skipped; it never hides the others.
    std::vector<StoredBible> findStoredBibles() const;

    std::filesystem::path bibleFolder(std::int64_t bibleId) const;
    std::filesystem::path collectionFile(std::int64_t bibleId) const;

    /// Writes the collection file (made with its folder); false, with the old file kept, when
    /// the id is out of range or the write fails.
    bool writeCollectionFile(std::int64_t bibleId, const std::string& utf8, std::string& error) const;
    /// The collection file's bytes; none when missing or unreadable.
    std::optional<std::string> readCollectionFile(std::int64_t bibleId) const;
    /// Deletes the Bible's folder with everything in it; false when it could not be deleted.
    bool removeBible(std::int64_t bibleId, std::string& error) const;

    const std::filesystem::path& base() const noexcept { return mBase; }

private:
    std::filesystem::path mBase;
};

}  // namespace app
