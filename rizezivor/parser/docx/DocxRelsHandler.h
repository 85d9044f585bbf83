#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class DocxRelationships;
}

namespace rizezivor {

/// Content handler of a relationships part: each "Relationship" adds its id, type and target
/// as written (null when absent).
class DocxRelsHandler : public common::XmlHandler {
public:
    void setData(std::shared_ptr<common::DocxRelationships> data) { mData = std::move(data); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String&, const common::String&) override {}

private:
    std::shared_ptr<common::DocxRelationships> mData;
};

} // namespace rizezivor
