#include "common/publishing/VersefieldRecordRelationships.h"

#include "common/text/StringUtils.h"

namespace common {
namespace {

const std::u16string_view kSeparator = u", ";

void appendPiece(String& joined, bool& first, const String& piece) {
    if (!first) joined.append(kSeparator);
    joined.append(piece);
    first = false;
}

} // namespace

String VersefieldRecordRelationships::getLanguageNames() const {
    String joined(u"");
    if (!language_name) return joined;
    bool first = true;
    for (const auto& [key, name] : *language_name) {
        if (StringUtils::isBlank(name)) continue;
        appendPiece(joined, first, name + u" (" + key + u")");
    }
    return joined;
}

String VersefieldRecordRelationships::mapToString(std::int32_t count, const OptionalVersefieldTextMap& map) {
    String joined(u"");
    if (count <= 0 || !map) return joined;
    bool first = true;
    for (std::int32_t i = 0; i < count; ++i) {
        auto it = map->find(String::number(i));
        appendPiece(joined, first, it == map->end() ? String(u"") : it->second);
    }
    return joined;
}

} // namespace common
