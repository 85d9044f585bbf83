#include "rizezivor/parser/docx/DocxPropsHandler.h"

#include "common/text/Exceptions.h"
#include "common/writer/docx/DocxProps.h"
#include "rizezivor/parser/docx/DocxTags.h"

namespace rizezivor {

void DocxPropsHandler::onEndElement(const common::String& tag, const common::String& text) {
    if (!docx::tagIs(tag, u"dc:title")) return;
    if (!mProps) throw common::Exception("The properties reader was given no record to fill");
    mProps->setTitle(text.trim());
}

} // namespace rizezivor
