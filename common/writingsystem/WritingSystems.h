#pragma once

#include "common/lang/ObjectList.h"
#include "common/langcodes/LangCodes.h"
#include "common/text/String.h"
#include "common/writingsystem/WritingSystem.h"

#include <memory>
#include <unordered_map>

namespace common {

/// An ordered list of writing systems with a lookup by code and cached answers for the first
/// main and the first gloss language.
///
/// The list holds the writing systems themselves, shared with whoever made them; the same
/// code may occur twice. add() indexes a writing system under the code it has then: a later
/// setCode does not re-key it, and of two with one code the one added last is found. The
/// plain list removals (removeAt, remove) leave the lookup and the caches alone, since the
/// app definition reader takes a language out that way only to insert it again with add().
/// The caches are cleared by removeWritingSystem, clear, reorder and resetFirstWritingSystems
/// only: callers that add languages after asking reset them.
class WritingSystems : public ObjectList<WritingSystem> {
public:
    using WritingSystemPtr = std::shared_ptr<WritingSystem>;

    WritingSystems() = default;
    ~WritingSystems() override = default;

    /// Appends the writing system and indexes it under its code.
    void add(WritingSystemPtr writingSystem) override;
    /// Inserts the writing system at the position (0 to size) and indexes it under its code.
    void add(int position, WritingSystemPtr writingSystem) override;

    /// Takes the writing system found for the code out of the list (its first occurrence) and
    /// the lookup, and clears the caches. Another writing system of the list with the same
    /// code (the last one) is then found by that code. Nothing when none is found.
    void removeWritingSystem(const String& code);
    /// Empties the list and the lookup and clears the caches.
    void clear() override;

    /// The writing system indexed under exactly that code (letter case counts); null for a
    /// blank code or none.
    WritingSystemPtr getWritingSystem(const String& code) const;
    bool hasWritingSystem(const String& code) const { return getWritingSystem(code) != nullptr; }

    /// The first writing system with the main role, kept once found.
    WritingSystemPtr getFirstVernacularWritingSystem() const;
    /// The first writing system with the gloss role, kept once found.
    WritingSystemPtr getFirstGlossWritingSystem() const;
    /// The first writing system without the main role; not cached.
    WritingSystemPtr getFirstNonVernacularWritingSystem() const;
    /// The first writing system with the gloss role and without the main role; not cached.
    WritingSystemPtr getFirstNonVernacularGlossWritingSystem() const;
    void resetFirstWritingSystems() const;
    WritingSystemPtr getFirstEnabledWritingSystem() const;

    /// Moves the writing system at `from` to the drop position `to` (counted before removal)
    /// and clears the caches; the lookup stays as it is.
    void reorder(int from, int to);

    int getEnabledCount() const;
    void disableAll();
    void enableAll();
    /// True when some writing system has a keyboard id.
    bool hasKeyboard() const;

    /// Gives each writing system without a name the language name of its code as its
    /// "default" name (" IPA" appended for a "-fonipa" code); named ones are left alone.
    void assignDefaultNamesIfBlank(const LangCodes& langCodes);

private:
    WritingSystemPtr findFirstWithType(WritingSystemType type) const;
    void index(const WritingSystemPtr& writingSystem);

    std::unordered_map<String, WritingSystemPtr> mLookup;
    // Cached answers; filled by reads, so a list is not read from two threads at once.
    mutable WritingSystemPtr mFirstVernacularWritingSystem;
    mutable WritingSystemPtr mFirstGlossWritingSystem;
};

} // namespace common
