#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The escaping of the paragraph-text form of the USX model. Character data and attribute
/// values are stored with "&", "<", ">" and '"' as entities, so that text which only looks like
/// markup ("&lt;verse ...&gt;" in a document) can never be taken for a rebuilt tag; the
/// converter turns the entities back into characters after the tags are rewritten.
class UsxText {
public:
    /// "&", "<", ">" and '"' as "&amp;", "&lt;", "&gt;" and "&quot;"; every one, always.
    static common::String escape(const common::String& text);
    /// The exact inverse of escape; any other "&" stays as it is.
    static common::String unescape(const common::String& text);
};

} // namespace rizezivor
