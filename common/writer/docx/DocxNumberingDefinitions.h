#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "common/writer/docx/DocxNumberingDefinition.h"

#include <cstdint>
#include <map>
#include <memory>

namespace common {

/// The abstract numbering definitions of a document in the order added, and the map from
/// numbering instance id to abstract definition id.
class DocxNumberingDefinitions : public ObjectList<DocxNumberingDefinition> {
public:
    using ObjectList<DocxNumberingDefinition>::add;

    /// Appends a new abstract definition with the given id and returns it.
    std::shared_ptr<DocxNumberingDefinition> addAbstractNumDef(const String& id);
    /// The instance numId uses the abstract definition abstractNumId; a later mapping of the
    /// same instance replaces the earlier one.
    void addNumMapping(const String& numId, const String& abstractNumId);
    const std::map<String, String>& getNumMap() const noexcept { return mNumMap; }

    /// The level definition that a paragraph of instance numId at the level uses: the
    /// instance id must match a mapping exactly, the abstract id it maps to is matched
    /// ignoring case. Null when any step finds nothing.
    std::shared_ptr<DocxNumberingLevelDefinition> getLevelDefinition(const String& numId, int32_t level) const;

private:
    std::shared_ptr<DocxNumberingDefinition> getAbstractNumDefFromId(const String& id) const;

    std::map<String, String> mNumMap;
};

} // namespace common
