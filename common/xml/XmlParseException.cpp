/*
 * Hands the base class the message as UTF-8, or "null" for a null one, while mMessage keeps the
 * message as given.
 */
#include "common/xml/XmlParseException.h"

namespace common {

XmlParseException::XmlParseException(const String& message, int lineNumber, int columnNumber)
    : Exception(message.isNull() ? std::string("null") : message.toUtf8()),
      mMessage(message),
      mLineNumber(lineNumber),
      mColumnNumber(columnNumber) {}

} // namespace common
