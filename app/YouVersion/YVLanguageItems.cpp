/*
 * Orders and searches a list of languages. Both the name sort and the filter take a language's own
 * name by asking for its localized name under its own id, and leave locale rules to one
 * YVLocaleText made for the call. The sorts change this list in place, while the filter builds a
 * new one.
 */
#include "YVLanguageItems.h"

#include "YVLocaleText.h"

#include <algorithm>
#include <numeric>

namespace app {

using common::String;

// Populations of 500, 0 and absent sort in that order, since absent counts as -1. Two records
// without id compare as equal, which the strict ordering of the sort requires.
void YVLanguageItems::sortLanguagesBySpeakingPopulation() {
    sort([](const YVLanguageItem& a, const YVLanguageItem& b) {
        std::int64_t first = a.speakingPopulation.value_or(-1);
        std::int64_t second = b.speakingPopulation.value_or(-1);
        if (first != second) return first > second;
        if (a.id.isNull() || b.id.isNull()) return !a.id.isNull() && b.id.isNull();
        return a.id.view() < b.id.view();
    });
}

void YVLanguageItems::sortLanguagesByLocalizedName() {
    // Names once per record, not per comparison.
    const auto& items = getItems();
    std::vector<String> names;
    names.reserve(items.size());
    for (const auto& item : items) names.push_back(item.getLocalizedLanguageName(item.id));
    // Indexes are sorted rather than records, so that names stays in step with items. The names
    // "b", "A", "c" turn the order 0, 1, 2 into 1, 0, 2.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    YVLocaleText text;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return text.compare(names[a], names[b]) < 0; });
    std::vector<YVLanguageItem> sorted;
    sorted.reserve(items.size());
    // Copies, because items refers to this list's own records; they are replaced only once the
    // sorted list is complete.
    for (std::size_t index : order) sorted.push_back(items[index]);
    *this = YVLanguageItems(std::move(sorted));
}

YVLanguageItems YVLanguageItems::filtered(const String& searchText) const {
    YVLocaleText text;
    // The base class must be named, as this method hides the template of the same name. Every
    // record is tested with the same needle, so the locale search is built once and reused.
    return YVItemCollection::filtered<YVLanguageItems>([&](const YVLanguageItem& item) {
        String name = item.getLocalizedLanguageName(item.id);
        return text.contains(name, searchText) || text.contains(item.getEnglishLanguageName(name), searchText);
    });
}

}  // namespace app
