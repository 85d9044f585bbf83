#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentRecords.h"

#include <functional>
#include <memory>

namespace common {
class JsonArray;
class JsonObject;
} // namespace common

namespace rizezivor {

/// Reads a word-alignment JSON document. It rejects nothing: what is missing or of another
/// kind keeps its initial value, and a text without a JSON object gives an empty document.
/// Holds no state; texts above kMaxLength characters are not read.
class AlignmentParser {
public:
    static constexpr int kMaxLength = 256 * 1024 * 1024;

    AlignmentParser() = default;
    AlignmentDocument parse(const common::String& text) const;
    /// The reading through the JSON tree of the whole text, whatever the text.
    static AlignmentDocument parseTree(const common::String& text);

    /// The document's own members, "format" and "version".
    static void parseDocumentMembers(const common::JsonObject& object, AlignmentDocument& document);

    static AlignmentGroup parseGroup(const common::JsonObject& object);
    static AlignmentDocumentRef parseDocumentRef(const common::JsonObject& object);
    static void parseGroupMeta(const common::JsonObject& object, AlignmentGroupMeta& meta);
    static void parseLlmInfo(const common::JsonObject& object, AlignmentLlmInfo& info);
    static AlignmentRecord parseRecord(const common::JsonObject& object);
    static void markSecondaryTokens(const std::shared_ptr<common::JsonArray>& array,
                                    const std::function<AlignmentToken*(const common::String&)>& lookup);
    static std::vector<AlignmentToken> parseTokenArray(const std::shared_ptr<common::JsonArray>& array);
};

} // namespace rizezivor
