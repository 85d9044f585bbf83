#include "common/writer/docx/DocxNumberingDefinitions.h"

#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxLookup.h"

namespace common {

std::shared_ptr<DocxNumberingDefinition> DocxNumberingDefinitions::addAbstractNumDef(const String& id) {
    auto definition = std::make_shared<DocxNumberingDefinition>(id);
    add(definition);
    return definition;
}

void DocxNumberingDefinitions::addNumMapping(const String& numId, const String& abstractNumId) {
    mNumMap.insert_or_assign(numId, abstractNumId);
}

std::shared_ptr<DocxNumberingLevelDefinition> DocxNumberingDefinitions::getLevelDefinition(const String& numId,
                                                                                           int32_t level) const {
    const auto mapping = mNumMap.find(numId);
    if (mapping == mNumMap.end() || StringUtils::isBlank(mapping->second)) return nullptr;
    const auto definition = getAbstractNumDefFromId(mapping->second);
    return definition ? definition->getLevelDefinition(level) : nullptr;
}

std::shared_ptr<DocxNumberingDefinition> DocxNumberingDefinitions::getAbstractNumDefFromId(const String& id) const {
    return findFirstIgnoreCase(*this, id, &DocxNumberingDefinition::getNumId);
}

} // namespace common
