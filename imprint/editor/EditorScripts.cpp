/*
 * Builds the page calls as plain values: a function name and its arguments encoded as a JSON
 * array. Nothing is sent from here; the editor screen passes each call to its web view. The
 * function names and the order of the arguments must agree with the functions the page defines.
 */
#include "imprint/editor/EditorScripts.h"

#include "platform/web/ScriptArguments.h"

namespace imprint {

namespace {

// The setters for the text, reference, block and body share this shape: the CSS name first, then
// the value.
PageCall styleCall(const char16_t* function, CSSProperty property, const common::String& value) {
    return {function, platform::ScriptArguments().add(cssName(property)).add(value).json()};
}

}  // namespace

PageCall EditorScripts::reset(const common::String& text, const common::String& reference) {
    return {u"reset", platform::ScriptArguments().add(text).add(reference).json()};
}

std::vector<PageCall> EditorScripts::setStyle(CSSProperty property, const common::String& value, TextSection section) {
    switch (section) {
    case TextSection::text:
        return {styleCall(u"setStyleText", property, value)};
    case TextSection::reference:
        return {styleCall(u"setStyleReference", property, value)};
    case TextSection::both:
        return {styleCall(u"setStyleText", property, value), styleCall(u"setStyleReference", property, value)};
    case TextSection::div:
        return {styleCall(u"setStyleDiv", property, value)};
    }
    // Reached only by a value outside the enum's cases; the caller then has no call to send.
    return {};
}

PageCall EditorScripts::setBodyStyle(CSSProperty property, const common::String& value) {
    return styleCall(u"setBodyStyle", property, value);
}

PageCall EditorScripts::colorWordAtIndex(std::int64_t index, const common::String& colour) {
    return {u"colorWordAtIndex", platform::ScriptArguments().add(index).add(colour).json()};
}

PageCall EditorScripts::colorWordAtPoint(double x, double y, const common::String& colour) {
    return {u"colorWordAtPoint", platform::ScriptArguments().add(x).add(y).add(colour).json()};
}

PageCall EditorScripts::setWordCase(std::int64_t index, bool upper) {
    return {u"setWordCase", platform::ScriptArguments().add(index).add(upper ? u"upper" : u"lower").json()};
}

// The page function takes no arguments, so the empty JSON array is written out directly.
PageCall EditorScripts::wrapWordsInSpans() { return {u"wrapWordsInSpans", u"[]"}; }

// The two measurements are bare expressions, not calls: their value is the answer. This one needs
// an element with the id "all" in the page.
common::String EditorScripts::divHeightScript() { return u"document.getElementById('all').clientHeight"; }

common::String EditorScripts::bodyWidthScript() { return u"document.body.clientWidth"; }

}  // namespace imprint
