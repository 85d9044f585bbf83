#include "rizezivor/parser/docx/DocxStylesHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxStyles.h"
#include "rizezivor/parser/docx/DocxTags.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using docx::attr;
using docx::tagIs;

void DocxStylesHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:style")) {
        startStyle(attributes);
    } else if (!mCurrentStyle) {
        // The document defaults and the latent styles' list are left aside.
        if (tagIs(tag, u"w:latentStyles") || tagIs(tag, u"w:docDefaults")) skipContent();
    } else if (isTableFormatting(tag)) {
        // A table style's table, row and cell formatting and its formats for parts of the table
        // (first row, banded columns...) are not the style's own run or paragraph properties.
        skipContent();
    } else {
        styleProperty(tag, attributes);
    }
}

bool DocxStylesHandler::isTableFormatting(const String& tag) {
    return tagIs(tag, u"w:tblPr") || tagIs(tag, u"w:tblStylePr") || tagIs(tag, u"w:trPr") || tagIs(tag, u"w:tcPr");
}

void DocxStylesHandler::startStyle(const XmlAttributes& attributes) {
    if (!mData) throw common::Exception("The styles reader was given no styles to fill");
    const String type = attr(attributes, u"w:type");
    std::optional<common::DocxStyleType> styleType;
    if (!type.isNull()) styleType = common::DocxStyleType::fromString(type);
    mCurrentStyle = mData->add(styleType, attr(attributes, u"w:styleId"));
    const String isDefault = attr(attributes, u"w:default");
    if (StringUtils::isNotBlank(isDefault)) mCurrentStyle->setDefault(isDefault == u"1");
    const String custom = attr(attributes, u"w:customStyle");
    if (StringUtils::isNotBlank(custom)) mCurrentStyle->setCustom(custom == u"1");
}

void DocxStylesHandler::styleProperty(const String& tag, const XmlAttributes& attributes) {
    auto& run = mCurrentStyle->getRunProperties();
    auto& para = mCurrentStyle->getParaProperties();
    if (tagIs(tag, u"w:b")) {
        run.setBold(true);
    } else if (tagIs(tag, u"w:i")) {
        run.setItalic(true);
    } else if (tagIs(tag, u"w:strike")) {
        run.setStrikethrough(true);
    } else if (tagIs(tag, u"w:u")) {
        run.setUnderline(true);
    } else if (tagIs(tag, u"w:color")) {
        const String value = attr(attributes, u"w:val");
        if (StringUtils::isNotBlank(value)) run.setColor(value);
    } else if (tagIs(tag, u"w:ind")) {
        const String firstLine = attr(attributes, u"w:firstLine");
        if (StringUtils::isNotBlank(firstLine)) para.getIndent().setFirstLineIndent(firstLine);
    } else if (tagIs(tag, u"w:keepNext")) {
        para.setKeepWithNext(true);
    } else if (tagIs(tag, u"w:keepLines")) {
        para.setKeepLinesTogether(true);
    } else if (tagIs(tag, u"w:name")) {
        const String name = attr(attributes, u"w:val");
        if (StringUtils::isNotBlank(name)) mCurrentStyle->setName(name);
    }
}

void DocxStylesHandler::onEndElement(const String& tag, const String&) {
    if (tagIs(tag, u"w:style")) mCurrentStyle.reset();
}

} // namespace rizezivor
