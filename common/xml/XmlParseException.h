#pragma once

#include "common/text/Exceptions.h"
#include "common/text/String.h"

namespace common {

/// Ill-formed XML, as the XML reader reports it: a message with the line and the column
/// where the reader stopped, each -1 when the reader cannot tell it.
class XmlParseException : public Exception {
public:
    XmlParseException(const String& message, int lineNumber, int columnNumber);

    /// The reader's message; null when it gave none.
    const String& getMessage() const noexcept { return mMessage; }
    int getLineNumber() const noexcept { return mLineNumber; }
    int getColumnNumber() const noexcept { return mColumnNumber; }

private:
    String mMessage;
    int mLineNumber;
    int mColumnNumber;
};

} // namespace common
