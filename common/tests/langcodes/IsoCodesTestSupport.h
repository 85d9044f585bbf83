#pragma once

// Reads the code tables of the system's "iso-codes" package (JSON) for the tests of the code
// list readers, which turn them into the line formats the readers take.

#include "common/io/LineReader.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/String.h"

#include <memory>
#include <string>
#include <vector>

namespace isocodes {

inline const std::string kJsonFolder = "/usr/share/iso-codes/json/";

/// The entries of one table, such as "639-3" from "iso_639-3.json"; empty when the package is
/// not installed.
inline std::vector<std::shared_ptr<common::JsonObject>> readTable(const std::string& standard) {
    std::vector<std::shared_ptr<common::JsonObject>> entries;
    auto file = common::LineReader::readFile(common::String::fromUtf8(kJsonFolder + "iso_" + standard + ".json"));
    if (!file.opened) return entries;
    common::String text(u"");
    for (const auto& line : file.lines) text += line + u"\n";
    common::JsonParser parser;
    auto root = parser.parse(text);
    if (!root) return entries;
    auto array = root->getValueAsArray(common::String::fromUtf8(standard));
    if (!array) return entries;
    for (int i = 0; i < array->size(); ++i) {
        if (auto entry = array->getAsJsonObject(i)) entries.push_back(entry);
    }
    return entries;
}

/// The member's text, "" when the entry has none.
inline common::String text(const common::JsonObject& entry, const char16_t* key) {
    common::String value = entry.getValueAsString(common::String(key));
    return value.isNull() ? common::String(u"") : value;
}

} // namespace isocodes
