#pragma once

#include "common/text/String.h"

#include <vector>

namespace common {

/// The attributes of one start tag, in document order.
///
/// Each attribute has a namespace, a local name (without prefix), a qualified name (as
/// written), a type and a value. Looking a value up by name matches the local name in any
/// namespace; a name written with a prefix ("r:id") matches the qualified name as well.
class XmlAttributes {
public:
    struct Attribute {
        String uri;
        String localName;
        String qName;
        String type;
        String value;
    };

    int getLength() const noexcept { return mLength; }

    /// The parts of the attribute at the index; null outside the list.
    String getURI(int index) const;
    String getLocalName(int index) const;
    String getQName(int index) const;
    String getType(int index) const;
    String getValue(int index) const;

    /// The value of the first attribute whose local or qualified name is the name; null when absent.
    String getValue(const String& name) const;
    /// The index of the first attribute whose local or qualified name is the name, else -1.
    int getIndex(const String& name) const;

    void addAttribute(String uri, String localName, String qName, String type, String value);
    /// Appends an attribute to be filled in place; it reuses the storage of a cleared one, so
    /// that a reader which refills one list for every element does not allocate each time.
    Attribute& addSlot();
    void clear() noexcept { mLength = 0; }

private:
    const Attribute* at(int index) const noexcept;

    // Entries from mLength on are storage kept for reuse, not attributes.
    std::vector<Attribute> mAttributes;
    int mLength = 0;
};

} // namespace common
