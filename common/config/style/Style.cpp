/*
 * Builds, mirrors and compares single CSS rules. A style parses its declaration text into the
 * inherited list; writing a rule wraps that list's output in the selector and braces, and
 * mirroring edits the list in place. Changes to declarations go through the inherited methods,
 * which also keep StyleGeneration moving.
 */
#include "common/config/style/Style.h"

#include "common/config/PropertyName.h"
#include "common/text/StringUtils.h"

namespace common {

const String Style::SC_UI{u"ui"};
const String Style::SC_TEXT{u"text"};
const String Style::SC_IMPORTED{u"imported"};
const String Style::SC_CUSTOM{u"custom"};

namespace {

// Only these exact values are exchanged; "center", for example, stays as it is.
void swapLeftAndRightValue(Style& style, const String& property) {
    const String value = style.getPropertyValue(property);
    if (value == u"left") {
        style.addOrModifyDeclaration(property, u"right");
    } else if (value == u"right") {
        style.addOrModifyDeclaration(property, u"left");
    }
}

/// A blank or missing description compares as the empty text.
std::u16string_view comparableDescription(const String& description) {
    return StringUtils::isBlank(description) ? std::u16string_view() : description.view();
}

} // namespace

Style::Style(const String& name, const String& declarations) : mName(name) {
    getDeclarations().addOrModifyDeclarations(declarations);
}

Style::Style(const Style* other) {
    if (other != nullptr) *this = *other;
}

bool Style::hasName() const { return StringUtils::isNotBlank(mName); }

bool Style::hasDescription() const { return StringUtils::isNotBlank(mDescription); }

bool Style::hasCategory() const { return StringUtils::isNotBlank(mCategory); }

bool Style::isCategory(const String& category) const {
    // A style with a blank category belongs to no category, even if the argument is blank too.
    return hasCategory() && mCategory.equalsIgnoreCase(category);
}

String Style::getCssRule(CssRuleStyle ruleStyle) const {
    String buffer;
    // Without colour definitions no colour name is looked up, so the empty theme is never used.
    return getCssRule(nullptr, String(u""), ruleStyle, buffer);
}

const String& Style::getCssRule(const ColorDefs* colorDefs, const String& colorTheme, CssRuleStyle ruleStyle,
                                String& buffer) const {
    buffer.clear();
    // The selector comes from publication data and lands inside a page's <style> element.
    for (char16_t c : mName) {
        if (c == u'<') {
            // The space ends the CSS escape. Without it, "<b" would become "\3Cb", where the b is
            // read as another hex digit.
            buffer.append(u"\\3C ");
        } else {
            buffer.append(c);
        }
    }
    // A style "p" with "color: red" gives "p { color: red; }" on one line. The multi-line form
    // puts CR LF after the opening brace, after each declaration and after the closing brace.
    buffer.append(ruleStyle == CssRuleStyle::MULTI_LINE ? u" {\r\n" : u" { ");
    getDeclarations().appendDeclarationsString(buffer, colorDefs, colorTheme, ruleStyle);
    buffer.append(ruleStyle == CssRuleStyle::MULTI_LINE ? u"}\r\n" : u"}");
    return buffer;
}

// Both paddings are read before either is written, as the first write would otherwise destroy a
// value still needed. A missing side is carried over as missing: "padding-left: 5px" alone ends as
// "padding-right: 5px" alone.
void Style::swapLeftAndRightProperties() {
    const String left = getPropertyValue(PropertyName::PADDING_LEFT);
    const String right = getPropertyValue(PropertyName::PADDING_RIGHT);
    if (right.isNull()) {
        removeDeclaration(PropertyName::PADDING_LEFT);
    } else {
        addOrModifyDeclaration(PropertyName::PADDING_LEFT, right);
    }
    if (left.isNull()) {
        removeDeclaration(PropertyName::PADDING_RIGHT);
    } else {
        addOrModifyDeclaration(PropertyName::PADDING_RIGHT, left);
    }
    swapLeftAndRightValue(*this, PropertyName::TEXT_ALIGN);
    swapLeftAndRightValue(*this, PropertyName::FLOAT);
}

bool Style::equals(const Style& other) const {
    if (this == &other) return true;
    if (mName != other.mName) return false;
    if (comparableDescription(mDescription) != comparableDescription(other.mDescription)) return false;
    const StyleDeclarations& mine = getDeclarations();
    const StyleDeclarations& theirs = other.getDeclarations();
    // The loop visits only this style's declarations, so it is the size test that rejects "color:
    // red" against "color: red; float: left".
    if (mine.size() != theirs.size()) return false;
    for (const auto& declaration : mine) {
        if (theirs.getPropertyValue(declaration->getProperty()) != declaration->getValue()) return false;
    }
    return true;
}

} // namespace common
