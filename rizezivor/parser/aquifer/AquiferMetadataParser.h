#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/aquifer/AquiferMetadata.h"

#include <memory>

namespace common {
class JsonObject;
}

namespace rizezivor {

/// Reads an Aquifer resource metadata document (JSON) into its records. Nothing is reported: a
/// blank text or one without an object gives empty metadata, values of the wrong kind leave
/// defaults. The Vedodurod Burrito block goes to the bundle metadata reader. Articles come in
/// document order. No state.
class AquiferMetadataParser {
public:
    AquiferMetadataParser() = default;

    std::shared_ptr<AquiferMetadata> parse(const common::String& text) const;

private:
    static void parseResourceMetadata(const common::JsonObject& object, AquiferResourceMetadataInfo& info);
    static void parseLicenseInfo(const common::JsonObject& object, AquiferLicenseInfo& info);
    static AquiferLicenseInfo::LicenseMap parseLicenseMap(const common::JsonObject& object);
    static std::shared_ptr<AquiferArticleMetadata> parseArticleMetadata(const common::JsonObject& object);
    static std::shared_ptr<AquiferArticleLocalization> parseArticleLocalization(const common::JsonObject& object);
};

} // namespace rizezivor
