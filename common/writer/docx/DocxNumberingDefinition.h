#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "common/writer/docx/DocxNumberingLevelDefinition.h"

#include <cstdint>
#include <memory>

namespace common {

/// One abstract numbering definition: its id and its levels in the order added.
class DocxNumberingDefinition {
public:
    explicit DocxNumberingDefinition(const String& numId) : mNumId(numId) {}

    const String& getNumId() const noexcept { return mNumId; }
    void setNumId(const String& numId) { mNumId = numId; }
    const ObjectList<DocxNumberingLevelDefinition>& getLevelDefs() const noexcept { return mLevelDefs; }

    /// Appends a new level definition (start 1, format "") and returns it.
    std::shared_ptr<DocxNumberingLevelDefinition> addLevelDefinition(int32_t level);
    /// The level definition with that level number, the one added last when the number was
    /// added more than once; null when none.
    std::shared_ptr<DocxNumberingLevelDefinition> getLevelDefinition(int32_t level) const;

private:
    String mNumId;
    ObjectList<DocxNumberingLevelDefinition> mLevelDefs;
};

} // namespace common
