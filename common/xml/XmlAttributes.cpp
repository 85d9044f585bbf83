/*
 * Stores attributes in a vector whose first mLength entries are live. The index getters all go
 * through at, which turns a bad index into a null pointer and so into a null string. Lookup by
 * name first finds an index and then takes the same path.
 */
#include "common/xml/XmlAttributes.h"

namespace common {

const XmlAttributes::Attribute* XmlAttributes::at(int index) const noexcept {
    // The bound is mLength and not the vector's size, since entries beyond it may still hold texts
    // from an earlier element.
    if (index < 0 || index >= getLength()) return nullptr;
    return &mAttributes[static_cast<std::size_t>(index)];
}

String XmlAttributes::getURI(int index) const {
    const Attribute* attribute = at(index);
    return attribute ? attribute->uri : String();
}

String XmlAttributes::getLocalName(int index) const {
    const Attribute* attribute = at(index);
    return attribute ? attribute->localName : String();
}

String XmlAttributes::getQName(int index) const {
    const Attribute* attribute = at(index);
    return attribute ? attribute->qName : String();
}

String XmlAttributes::getType(int index) const {
    const Attribute* attribute = at(index);
    return attribute ? attribute->type : String();
}

String XmlAttributes::getValue(int index) const {
    const Attribute* attribute = at(index);
    return attribute ? attribute->value : String();
}

int XmlAttributes::getIndex(const String& name) const {
    if (name.isNull()) return -1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(mLength); ++i) {
        // For x:id="1" followed by id="2", the name "id" gives index 0, because the first local
        // name already matches.
        const Attribute& attribute = mAttributes[i];
        // A local name never holds a colon, so a prefixed name can only match the qualified name.
        if (attribute.localName.view() == name.view() || attribute.qName.view() == name.view()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

String XmlAttributes::getValue(const String& name) const {
    // An absent name arrives here as -1, which yields a null string.
    return getValue(getIndex(name));
}

void XmlAttributes::addAttribute(String uri, String localName, String qName, String type, String value) {
    addSlot() = {std::move(uri), std::move(localName), std::move(qName), std::move(type), std::move(value)};
}

// A reused slot keeps its old texts, so the caller must set every field. The reference holds only
// until a later call grows the vector.
XmlAttributes::Attribute& XmlAttributes::addSlot() {
    if (static_cast<std::size_t>(mLength) == mAttributes.size()) mAttributes.emplace_back();
    return mAttributes[static_cast<std::size_t>(mLength++)];
}

} // namespace common
