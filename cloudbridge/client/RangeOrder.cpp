/*
 * Filters the children of a database answer by one text field, then sorts what is left and hands
 * over the bare records. The sort value and key travel beside each record until the sort is done,
 * because the record itself may have lost its key to a member named "id".
 */
#include "cloudbridge/client/RangeOrder.h"

#include <algorithm>

namespace cloudbridge {

std::vector<platform::ValueDictionary> RangeOrder::records(const platform::Value& answer, const common::String& field,
                                                           const common::String& start, const common::String& end) {
    struct Entry {
        common::String sortValue;
        common::String key;
        platform::ValueDictionary record;
    };
    std::vector<Entry> entries;
    const auto* children = answer.dictionary();
    if (!children) return {};
    for (const auto& [key, child] : *children) {
        const auto* members = child.dictionary();
        if (!members) continue;
        auto found = members->find(field);
        if (found == members->end()) continue;
        auto text = found->second.text();  // the bounds are texts: only texts sort between them
        // Both bounds are left out: between "a" and "c", "b" passes while "a" and "c" do not.
        if (!text || !(start.str() < text->str()) || !(text->str() < end.str())) continue;
        platform::ValueDictionary record{{u"id", platform::Value(key)}};
        for (const auto& [name, value] : *members) record.insert_or_assign(name, value);
        entries.push_back(Entry{*text, key, std::move(record)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Equal values fall back to the key, so the order doesn't depend on how the answer listed
        // them.
        if (a.sortValue.str() != b.sortValue.str()) return a.sortValue.str() < b.sortValue.str();
        return a.key.str() < b.key.str();
    });
    std::vector<platform::ValueDictionary> out;
    out.reserve(entries.size());
    for (auto& entry : entries) out.push_back(std::move(entry.record));
    return out;
}

}  // namespace cloudbridge
