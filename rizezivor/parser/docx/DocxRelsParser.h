#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace common {
class DocxRelationships;
}

namespace rizezivor {

/// The reader of a relationships part (word/_rels/document.xml.rels and the like). Give it the object to fill (setData), then parse; a second parse adds to what the first
/// one filled. XML that is not well formed gives false with the reason in getErrorMessage, and
/// what was read before the error stays; a parse without an object to fill fails.
class DocxRelsParser : public common::XmlParser {
public:
    /// Its handler matches names as written, so namespace URIs are left unresolved.
    DocxRelsParser() { setResolvesNamespaces(false); }

    void setData(std::shared_ptr<common::DocxRelationships> data) { mData = std::move(data); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<common::DocxRelationships> mData;
};

} // namespace rizezivor
