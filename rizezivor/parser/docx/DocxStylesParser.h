#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace common {
class DocxStyles;
}

namespace rizezivor {

/// The reader of a package's styles part (word/styles.xml). Give it the object to fill (setData), then parse; a second parse adds to what the first
/// one filled. XML that is not well formed gives false with the reason in getErrorMessage, and
/// what was read before the error stays; a parse without an object to fill fails.
class DocxStylesParser : public common::XmlParser {
public:
    /// Its handler matches names as written, so namespace URIs are left unresolved.
    DocxStylesParser() { setResolvesNamespaces(false); }

    void setData(std::shared_ptr<common::DocxStyles> data) { mData = std::move(data); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<common::DocxStyles> mData;
};

} // namespace rizezivor
