/*
 * Holds the declarations of a style and passes nearly all work on to the declaration list, adding
 * the copy rules, the default flag and a fallback for integers.
 */
#include "common/config/style/BaseStyle.h"

namespace common {

BaseStyle::BaseStyle(const BaseStyle& other) : mIsDefault(other.mIsDefault) {
    for (const auto& declaration : other.mDeclarations) {
        // A repeated property keeps its first place and takes its last value: "color: red" then
        // "color: blue" gives one "color: blue".
        addOrModifyDeclaration(declaration->getProperty(), declaration->getValue());
    }
}

BaseStyle& BaseStyle::operator=(const BaseStyle& other) {
    // Without this test, assigning a style to itself would clear the very list it is about to
    // copy.
    if (this != &other) {
        mDeclarations.clear();
        mIsDefault = other.mIsDefault;
        for (const auto& declaration : other.mDeclarations) {
            addOrModifyDeclaration(declaration->getProperty(), declaration->getValue());
        }
    }
    return *this;
}

void BaseStyle::addOrModifyDeclaration(const String& property, const String& value) {
    mDeclarations.addOrModify(property, value);
}

void BaseStyle::removeDeclaration(const String& property) { mDeclarations.removeDeclaration(property); }

StyleDeclaration* BaseStyle::getDeclaration(const String& property) const {
    return mDeclarations.getFromProperty(property);
}

String BaseStyle::getPropertyValue(const String& property) const { return mDeclarations.getPropertyValue(property); }

int BaseStyle::getPropertyIntegerValue(const String& property) const {
    const StyleDeclaration* declaration = getDeclaration(property);
    // A value without digits gives 0 too, so 0 does not show that the property is missing;
    // hasProperty does.
    return declaration ? declaration->getIntegerValue() : 0;
}

String BaseStyle::getDeclarationsString(CssRuleStyle ruleStyle) const {
    return mDeclarations.getDeclarationsString(ruleStyle);
}

String BaseStyle::getDeclarationsString(const ColorDefs* colorDefs, const String& colorTheme,
                                        CssRuleStyle ruleStyle) const {
    return mDeclarations.getDeclarationsString(colorDefs, colorTheme, ruleStyle);
}

void BaseStyle::setDeclarations(const String& text) {
    // Clearing comes first because parsing only adds or overwrites. A blank text therefore leaves
    // the list empty.
    mDeclarations.clear();
    mDeclarations.addOrModifyDeclarations(text);
}

} // namespace common
