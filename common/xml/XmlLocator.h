#pragma once

namespace common {

/// Where the XML reader is in its input, for messages about the event being handled.
class XmlLocator {
public:
    virtual ~XmlLocator() = default;
    /// Line of the current event, from 1; -1 when unknown.
    virtual int getLineNumber() const = 0;
    /// Column of the current event, from 1; -1 when unknown.
    virtual int getColumnNumber() const = 0;
};

} // namespace common
