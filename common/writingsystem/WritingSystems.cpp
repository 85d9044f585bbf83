/*
 * Pairs the ordered list in mItems with a lookup by code and two cached firsts. Both add overloads
 * go through index, while getWritingSystem reads only the lookup and the other searches walk the
 * list from the front. The cached firsts are filled on demand through findFirstWithType;
 * removeWritingSystem, clear and reorder drop them, but adding does not. Null entries are passed
 * over by the searches and never indexed.
 */
#include "common/writingsystem/WritingSystems.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

void WritingSystems::add(WritingSystemPtr writingSystem) {
    // The pointer is copied into the base call rather than moved, because index still needs it
    // afterwards.
    ObjectList<WritingSystem>::add(writingSystem);
    index(writingSystem);
}

void WritingSystems::add(int position, WritingSystemPtr writingSystem) {
    ObjectList<WritingSystem>::add(position, writingSystem);
    index(writingSystem);
}

void WritingSystems::index(const WritingSystemPtr& writingSystem) {
    // Assigning through operator[] replaces an earlier entry for the same code, so the last one
    // added wins.
    if (writingSystem) mLookup[writingSystem->getCode()] = writingSystem;
}

void WritingSystems::removeWritingSystem(const String& code) {
    // This shared pointer keeps the writing system alive until the method returns, even after the
    // list and the lookup have let go of it.
    WritingSystemPtr found = getWritingSystem(code);
    if (!found) return;
    remove(found.get());
    mLookup.erase(code);
    // A duplicate of the code that stays in the list must stay reachable by it.
    for (auto it = mItems.rbegin(); it != mItems.rend(); ++it) {
        // With A, B and C appended under one code, C is removed and this backward walk meets B
        // first, so the code then leads to B and not to A.
        if (*it && (*it)->getCode() == code) {
            mLookup[code] = *it;
            break;
        }
    }
    resetFirstWritingSystems();
}

void WritingSystems::clear() {
    ObjectList<WritingSystem>::clear();
    mLookup.clear();
    resetFirstWritingSystems();
}

WritingSystems::WritingSystemPtr WritingSystems::getWritingSystem(const String& code) const {
    if (StringUtils::isBlank(code)) return nullptr;
    auto found = mLookup.find(code);
    return found == mLookup.end() ? nullptr : found->second;
}

WritingSystems::WritingSystemPtr WritingSystems::findFirstWithType(WritingSystemType type) const {
    for (const auto& writingSystem : mItems) {
        if (writingSystem && writingSystem->getTypes().count(type) > 0) return writingSystem;
    }
    return nullptr;
}

WritingSystems::WritingSystemPtr WritingSystems::getFirstVernacularWritingSystem() const {
    // Only a hit is kept: after a null result the next call searches again, so a main language
    // added later is still found. Once one is cached, another inserted ahead of it goes unnoticed
    // until a reset.
    if (!mFirstVernacularWritingSystem) mFirstVernacularWritingSystem = findFirstWithType(WritingSystemType::VERNACULAR);
    return mFirstVernacularWritingSystem;
}

WritingSystems::WritingSystemPtr WritingSystems::getFirstGlossWritingSystem() const {
    if (!mFirstGlossWritingSystem) mFirstGlossWritingSystem = findFirstWithType(WritingSystemType::GLOSS);
    return mFirstGlossWritingSystem;
}

WritingSystems::WritingSystemPtr WritingSystems::getFirstNonVernacularWritingSystem() const {
    for (const auto& writingSystem : mItems) {
        if (writingSystem && !writingSystem->isVernacular()) return writingSystem;
    }
    return nullptr;
}

WritingSystems::WritingSystemPtr WritingSystems::getFirstNonVernacularGlossWritingSystem() const {
    for (const auto& writingSystem : mItems) {
        if (writingSystem && writingSystem->isGloss() && !writingSystem->isVernacular()) return writingSystem;
    }
    return nullptr;
}

void WritingSystems::resetFirstWritingSystems() const {
    mFirstVernacularWritingSystem = nullptr;
    mFirstGlossWritingSystem = nullptr;
}

WritingSystems::WritingSystemPtr WritingSystems::getFirstEnabledWritingSystem() const {
    for (const auto& writingSystem : mItems) {
        if (writingSystem && writingSystem->isEnabled()) return writingSystem;
    }
    return nullptr;
}

void WritingSystems::reorder(int from, int to) {
    // Both positions are checked before anything changes, so a rejected one leaves the list as it
    // was.
    checkIndex(from);
    checkInsertIndex(to);
    // Moved within the vector itself: re-adding through add() would re-key the lookup.
    WritingSystemPtr moved = mItems[static_cast<std::size_t>(from)];
    mItems.erase(mItems.begin() + from);
    // Erasing shifts the later entries down by one. Moving 0 to 2 in [A, B, C] leaves [B, C], so
    // the target becomes 1 and gives [B, A, C]; moving 2 to 0 needs no correction and gives [C, A,
    // B].
    const int target = from < to ? to - 1 : to;
    mItems.insert(mItems.begin() + target, std::move(moved));
    resetFirstWritingSystems();
}

int WritingSystems::getEnabledCount() const {
    return static_cast<int>(std::count_if(mItems.begin(), mItems.end(),
                                          [](const auto& writingSystem) { return writingSystem && writingSystem->isEnabled(); }));
}

void WritingSystems::disableAll() {
    for (const auto& writingSystem : mItems) {
        if (writingSystem) writingSystem->setEnabled(false);
    }
}

void WritingSystems::enableAll() {
    for (const auto& writingSystem : mItems) {
        if (writingSystem) writingSystem->setEnabled(true);
    }
}

bool WritingSystems::hasKeyboard() const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const auto& writingSystem) { return writingSystem && writingSystem->hasKeyboardId(); });
}

void WritingSystems::assignDefaultNamesIfBlank(const LangCodes& langCodes) {
    for (const auto& writingSystem : mItems) {
        // A reference into the writing system, so the add at the end of the loop changes its own
        // names.
        Translations& names = writingSystem->getNames();
        if (StringUtils::isNotBlank(names.getFirstText())) continue;
        String name = langCodes.getLangNameFromCode(writingSystem->getCode());
        // A code without a known language name stays unnamed, so a later call can try it again.
        if (StringUtils::isBlank(name)) continue;
        // If the language name for "en-fonipa" is "English", the stored name becomes "English
        // IPA".
        if (writingSystem->getCode().contains(u"-fonipa")) name.append(u" IPA");
        names.add(String(u"default"), name);
    }
}

} // namespace common
