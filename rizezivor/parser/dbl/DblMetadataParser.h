#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class DblMetadata;

/// The reader of a bundle's metadata.xml: give it the record to fill (setMetadata), then
/// parseFile or parseString. A document that is not well-formed gives false with the line and
/// column in getErrorMessage; what was read before the error stays. A parse without a record
/// fails with a message saying so.
class DblMetadataParser : public common::XmlParser {
public:
    DblMetadataParser() = default;

    void setMetadata(std::shared_ptr<DblMetadata> metadata) { mMetadata = std::move(metadata); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<DblMetadata> mMetadata;
};

} // namespace rizezivor
