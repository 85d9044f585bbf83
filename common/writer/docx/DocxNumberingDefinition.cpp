#include "common/writer/docx/DocxNumberingDefinition.h"

namespace common {

std::shared_ptr<DocxNumberingLevelDefinition> DocxNumberingDefinition::addLevelDefinition(int32_t level) {
    auto levelDef = std::make_shared<DocxNumberingLevelDefinition>(level);
    mLevelDefs.add(levelDef);
    return levelDef;
}

std::shared_ptr<DocxNumberingLevelDefinition> DocxNumberingDefinition::getLevelDefinition(int32_t level) const {
    std::shared_ptr<DocxNumberingLevelDefinition> found;
    for (const auto& levelDef : mLevelDefs) {
        if (levelDef->getLevel() == level) found = levelDef;
    }
    return found;
}

} // namespace common
