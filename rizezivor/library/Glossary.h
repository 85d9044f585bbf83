#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/GlossaryEntry.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rizezivor {

/// The glossary of a collection: its entries in the order of the glossary book. An entry's
/// index is its position in that order; the pages' glossary links carry it.
///
/// A word is looked up ignoring letter case only (no trimming, no accent folding): first
/// against the keywords as stored, then against the keywords without their end
/// punctuation, so a whole-keyword match always wins over an earlier partial one.
///
/// The entries may be filled when first asked for: a pending builder runs once, on the thread of
/// the first look-up, before that look-up answers; look-ups from other threads wait for it, and
/// the builder's own look-ups see the entries it has made so far.
class Glossary {
public:
    using Builder = std::function<void()>;

    Glossary() = default;

    /// The builder fills the entries (with addEntry) when they are first asked for; it replaces
    /// one still pending. A builder that throws leaves what it made.
    void setPendingBuilder(Builder builder);

    void clear() { mEntries.clear(); }
    bool isEmpty() const;

    /// Appends a new entry for the keyword and returns it, for the caller to fill.
    std::shared_ptr<GlossaryEntry> addEntry(const common::String& keyword);

    /// The entry at the index; null outside the list.
    std::shared_ptr<GlossaryEntry> getEntry(int index) const;
    /// The entry for the word; null when there is none (and for a null word).
    std::shared_ptr<GlossaryEntry> getEntry(const common::String& word) const;
    /// The index of the entry for the word; -1 when there is none.
    int getEntryIndex(const common::String& word) const;
    /// The element list of the entry for the word; null when there is none.
    std::shared_ptr<Elements> getEntryElements(const common::String& word) const;

private:
    /// Runs the pending builder, unless this thread is running it.
    void buildIfPending() const;

    /// The builder not yet run, and who runs it; apart, so that a glossary can be moved.
    struct PendingBuild {
        std::mutex mutex;
        Builder builder;
        std::atomic<bool> pending{false};
        std::atomic<std::thread::id> thread{};
    };

    common::ObjectList<GlossaryEntry> mEntries;
    std::unique_ptr<PendingBuild> mBuild = std::make_unique<PendingBuild>();
};

} // namespace rizezivor
