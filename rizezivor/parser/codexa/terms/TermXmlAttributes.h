#pragma once

#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <string>

namespace rizezivor {

/// The trimmed value of an attribute that the element must carry. A missing attribute is an
/// error that ends the parse (the readers' base turns it into the parse's error text).
inline common::String requiredTrimmedAttribute(const common::XmlAttributes& attributes, const common::String& name,
                                               const common::String& tag) {
    common::String value = attributes.getValue(name);
    if (value.isNull()) {
        throw common::InvalidArgumentException("element " + tag.toUtf8() + " has no attribute " + name.toUtf8());
    }
    return value.trim();
}

/// An element that is only valid inside another one was found outside it.
[[noreturn]] inline void throwOutsideElement(const common::String& tag, const common::String& container) {
    throw common::InvalidArgumentException("element " + tag.toUtf8() + " outside " + container.toUtf8());
}

} // namespace rizezivor
