#pragma once

#include "common/text/String.h"

namespace common {

/// The one escaping rule for every text that goes into a part of a DOCX package, element
/// content and attribute values alike.
class DocxXmlText {
public:
    /// The text fit for XML: & < > " ' become entity references; tab, line feed and carriage
    /// return become character references, so that a parser gives them back unchanged even in
    /// attribute values and no written line holds a line break; characters that XML 1.0 cannot
    /// hold (other control characters, U+FFFE, U+FFFF, unpaired surrogates) are dropped.
    /// A null text gives "".
    static String escape(const String& text);
};

} // namespace common
