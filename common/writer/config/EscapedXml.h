#pragma once

#include "common/writer/ConfigWriter.h"

namespace common::escapedxml {

// Pieces of the lines that the section writers write. Every value goes through encodeForXml,
// names, codes and languages too: they come from outside and a reserved character in them
// would break the next read.

/// ` name="value"`, with the value escaped.
inline String attribute(const String& name, const String& value) {
    return u" " + name + u"=\"" + ConfigWriter::encodeForXml(value) + u"\"";
}

/// `<name>text</name>`, with the text escaped.
inline String textElement(const String& name, const String& text) {
    return ConfigWriter::openTag(name) + ConfigWriter::encodeForXml(text) + ConfigWriter::closeTag(name);
}

} // namespace common::escapedxml
