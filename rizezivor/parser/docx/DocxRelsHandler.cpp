#include "rizezivor/parser/docx/DocxRelsHandler.h"

#include "common/text/Exceptions.h"
#include "common/writer/docx/DocxRelationships.h"
#include "rizezivor/parser/docx/DocxTags.h"

namespace rizezivor {

using docx::attr;

void DocxRelsHandler::onStartElement(const common::String& tag, const common::XmlAttributes& attributes) {
    if (!docx::tagIs(tag, u"Relationship")) return;
    if (!mData) throw common::Exception("The relationships reader was given no list to fill");
    mData->add(attr(attributes, u"Id"), attr(attributes, u"Type"), attr(attributes, u"Target"));
}

} // namespace rizezivor
