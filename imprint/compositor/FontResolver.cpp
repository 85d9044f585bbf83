#include "imprint/compositor/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace imprint {

namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

std::string folded(const FcChar8* name) {
    std::unique_ptr<FcChar8, decltype(&free)> lower(FcStrDowncase(name), free);
    return lower ? reinterpret_cast<const char*>(lower.get()) : std::string();
}

// The family names the configuration binds strongly (or with the same binding) to the request:
// the request itself and the stand-ins declared for it; the weak ones are mere fallbacks.
std::set<std::string> boundFamilies(FcPattern* pattern) {
    std::set<std::string> names;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString && binding != FcValueBindingWeak) names.insert(folded(value.u.s));
    }
    return names;
}

}  // namespace

bool FontResolver::familyExists(const common::String& family) {
    if (family.isEmpty()) return false;
    // The answer of the process's font configuration, asked once per family. Pictures are drawn
    // on workers while the main thread asks too.
    static std::mutex guard;
    static std::map<common::String, bool> known;
    std::lock_guard lock(guard);
    if (const auto found = known.find(family); found != known.end()) return found->second;
    return known[family] = askFontconfig(family);
}

bool FontResolver::askFontconfig(const common::String& family) {
    const std::string name = family.toUtf8();
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    const std::set<std::string> bound = boundFamilies(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return false;
    FcChar8* matched = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
        if (bound.count(folded(matched))) return true;
    }
    return false;
}

common::String FontResolver::systemFamily() { return u"sans-serif"; }

}  // namespace imprint
