#include "common/android/AndroidVersions.h"

namespace common {
namespace {

/// The level of a table row; the rows hold plain decimal levels.
std::int32_t levelOf(std::u16string_view text) {
    std::int32_t level = 0;
    for (char16_t c : text) level = level * 10 + (c - u'0');
    return level;
}

} // namespace

String AndroidVersions::getAndroidVersionFromApi(std::int32_t api) {
    for (const auto& row : API_NAMES) {
        if (levelOf(row[0]) == api) return String(row[1]);
    }
    return String();
}

} // namespace common
