#include "common/publishing/VersefieldRecordRelationships.h"

#include "common/text/StringUtils.h"

namespace common {
namespace {

const String kSeparator(u", ");

} // namespace

String VersefieldRecordRelationships::getLanguageNames() const {
    StringList names;
    if (language_name) {
        for (const auto& [key, name] : *language_name) {
            if (StringUtils::isNotBlank(name)) names.push_back(name + u" (" + key + u")");
        }
    }
    return StringUtils::joinStrings(names, kSeparator);
}

// Not joinStrings: that writes a missing entry as "null" and leaves out the separator while the
// text built so far is empty. Here every index gets its place, an empty one included, so that
// the names and the codes of the same count line up position for position.
String VersefieldRecordRelationships::mapToString(std::int32_t count, const OptionalVersefieldTextMap& map) {
    String joined(u"");
    if (count <= 0 || !map) return joined;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) joined.append(kSeparator);
        auto it = map->find(String::number(i));
        if (it != map->end()) joined.append(it->second);
    }
    return joined;
}

} // namespace common
