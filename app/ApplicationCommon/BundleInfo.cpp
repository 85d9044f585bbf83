/*
 * Reads a JSON settings file and serves its values from one dictionary shared by the whole
 * process. Until load or setValues has run, lookups find nothing; each of these replaces the
 * dictionary as a whole.
 */
#include "ApplicationCommon/BundleInfo.h"

#include "common/lang/Log.h"
#include "platform/web/JsonValueReader.h"

#include <fstream>
#include <sstream>

namespace app {

namespace {
// The local static is built on first use, so a lookup works however early it comes.
platform::ValueDictionary& shared() {
    static platform::ValueDictionary values;
    return values;
}
}  // namespace

std::optional<platform::Value> BundleInfo::value(const common::String& key) {
    auto found = shared().find(key);
    if (found == shared().end()) return std::nullopt;
    return found->second;
}

std::optional<common::String> BundleInfo::text(const common::String& key) {
    auto found = value(key);
    return found ? found->text() : std::nullopt;
}

void BundleInfo::setValues(platform::ValueDictionary values) { shared() = std::move(values); }

const platform::ValueDictionary& BundleInfo::values() { return shared(); }

platform::ValueDictionary BundleInfo::read(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    auto result = platform::JsonValueReader::read(common::String::fromUtf8(text.str()));
    // Null for text that does not parse as well as for valid JSON of another kind, such as an
    // array.
    const platform::ValueDictionary* dictionary = result.ok && result.value ? result.value->dictionary() : nullptr;
    if (!dictionary) {
        KAV_LOG_ERROR(file.string() + " is not a JSON object (" + result.error + "); no information values");
        return {};
    }
    return *dictionary;
}

// A failed read gives an empty dictionary, which still replaces the values held before.
void BundleInfo::load(const std::filesystem::path& bundleFolder) { setValues(read(bundleFolder)); }

}  // namespace app
