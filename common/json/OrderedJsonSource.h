#pragma once

#include "common/text/String.h"

#include <cstddef>

namespace common {

/// A value of an ordered JSON document that its maker writes straight into the document when
/// the document is written out, rather than into a text of its own first: for values of
/// hundreds of kilobytes, which would otherwise be written twice. The maker must not change
/// the source once a document holds it.
class OrderedJsonSource {
public:
    virtual ~OrderedJsonSource() = default;
    /// The length of the JSON text appendJson writes.
    virtual std::size_t jsonLength() const = 0;
    /// Appends exactly one well-formed JSON value.
    virtual void appendJson(String& out) const = 0;
};

} // namespace common
