#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class DocxProps;
}

namespace rizezivor {

/// Content handler of the core properties part: the trimmed text of "dc:title" becomes the
/// title; every other property is left aside.
class DocxPropsHandler : public common::XmlHandler {
public:
    void setData(std::shared_ptr<common::DocxProps> data) { mProps = std::move(data); }

    void onStartElement(const common::String&, const common::XmlAttributes&) override {}
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<common::DocxProps> mProps;
};

} // namespace rizezivor
