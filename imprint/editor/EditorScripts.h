#pragma once

#include "imprint/editor/CSSProperty.h"

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace imprint {

/// One call of a page function: its name and its arguments as a JSON array. Every value goes
/// as a JSON string literal through the pages' one encoder (platform::ScriptArguments), never
/// pasted into script text, so no text can end a string, become markup or run.
struct PageCall {
    common::String function;
    common::String arguments;

    friend bool operator==(const PageCall&, const PageCall&) = default;
};

/// The calls the editor sends to its page ("composite"), as pure builders.
class EditorScripts {
public:
    /// Shows the text and reference; the page turns each line feed into a line break and drops
    /// tabs, building text nodes (an apostrophe or "<" stays what it is).
    static PageCall reset(const common::String& text, const common::String& reference);
    /// The style on a section: two calls for both, the text's first.
    static std::vector<PageCall> setStyle(CSSProperty property, const common::String& value, TextSection section);
    static PageCall setBodyStyle(CSSProperty property, const common::String& value);
    static PageCall colorWordAtIndex(std::int64_t index, const common::String& colour);
    static PageCall colorWordAtPoint(double x, double y, const common::String& colour);
    static PageCall setWordCase(std::int64_t index, bool upper);
    static PageCall wrapWordsInSpans();

    /// The measurements: the text block's height and the page body's width, in points.
    static common::String divHeightScript();
    static common::String bodyWidthScript();
};

}  // namespace imprint
