#include "rizezivor/parser/dbl/DblMetadataHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/xml/XmlAttributes.h"
#include "common/xml/XmlUtils.h"
#include "rizezivor/parser/dbl/DblMetadata.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

String attribute(const XmlAttributes& attributes, const char16_t* name) { return attributes.getValue(String(name)); }

// Writes the tag with its attributes back as text for the statement buffer, where finishStatement
// later strips it.
String startTag(const String& tag, const XmlAttributes& attributes) {
    String text = u"<" + tag;
    for (int i = 0; i < attributes.getLength(); ++i) {
        text += u" " + attributes.getQName(i) + u"=\"" + attributes.getValue(i) + u"\"";
    }
    return text + u">";
}

/// Trims the characters U+0000 to U+0020 at both ends.
String trimControls(const String& text) {
    int start = 0;
    int end = text.length();
    while (start < end && text.charAt(start) <= u' ') ++start;
    while (end > start && text.charAt(end - 1) <= u' ') --end;
    return text.substring(start, end);
}

/// Removes the heading tags h1 to h6, which the general tag pattern leaves (their names hold a digit).
String removeHeadingTags(const String& text) {
    String result(u"");
    int at = 0;
    while (at < text.length()) {
        const int open = text.indexOf(u'<', at);
        if (open < 0) break;
        // The name starts one character after an opening bracket, or two after it when a slash
        // marks an end tag.
        const int shift = open + 1 < text.length() && text.charAt(open + 1) == u'/' ? 2 : 1;
        const bool heading = open + shift + 1 < text.length() && (text.charAt(open + shift) == u'h' || text.charAt(open + shift) == u'H') &&
                             text.charAt(open + shift + 1) >= u'1' && text.charAt(open + shift + 1) <= u'6';
        const int close = text.indexOf(u'>', open);
        // A bracket that opens no heading tag, or is never closed, is copied and the scan resumes
        // right behind it. Each turn therefore moves at least one character on and the loop ends.
        if (!heading || close < 0) {
            result += text.substring(at, open + 1);
            at = open + 1;
            continue;
        }
        result += text.substring(at, open);
        at = close + 1;
    }
    return result + text.substring(at);
}

} // namespace

// Every access to the record goes through this check, so a missing record raises an exception at
// the first element that needs it.
DblMetadata& DblMetadataHandler::metadata() {
    if (!mMetadata) throw common::Exception("The metadata reader was given no record to fill");
    return *mMetadata;
}

// The order of the branches matters. While a publication is open, its branch swallows whatever the
// earlier ones did not take, and statement content comes last because it accepts any tag.
void DblMetadataHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    const String& parent = getParentTag();
    if (tag == u"DBLMetadata") {
        const String version = attribute(attributes, u"version");
        if (StringUtils::isNotBlank(version)) metadata().setVersion(version);
    } else if (tag == u"book" && parent == u"bookNames") {
        // This form of the format keys a name by book code; the "names" form below keys it by id,
        // which a publication's structure then links to a code.
        mCurrentName = metadata().getBookNames().addBookName();
        mCurrentName->setCode(attribute(attributes, u"code"));
    } else if (tag == u"name" && parent == u"names") {
        mCurrentName = metadata().getBookNames().addBookName();
        mCurrentName->setId(attribute(attributes, u"id"));
    } else if (tag == u"language") {
        // A plain pointer into the record, which mMetadata keeps alive while the handler reads.
        mCurrentLanguage = &metadata().getLanguage();
    } else if (parent == u"publications" && tag == u"publication") {
        mCurrentPublication = metadata().getPublications().addPublication(
            attribute(attributes, u"id"), StringUtils::getBooleanFromString(attribute(attributes, u"default"), false));
    } else if (mCurrentPublication) {
        if (parent == u"structure" && tag == u"content") {
            mCurrentPublication->getStructure().addItem(attribute(attributes, u"name"), attribute(attributes, u"role"),
                                                        attribute(attributes, u"src"));
        }
    } else if (parent == u"copyright" && (tag == u"fullStatement" || tag == u"statement")) {
        mCurrentStatement = &metadata().getCopyright().getFullStatement();
        mTextValue = u"";
        mParagraphStart = 0;
    } else if (parent == u"manifest" && tag == u"resource") {
        metadata().getManifest().addResource(attribute(attributes, u"mimeType"), attribute(attributes, u"uri"));
    } else if (mCurrentStatement) {
        startStatementElement(tag, attributes);
    }
}

