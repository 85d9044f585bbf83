/*
 * Fills shared numbering definitions from the start and end events of a numbering part. The
 * current definition, level and instance id carry context between events, so what an element means
 * depends on what encloses it. While a level is open, elements other than a new definition or
 * level are read as its properties; otherwise they are tried as instance mappings.
 */
#include "rizezivor/parser/docx/DocxNumberingHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "rizezivor/parser/docx/DocxTags.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using docx::attr;
using docx::tagIs;

common::DocxNumberingDefinitions& DocxNumberingHandler::numDefs() {
    if (!mNumDefs) throw common::Exception("The numbering reader was given no definitions to fill");
    return *mNumDefs;
}

void DocxNumberingHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:abstractNum")) {
        const String id = attr(attributes, u"w:abstractNumId");
        if (StringUtils::isNotBlank(id)) mCurrentDef = numDefs().addAbstractNumDef(id);
    } else if (tagIs(tag, u"w:lvl")) {
        const String level = attr(attributes, u"w:ilvl");
        // A level inside an override finds no open definition, so mCurrentLevel stays null and its
        // start value goes to instanceElement, which ignores it.
        if (StringUtils::isNotBlank(level) && mCurrentDef) {
            mCurrentLevel = mCurrentDef->addLevelDefinition(StringUtils::getIntFromString(level));
        }
    } else if (mCurrentLevel) {
        levelProperty(tag, attributes);
    } else {
        instanceElement(tag, attributes);
    }
}

void DocxNumberingHandler::levelProperty(const String& tag, const XmlAttributes& attributes) {
    const String value = attr(attributes, u"w:val");
    if (StringUtils::isBlank(value)) return;
    if (tagIs(tag, u"w:numFmt")) {
        mCurrentLevel->setNumFormat(value);
    } else if (tagIs(tag, u"w:start")) {
        mCurrentLevel->setStart(StringUtils::getIntFromString(value));
    }
}

void DocxNumberingHandler::instanceElement(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:num")) {
        const String id = attr(attributes, u"w:numId");
        if (StringUtils::isNotBlank(id)) mCurrentNumId = id;
    } else if (tagIs(tag, u"w:abstractNumId")) {
        const String value = attr(attributes, u"w:val");
        // The tag holds just the abstract side, so the instance id must come first: w:num 3
        // enclosing value 0 maps "3" to "0".
        if (StringUtils::isNotBlank(value) && !mCurrentNumId.isNull()) numDefs().addNumMapping(mCurrentNumId, value);
    }
}

void DocxNumberingHandler::onEndElement(const String& tag, const String&) {
    if (tagIs(tag, u"w:abstractNum")) {
        // Dropping the definition keeps levels that follow it from being added to it.
        mCurrentDef.reset();
    } else if (tagIs(tag, u"w:lvl")) {
        mCurrentLevel.reset();
    }
}

} // namespace rizezivor
