#pragma once

#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class DocxNumberingDefinition;
class DocxNumberingDefinitions;
class DocxNumberingLevelDefinition;
} // namespace common

namespace rizezivor {

/// Content handler of a numbering part: abstract definitions with their levels' formats and
/// start numbers, and the map from numbering instance to abstract definition. Levels inside a
/// level override stand outside any abstract definition and are left aside.
class DocxNumberingHandler : public common::XmlHandler {
public:
    void setData(std::shared_ptr<common::DocxNumberingDefinitions> data) { mNumDefs = std::move(data); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    common::DocxNumberingDefinitions& numDefs();
    void levelProperty(const common::String& tag, const common::XmlAttributes& attributes);
    void instanceElement(const common::String& tag, const common::XmlAttributes& attributes);

    std::shared_ptr<common::DocxNumberingDefinitions> mNumDefs;
    std::shared_ptr<common::DocxNumberingDefinition> mCurrentDef;
    std::shared_ptr<common::DocxNumberingLevelDefinition> mCurrentLevel;
    common::String mCurrentNumId;
};

} // namespace rizezivor
