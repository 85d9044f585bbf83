#pragma once

#include "common/text/String.h"

#include <vector>

namespace rizezivor {

/// Appends CSS rules to a builder in the multi-line form of the page style blocks
/// ("selector {", one "    declaration;" line each, "}"), and makes texts from the
/// publication fit to stand in a rule inside the page's style element.
class CssBlockWriter {
public:
    using Declarations = std::vector<common::String>;

    explicit CssBlockWriter(common::String& builder) : mBuilder(builder) {}

    void rule(const common::String& selector, const Declarations& declarations);

    /// A declaration value: characters that could end the declaration, the rule or the
    /// style element (";", "{", "}", "<", ">", "\", line breaks and other controls) are dropped.
    static common::String cssValue(const common::String& value);
    /// Declarations text for inside the style element: "<" becomes the CSS escape "\3C ",
    /// so the text cannot close the element.
    static common::String styleElementText(const common::String& text);

private:
    /// The text and the page writers' line end.
    void line(const common::String& text);

    common::String& mBuilder;
};

} // namespace rizezivor
