/*
 * Keeps prepared book texts in one process-wide list, backed by one file per collection when a
 * folder is set. A lookup first takes in the collection's file, then compares the stored stamp
 * with the caller's; on a miss the caller prepares the text, hands it over and finally asks for a
 * save. Look up before keeping: the file's texts replace those in memory for the same books, and a
 * save writes only what is in memory. One mutex guards all of this state, and collections are held
 * weakly, so the store never prolongs their lives.
 */
#include "rizezivor/search/PreparedTextStore.h"

#include "common/lang/Log.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/search/PreparedTextFile.h"

#include <algorithm>

namespace rizezivor {

namespace {

// Drops expired entries as it looks, so the list shrinks without a separate clean-up.
bool holds(std::vector<std::weak_ptr<BookCollection>>& list, const std::shared_ptr<BookCollection>& collection) {
    std::erase_if(list, [](const auto& item) { return item.expired(); });
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.lock() == collection; });
}

void forget(std::vector<std::weak_ptr<BookCollection>>& list, const std::shared_ptr<BookCollection>& collection) {
    std::erase_if(list, [&](const auto& item) { return item.expired() || item.lock() == collection; });
}

} // namespace

PreparedTextStore& PreparedTextStore::shared() {
    static PreparedTextStore store;
    return store;
}

std::shared_ptr<const PreparedBookText> PreparedTextStore::find(const std::shared_ptr<BookCollection>& collection,
                                                                const common::String& bookId,
                                                                const common::String& stamp) {
    std::scoped_lock lock(mLock);
    readFileOnce(collection);
    for (const Entry& entry : mEntries) {
        if (entry.text->getBookId() != bookId || entry.collection.lock() != collection) continue;
        // keepLocked leaves at most one entry per collection and book, so the first match decides;
        // a stale text stays until a new one replaces it.
        return entry.text->getStamp() == stamp ? entry.text : nullptr;
    }
    return nullptr;
}

void PreparedTextStore::keep(const std::shared_ptr<BookCollection>& collection,
                             std::shared_ptr<const PreparedBookText> text) {
    std::scoped_lock lock(mLock);
    keepLocked(collection, std::move(text));
    if (!holds(mChanged, collection)) mChanged.push_back(collection);
}

void PreparedTextStore::keepLocked(const std::shared_ptr<BookCollection>& collection,
                                   std::shared_ptr<const PreparedBookText> text) {
    // The texts of collections that are gone go with them; an older text of the book is replaced.
    std::erase_if(mEntries, [&](const Entry& entry) {
        const auto owner = entry.collection.lock();
        return !owner || (owner == collection && entry.text->getBookId() == text->getBookId());
    });
    mEntries.push_back(Entry{collection, std::move(text)});
}

// The folder stays set, so the next lookup reads the collection's file again.
void PreparedTextStore::clear() {
    std::scoped_lock lock(mLock);
    mEntries.clear();
    mRead.clear();
    mChanged.clear();
}

void PreparedTextStore::setFolder(const std::filesystem::path& folder) {
    std::scoped_lock lock(mLock);
    if (folder == mFolder) return;
    mFolder = folder;
    // Files of the new folder are read at the next lookup; texts already in memory stay.
    mRead.clear();
}

std::filesystem::path PreparedTextStore::fileOf(const BookCollection& collection) const {
    // Ids are publication data: only letters, digits, "-" and "_" reach the file name.
    std::string name;
    for (const char c : collection.getId().toUtf8()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        // Works on UTF-8 bytes: "a.b" gives "a_b", and a two-byte letter gives "__".
        name.push_back(plain ? c : '_');
    }
    // An empty path means the collection has no file, so it is neither read nor written.
    if (name.empty() || name.size() > 64) return {};
    return mFolder / (name + ".search");
}

void PreparedTextStore::readFileOnce(const std::shared_ptr<BookCollection>& collection) {
    if (mFolder.empty() || !collection || holds(mRead, collection)) return;
    // Marked before reading, so a missing or unusable file is not tried again at each lookup.
    mRead.push_back(collection);
    const std::filesystem::path path = fileOf(*collection);
    if (path.empty()) return;
    const auto texts = PreparedTextFile::read(path.string());
    if (!texts) return;
    // Not keep(): the mutex is already held and is not recursive, and texts just read need no
    // writing back.
    for (const auto& text : *texts) keepLocked(collection, text);
}

void PreparedTextStore::save(const std::shared_ptr<BookCollection>& collection) {
    std::scoped_lock lock(mLock);
    if (mFolder.empty() || !collection || !holds(mChanged, collection)) return;
    // The mark goes before the write, so a failed write is repeated only after another text is
    // kept.
    forget(mChanged, collection);
    const std::filesystem::path path = fileOf(*collection);
    if (path.empty()) return;
    PreparedTextFile::Texts texts;
    for (const Entry& entry : mEntries) {
        if (entry.collection.lock() == collection) texts.push_back(entry.text);
    }
    std::error_code ignored;
    std::filesystem::create_directories(mFolder, ignored);
    std::string error;
    if (!PreparedTextFile::write(path.string(), texts, error)) {
        // Only a cache: the next run reads the books again.
        KAV_LOG_WARNING("the prepared search text is not kept: " + error);
    }
}

} // namespace rizezivor
