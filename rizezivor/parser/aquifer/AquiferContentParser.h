#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/aquifer/AquiferContentItem.h"

#include <memory>
#include <vector>

namespace common {
class JsonObject;
}

namespace rizezivor {

/// Reads an Aquifer content document (a JSON array, one object per article) into items in
/// document order. Anything else gives an empty list; wrong kinds of values leave defaults.
/// No state: any thread.
class AquiferContentParser {
public:
    using Items = std::vector<std::shared_ptr<AquiferContentItem>>;

    AquiferContentParser() = default;

    Items parse(const common::String& text) const;

private:
    static std::shared_ptr<AquiferContentItem> parseContentItem(const common::JsonObject& object);
    static void parseAssociations(const common::JsonObject& associations, AquiferContentItem& item);
    static std::shared_ptr<AquiferPassageRef> parsePassageRef(const common::JsonObject& object);
    static std::shared_ptr<AquiferResourceRef> parseResourceRef(const common::JsonObject& object);
    static std::shared_ptr<AquiferAcaiTag> parseAcaiTag(const common::JsonObject& object);
};

} // namespace rizezivor
