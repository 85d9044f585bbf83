#include "common/writer/docx/DocxStyles.h"

#include "common/writer/docx/DocxLookup.h"

namespace common {

std::shared_ptr<DocxStyle> DocxStyles::add(std::optional<DocxStyleType> type, const String& name) {
    auto style = std::make_shared<DocxStyle>(type, name);
    add(style);
    return style;
}

std::shared_ptr<DocxStyle> DocxStyles::getFromName(const String& name) const {
    return findFirstIgnoreCase(*this, name, &DocxStyle::getName);
}

std::shared_ptr<DocxStyle> DocxStyles::getFromStyleId(const String& styleId) const {
    return findFirstIgnoreCase(*this, styleId, &DocxStyle::getStyleId);
}

std::shared_ptr<DocxStyle> DocxStyles::getDefaultStyle(DocxStyleType type) const {
    for (const auto& style : *this) {
        if (style->isDefault() && style->getType() == type) return style;
    }
    return nullptr;
}

} // namespace common
