#pragma once

#include "common/text/String.h"

#include <unordered_map>
#include <vector>

namespace common {

/// The lookup side of a tag vocabulary: the short forms as texts and one map from element
/// name or short form to ordinal, built once from the vocabulary's entry table.
template <typename Tag>
class ConfigTagTable {
public:
    static const ConfigTagTable& get() {
        static const ConfigTagTable table;
        return table;
    }

    const String& shortTag(int ordinal) const { return mShortTags[static_cast<std::size_t>(ordinal)]; }

    /// The ordinal of the name, or 0 (UNKNOWN) when it is not in the vocabulary.
    int find(const String& name) const {
        if (name.isNull() || name.isEmpty()) return 0;
        auto it = mByName.find(name);
        return it == mByName.end() ? 0 : it->second;
    }

    /// Adds one more spelling of a constant (used for legacy names).
    ConfigTagTable& alias(const String& name, int ordinal) {
        mByName.emplace(name, ordinal);
        return *this;
    }

private:
    ConfigTagTable() {
        for (int i = 0; i < Tag::count(); ++i) {
            const auto& entry = Tag::kEntries[i];
            mShortTags.emplace_back(entry.shortText);
            mByName.emplace(String(entry.text), i);
            if (!entry.shortText.empty()) mByName.emplace(String(entry.shortText), i);
        }
        Tag::addAliases(*this);
    }

    std::vector<String> mShortTags;
    std::unordered_map<String, int> mByName;
};

} // namespace common