void DblMetadataHandler::startStatementElement(const String& tag, const XmlAttributes& attributes) {
    // Whatever was gathered between the wrapper element and its content element is dropped.
    if (tag == u"statementContent") {
        mTextValue = u"";
        mParagraphStart = 0;
        return;
    }
    // Text standing before a child element has to be taken over here, ahead of the child's own
    // tag, to keep the reading order.
    const String before = getElementValue();
    if (!StringUtils::isWhiteSpace(before)) mTextValue += before;
    if (tag == u"p") {
        // Set after the preceding text was appended, so that trimming this paragraph leaves that
        // text alone.
        mParagraphStart = mTextValue.length();
    } else if (common::XmlUtils::isValidHtmlTag(tag)) {
        mTextValue += startTag(tag, attributes);
    }
}

// Each group returns once it has handled the element. Identification comes first because its
// "name" child shares a tag with the language's name and with the end of a names entry.
void DblMetadataHandler::onEndElement(const String& tag, const String& text) {
    if (getParentTag() == u"identification" && endIdentification(tag, text)) return;
    if (mCurrentName) {
        if (tag == u"long") mCurrentName->setLongName(text);
        else if (tag == u"short") mCurrentName->setShortName(text);
        else if (tag == u"abbr") mCurrentName->setAbbrev(text);
        else if (tag == u"book" || tag == u"name") mCurrentName.reset();
        return;
    }
    if (tag == u"language") {
        mCurrentLanguage = nullptr;
        return;
    }
    if (mCurrentLanguage && endLanguage(tag, text)) return;
    if (tag == u"publication") {
        mCurrentPublication.reset();
        return;
    }
    if (getParentTag() == u"publication" && mCurrentPublication) {
        if (tag == u"description") mCurrentPublication->setDescription(text);
        else if (tag == u"descriptionLocal") mCurrentPublication->setDescriptionLocal(text);
        return;
    }
    if (mCurrentStatement) endStatementElement(tag, text);
}

bool DblMetadataHandler::endIdentification(const String& tag, const String& text) {
    DblIdentification& identification = metadata().getIdentification();
    if (tag == u"name") identification.setName(text);
    else if (tag == u"nameLocal") identification.setNameLocal(text);
    else if (tag == u"description") identification.setDescription(text);
    else if (tag == u"abbreviation") identification.setAbbreviation(text);
    // Unknown children count as handled too, so no later group sees them.
    return true;
}

bool DblMetadataHandler::endLanguage(const String& tag, const String& text) {
    if (tag == u"iso") mCurrentLanguage->setIso(text);
    else if (tag == u"name") mCurrentLanguage->setName(text);
    else if (tag == u"script") mCurrentLanguage->setScript(text);
    else if (tag == u"scriptDirection") mCurrentLanguage->setScriptDirection(text);
    else if (tag == u"ldml") mCurrentLanguage->setLdml(text);
    else if (tag == u"numerals") mCurrentLanguage->setNumerals(text);
    // The caller has checked mCurrentLanguage; as above, unknown children are swallowed.
    return true;
}

void DblMetadataHandler::endStatementElement(const String& tag, const String& text) {
    // Whichever of these ends first completes the statement. The pointer is null afterwards, so
    // the end of the surrounding wrapper does nothing.
    if (tag == u"statementContent" || tag == u"statement" || tag == u"fullStatement") {
        // A full statement without its content element ends here rather than never.
        finishStatement(text);
    } else if (tag == u"p") {
        // The paragraph is trimmed as a whole, so the space after an inline element stays.
        mTextValue += text;
        // With "A" and a line feed already stored, mParagraphStart is 2; adding "  B " leaves "A",
        // line feed, "B", line feed, and the next paragraph starts at 4.
        const String paragraph = trimControls(mTextValue.substring(mParagraphStart));
        mTextValue = mTextValue.substring(0, mParagraphStart) + paragraph + u"\n";
        mParagraphStart = mTextValue.length();
    } else if (common::XmlUtils::isValidHtmlTag(tag)) {
        // The same tag test as at the start keeps start and end tags in pairs.
        mTextValue += text + u"</" + tag + u">";
    }
}

void DblMetadataHandler::finishStatement(const String& text) {
    mTextValue += text;
    // Tags go first and trimming last, because removing tags can uncover blanks at the ends; the
    // trim also takes off the line feed of the last paragraph.
    mCurrentStatement->setContent(trimControls(removeHeadingTags(common::XmlUtils::removeXmlTags(mTextValue))));
    mCurrentStatement = nullptr;
}

} // namespace rizezivor
