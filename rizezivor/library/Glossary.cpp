/*
 * Stores glossary entries and finds them by position or word, running a stored builder on the
 * first look-up. Look-ups call buildIfPending before reading the entries. In PendingBuild the flag
 * lets them skip the lock once the work is done, the mutex makes other threads wait, and the
 * thread id lets the builder itself look entries up.
 */
#include "rizezivor/library/Glossary.h"

#include "common/lang/Log.h"

#include <exception>

namespace rizezivor {

using common::String;

void Glossary::setPendingBuilder(Builder builder) {
    // Moving from a glossary leaves its mBuild null, so it is made again when needed.
    if (!mBuild) mBuild = std::make_unique<PendingBuild>();
    std::lock_guard lock(mBuild->mutex);
    mBuild->builder = std::move(builder);
    mBuild->pending.store(static_cast<bool>(mBuild->builder), std::memory_order_release);
}

void Glossary::buildIfPending() const {
    PendingBuild* build = mBuild.get();
    if (!build || !build->pending.load(std::memory_order_acquire)) return;
    // The building thread already holds the mutex, which is not recursive, so locking it again
    // from a look-up inside the builder could hang.
    if (build->thread.load() == std::this_thread::get_id()) return;
    std::lock_guard lock(build->mutex);
    if (!build->pending.load(std::memory_order_relaxed)) return;  // built while this thread waited
    Builder builder = std::move(build->builder);
    build->builder = nullptr;
    build->thread.store(std::this_thread::get_id());
    try {
        builder();
    } catch (const std::exception& error) {
        KAV_LOG_WARNING(std::string("the glossary is incomplete: ") + error.what());
    } catch (...) {
        KAV_LOG_WARNING("the glossary is incomplete: its builder failed");
    }
    build->thread.store(std::thread::id());
    // Cleared last, and also after a failure, so a builder that threw is not run again. The
    // release store makes the finished entries visible to threads that skip the lock.
    build->pending.store(false, std::memory_order_release);
}

bool Glossary::isEmpty() const {
    buildIfPending();
    return mEntries.isEmpty();
}

std::shared_ptr<GlossaryEntry> Glossary::addEntry(const String& keyword) {
    auto entry = std::make_shared<GlossaryEntry>(keyword);
    mEntries.add(entry);
    return entry;
}

std::shared_ptr<GlossaryEntry> Glossary::getEntry(int index) const {
    buildIfPending();
    if (index < 0 || index >= mEntries.size()) return nullptr;
    return mEntries.get(index);
}

std::shared_ptr<GlossaryEntry> Glossary::getEntry(const String& word) const {
    // A word that is not found gives index -1, which the range check turns into null.
    return getEntry(getEntryIndex(word));
}

int Glossary::getEntryIndex(const String& word) const {
    buildIfPending();
    if (word.isNull()) return -1;
    const int count = mEntries.size();
    for (int i = 0; i < count; ++i) {
        const String& keyword = mEntries.get(i)->getKeyword();
        if (!keyword.isNull() && keyword.equalsIgnoreCase(word)) return i;
    }
    // With keywords "Ark:" and "ark", the word "ARK" gives index 1 from the first pass; this pass
    // would have given 0.
    for (int i = 0; i < count; ++i) {
        const String keyword = mEntries.get(i)->getKeywordWithoutEndPunctuation();
        if (!keyword.isNull() && keyword.equalsIgnoreCase(word)) return i;
    }
    return -1;
}

std::shared_ptr<Elements> Glossary::getEntryElements(const String& word) const {
    auto entry = getEntry(word);
    return entry ? entry->getElements() : nullptr;
}

} // namespace rizezivor
