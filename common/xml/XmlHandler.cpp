#include "common/xml/XmlHandler.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

const String& emptyText() {
    static const String empty(u"");
    return empty;
}

} // namespace

XmlHandler::XmlHandler() : mElementValue(u"") {}

XmlHandler::~XmlHandler() = default;

void XmlHandler::startDocument() {}

void XmlHandler::endDocument() {}

void XmlHandler::startElement(const String& /*uri*/, const String& /*localName*/, const String& qName,
                              const XmlAttributes& attributes) {
    mTags.push_back(qName);
    ++mTagIndex;
    onStartElement(qName, attributes);
    mElementValue.clear();
}

void XmlHandler::endElement(const String& /*uri*/, const String& /*localName*/, const String& /*qName*/) {
    if (mTagIndex < 0) return; // the reader never ends more elements than it started
    // A copy, so that a hook which clears the element text does not change its argument.
    const String text = mElementValue;
    onEndElement(mTags[static_cast<std::size_t>(mTagIndex)], text);
    mElementValue.clear();
    if (!mCarriedText.isEmpty()) {
        mElementValue = std::move(mCarriedText);
        mCarriedText.clear();
    }
    mTags.pop_back();
    --mTagIndex;
}

void XmlHandler::characters(const char16_t* ch, int start, int length) {
    if (length <= 0) return;
    mElementValue.append(std::u16string_view(ch + start, static_cast<std::size_t>(length)));
}

const String& XmlHandler::tagAbove(int levels) const noexcept {
    int index = mTagIndex - levels;
    return index >= 0 ? mTags[static_cast<std::size_t>(index)] : emptyText();
}

String XmlHandler::getStartElement(const String& tag, const XmlAttributes& attributes) {
    String attributesText = getAttributesString(attributes);
    String result(u"<");
    result.append(tag);
    if (StringUtils::isNotBlank(attributesText)) result.append(u' ').append(attributesText);
    result.append(u'>');
    return result;
}

String XmlHandler::getAttributesString(const XmlAttributes& attributes) {
    String result(u"");
    for (int i = 0; i < attributes.getLength(); ++i) {
        if (i > 0) result.append(u' ');
        result.append(attributes.getLocalName(i)).append(u"=\"").append(attributes.getValue(i)).append(u'"');
    }
    return result;
}

String XmlHandler::getLocationPrefix() const {
    String text(u"");
    if (mLocator == nullptr) return text;
    if (mLocator->getLineNumber() >= 0) text.append(u"Line ").appendNumber(mLocator->getLineNumber()).append(u' ');
    if (mLocator->getColumnNumber() >= 0) text.append(u"Column ").appendNumber(mLocator->getColumnNumber());
    if (!text.isEmpty()) text.append(u": ");
    return text;
}

} // namespace common
