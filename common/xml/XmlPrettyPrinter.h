#pragma once

#include "common/text/String.h"

namespace common {

/// Re-indents an XML document with four spaces per nesting level.
///
/// Elements, attributes (namespace declarations included, as written), comments and
/// processing instructions are kept; the document's own declaration and DOCTYPE are dropped,
/// references are resolved and special characters escaped again. Blank text between
/// elements is replaced by indentation; an element that holds non-blank text next to child
/// elements keeps its content exactly as it stands. An element without content is written
/// as an empty-element tag.
class XmlPrettyPrinter {
public:
    /// "<?xml version="1.0" encoding="utf-8"?>", CR LF and the re-indented document; null
    /// when the text is not well-formed XML or needs an entity that is never read (an
    /// external entity, or one declared only in an external DTD).
    static String format(const String& xml);
};

} // namespace common
