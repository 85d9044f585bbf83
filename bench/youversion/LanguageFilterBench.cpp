// Filtering the language list per keystroke: about 3,000 languages named from CLDR (the English
// names and those in four other languages), searched with 1 to 3 letters by the locale-aware
// filter, beside the floor of a plain lower-cased substring scan over the same names.
#include "YouVersion/YVLanguageItems.h"

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const char* kCldrMain = "/usr/share/unicode/cldr/common/main/";

app::YVLanguageItems& cldrLanguages() {
    static app::YVLanguageItems items = [] {
        auto names = [](const std::string& locale) {
            std::ifstream file(std::string(kCldrMain) + locale + ".xml");
            std::stringstream text;
            text << file.rdbuf();
            std::string xml = text.str();
            std::map<std::string, std::string> found;
            std::regex language(R"re(<language type="([a-z_A-Z]+)">([^<]+)</language>)re");
            for (auto it = std::sregex_iterator(xml.begin(), xml.end(), language); it != std::sregex_iterator(); ++it)
                found.emplace((*it)[1], (*it)[2]);
            return found;
        };
        auto english = names("en");
        app::YVLanguageItems list;
        for (const char* locale : {"en", "fr", "de", "ru", "ja"}) {
            for (const auto& [code, name] : names(locale)) {
                app::YVLanguageItem item;
                item.id = common::String::fromUtf8(code + "-" + locale);
                item.displayNames = app::YVLanguageItem::Names{{item.id, common::String::fromUtf8(name)},
                                                               {u"en", common::String::fromUtf8(english[code])}};
                list.add(item);
            }
        }
        return list;
    }();
    return items;
}

const char16_t* kQueries[] = {u"a", u"e", u"ng", u"sh", u"ang", u"zzz", u"é"};

void filterLocaleAware(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    const auto& languages = cldrLanguages();
    common::String query(kQueries[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(languages.filtered(query).size());
    state.counters["languages"] = static_cast<double>(languages.size());
}
BENCHMARK(filterLocaleAware)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

/// The floor: names lower-cased once, then a plain substring scan per keystroke.
void filterPlainSubstring(benchmark::State& state) {
    const auto& languages = cldrLanguages();
    std::vector<std::u16string> lowered;
    for (const auto& item : languages.getItems()) {
        for (const auto& name : {item.getLocalizedLanguageName(item.id), item.getEnglishLanguageName(u"")}) {
            icu::UnicodeString text(reinterpret_cast<const UChar*>(name.view().data()), static_cast<int32_t>(name.size()));
            text.toLower();
            lowered.emplace_back(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
        }
    }
    std::u16string query(kQueries[state.range(0)]);
    for (auto _ : state) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < lowered.size(); i += 2)
            kept += lowered[i].find(query) != std::u16string::npos || lowered[i + 1].find(query) != std::u16string::npos;
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(filterPlainSubstring)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
