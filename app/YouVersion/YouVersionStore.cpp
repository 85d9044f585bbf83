/*
 * Keeps one folder per Bible under a base path and works from the file system on each call,
 * holding no list of its own. Ids turn into paths through bibleFolder and collectionFile, and
 * folder names turn back into ids through extractBibleNumber when the base is scanned. Failures
 * come back as false, an empty optional or a shorter list, with the reason in the error string
 * where there is one.
 */
#include "YouVersionStore.h"

#include "YouVersionClient.h"
#include "common/io/FileReplacer.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

YouVersionStore::YouVersionStore(fs::path base) : mBase(std::move(base)) {}

std::int64_t YouVersionStore::extractBibleNumber(const fs::path& folder) {
    std::string name = folder.filename().string();
    // A path ending in a separator has an empty file name: "base/bible-12/" is read through its
    // parent path as "bible-12".
    if (name.empty()) name = folder.parent_path().filename().string();
    static const std::string kPrefix = "bible-";
    if (name.rfind(kPrefix, 0) != 0) return -1;
    std::string_view rest(name);
    rest.remove_prefix(kPrefix.size());
    // from_chars accepts a leading minus but no plus, so the plus is dropped here; "bible--5"
    // parses as -5 and fails the range test below.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return -1;
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The end check refuses trailing text such as "12a", and a number too large for 64 bits comes
    // back as an error.
    if (error != std::errc() || end != rest.data() + rest.size()) return -1;
    return number >= 1 && number <= YouVersionClient::MAX_BIBLE_ID ? number : -1;
}

std::vector<YouVersionStore::StoredBible> YouVersionStore::findStoredBibles() const {
    std::vector<StoredBible> found;
    std::error_code error;
    fs::directory_iterator entries(mBase, error);
    // A base folder that does not exist yet simply means no stored Bibles.
    if (error) return found;
    for (fs::directory_iterator end; entries != end; entries.increment(error)) {
        if (error) break;
        const fs::path& path = entries->path();
        if (path.filename().string().rfind('.', 0) == 0) continue;
        std::error_code statusError;
        // A link is never followed: removal must not reach outside the store.
        fs::file_status status = fs::symlink_status(path, statusError);
        if (statusError || !fs::is_directory(status)) continue;
        std::int64_t id = extractBibleNumber(path);
        if (id > 0) found.push_back({id, path});
    }
    // Directory iteration has no defined order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.bibleId < b.bibleId; });
    return found;
}

fs::path YouVersionStore::bibleFolder(std::int64_t bibleId) const { return mBase / ("bible-" + std::to_string(bibleId)); }

fs::path YouVersionStore::collectionFile(std::int64_t bibleId) const {
    return bibleFolder(bibleId) / COLLECTION_FILE_NAME;
}

bool YouVersionStore::writeCollectionFile(std::int64_t bibleId, const std::string& utf8, std::string& error) const {
    // Checked before the folder is made, so a bad id leaves nothing on disk.
    if (bibleId < 1 || bibleId > YouVersionClient::MAX_BIBLE_ID) {
        error = "the Bible id is out of range";
        return false;
    }
    std::error_code made;
    fs::create_directories(bibleFolder(bibleId), made);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (made) {
        error = made.message();
        return false;
    }
    return common::FileReplacer::replace(collectionFile(bibleId).string(), utf8.data(), utf8.size(), error);
}

std::optional<std::string> YouVersionStore::readCollectionFile(std::int64_t bibleId) const {
    std::ifstream input(collectionFile(bibleId), std::ios::binary);
    if (!input) return std::nullopt;
    std::ostringstream text;
    text << input.rdbuf();
    if (input.bad()) return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    return text.str();
}

bool YouVersionStore::removeBible(std::int64_t bibleId, std::string& error) const {
    std::error_code removed;
    fs::remove_all(bibleFolder(bibleId), removed);
    // A folder that is already missing is no error, so removing it again returns true.
    if (removed) {
        error = removed.message();
        return false;
    }
    return true;
}

}  // namespace app
