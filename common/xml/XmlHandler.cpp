/*
 * Turns reader events into hook calls while tracking open tags and element text. A start pushes
 * its tag before the hook and empties the text after it; an end runs the hook first, then settles
 * the text and pops the tag. The tag getters therefore see the current element and its ancestors
 * in both hooks.
 */
#include "common/xml/XmlHandler.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

// tagAbove returns a reference, so its empty answer needs a string that outlives the call.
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
    // The index starts at -1, so the root element takes slot 0.
    const auto slot = static_cast<std::size_t>(++mTagIndex);
    if (slot < mTags.size()) {
        mTags[slot] = qName;
    } else {
        mTags.push_back(qName);
    }
    onStartElement(qName, attributes);
    mElementValue.clear();
}

void XmlHandler::endElement() {
    if (mTagIndex < 0) return; // the reader never ends more elements than it started
    // The element text itself is the argument, without a copy: a clear from the hook is noted
    // and done after it, so the argument stays what was gathered.
    struct EndHook {
        // The destructor resets both flags even when the hook throws.
        XmlHandler& handler;
        explicit EndHook(XmlHandler& h) : handler(h) { handler.mInEndHook = true; }
        ~EndHook() { handler.mInEndHook = handler.mElementValueDropped = false; }
    } hook(*this);
    onEndElement(mTags[static_cast<std::size_t>(mTagIndex)], mElementValue);
    mElementValue.clear();
    // In <p>a<b>c</b>d</p>, if the end hook of b carries "ac", the text "d" is appended to it and
    // p ends with "acd".
    if (!mCarriedText.isEmpty()) {
        mElementValue = std::move(mCarriedText);
        // Emptied so that the next end tag does not carry the same text again.
        mCarriedText.clear();
    }
    --mTagIndex;
}

void XmlHandler::clearElementValue() noexcept {
    if (mInEndHook) {
        mElementValueDropped = true;
    } else {
        mElementValue.clear();
    }
}

void XmlHandler::characters(const char16_t* ch, int start, int length) {
    // A negative length would become a huge size in the cast below.
    if (length <= 0) return;
    mElementValue.append(std::u16string_view(ch + start, static_cast<std::size_t>(length)));
}

const String& XmlHandler::tagAbove(int levels) const noexcept {
    // With two open elements mTagIndex is 1: one level up gives slot 0, two levels up give -1 and
    // so the empty text.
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
