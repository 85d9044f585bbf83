#pragma once

#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/StyleDeclarations.h"
#include "common/config/style/StyleGeneration.h"
#include "common/text/String.h"

namespace common {

class ColorDefs;

/// What styles and fonts share: their CSS declarations and the mark of a built-in default.
/// Property lookups ignore case as the declaration list's do.
class BaseStyle {
public:
    BaseStyle() = default;
    /// Copies the default flag and lays each declaration of the other over an empty list,
    /// so a property the source holds twice is held once.
    BaseStyle(const BaseStyle& other);
    BaseStyle& operator=(const BaseStyle& other);
    virtual ~BaseStyle() = default;

    void addOrModifyDeclaration(const String& property, const String& value);
    void removeDeclaration(const String& property);
    StyleDeclaration* getDeclaration(const String& property) const;
    /// Null when the style has no declaration of the property.
    String getPropertyValue(const String& property) const;
    bool hasProperty(const String& property) const { return getDeclaration(property) != nullptr; }
    /// The declaration's integer value; 0 when there is no declaration.
    int getPropertyIntegerValue(const String& property) const;

    String getDeclarationsString(CssRuleStyle ruleStyle) const;
    String getDeclarationsString(const ColorDefs* colorDefs, const String& colorTheme, CssRuleStyle ruleStyle) const;

    /// The declaration list itself; callers may change it.
    StyleDeclarations& getDeclarations() noexcept { return mDeclarations; }
    const StyleDeclarations& getDeclarations() const noexcept { return mDeclarations; }
    /// Drops every declaration and parses the text into the list.
    void setDeclarations(const String& text);

    bool isDefault() const noexcept { return mIsDefault; }
    void setIsDefault(bool isDefault) noexcept {
        mIsDefault = isDefault;
        StyleGeneration::advance();
    }

private:
    StyleDeclarations mDeclarations;
    bool mIsDefault = false;
};

} // namespace common
