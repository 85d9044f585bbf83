#include "rizezivor/library/Glossary.h"

namespace rizezivor {

using common::String;

std::shared_ptr<GlossaryEntry> Glossary::addEntry(const String& keyword) {
    auto entry = std::make_shared<GlossaryEntry>(keyword);
    mEntries.add(entry);
    return entry;
}

std::shared_ptr<GlossaryEntry> Glossary::getEntry(int index) const {
    if (index < 0 || index >= mEntries.size()) return nullptr;
    return mEntries.get(index);
}

std::shared_ptr<GlossaryEntry> Glossary::getEntry(const String& word) const {
    return getEntry(getEntryIndex(word));
}

int Glossary::getEntryIndex(const String& word) const {
    if (word.isNull()) return -1;
    const int count = mEntries.size();
    for (int i = 0; i < count; ++i) {
        const String& keyword = mEntries.get(i)->getKeyword();
        if (!keyword.isNull() && keyword.equalsIgnoreCase(word)) return i;
    }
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
