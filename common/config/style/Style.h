#pragma once

#include "common/config/style/BaseStyle.h"
#include "common/config/style/StyleGeneration.h"
#include "common/config/style/StyleLevels.h"
#include "common/config/style/StyleType.h"
#include "common/config/style/VersionedStyleDeclaration.h"
#include "common/text/String.h"

#include <vector>

namespace common {

/// One named CSS rule of an app: a selector ("div.settings-title", "body", "ui.background"),
/// its declarations and what the rest of the system needs to know about it. A style with a
/// blank name is a section heading of a style list, its description the heading text. Every
/// setter moves StyleGeneration on.
class Style : public BaseStyle {
public:
    static const String SC_UI;
    static const String SC_TEXT;
    static const String SC_IMPORTED;
    static const String SC_CUSTOM;

    explicit Style(const String& name) : mName(name) {}
    Style(const String& name, const String& declarations);
    /// A copy of everything: name, description, category, levels, type, default flag and
    /// each declaration (a property held twice is held once).
    Style(const Style& other) = default;
    Style& operator=(const Style& other) = default;
    /// A copy of the given style; a style without name or declarations for null.
    explicit Style(const Style* other);

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) {
        mName = name;
        StyleGeneration::advance();
    }
    bool hasName() const;

    const String& getDescription() const noexcept { return mDescription; }
    void setDescription(const String& description) {
        mDescription = description;
        StyleGeneration::advance();
    }
    bool hasDescription() const;

    const String& getCategory() const noexcept { return mCategory; }
    void setCategory(const String& category) {
        mCategory = category;
        StyleGeneration::advance();
    }
    bool hasCategory() const;

    /// Category tests ignore case: "UI" is a user-interface category.
    bool isUserInterfaceStyle() const { return isCategory(SC_UI); }
    bool isImportedStyle() const { return isCategory(SC_IMPORTED); }
    bool isCustomStyle() const { return isCategory(SC_CUSTOM); }
    /// True for a blank name.
    bool isStylesSectionHeading() const { return !hasName(); }

    StyleType getStyleType() const noexcept { return mStyleType; }
    void setStyleType(StyleType styleType) noexcept {
        mStyleType = styleType;
        StyleGeneration::advance();
    }
    bool hasStyleType() const noexcept { return !(mStyleType == StyleType::NONE); }

    StyleLevels getApplicableLevels() const noexcept { return mApplicableLevels; }
    void setApplicableLevels(StyleLevels levels) noexcept {
        mApplicableLevels = levels;
        StyleGeneration::advance();
    }
    bool isApplicableLevel(StyleLevel level) const noexcept { return mApplicableLevels.contains(level); }

    /// The rule in the given form, colour names unresolved.
    String getCssRule(CssRuleStyle ruleStyle) const;
    /// Writes the rule into the caller's buffer (emptied first, so that one buffer serves
    /// every rule of a page) and returns the buffer's text.
    const String& getCssRule(const ColorDefs* colorDefs, const String& colorTheme, CssRuleStyle ruleStyle,
                             String& buffer) const;

    /// Exchanges the left and right paddings and turns "left" into "right" (and back) in
    /// "text-align" and "float", for right-to-left text. Margins and borders stay.
    void swapLeftAndRightProperties();

    /// Declarations limited to a range of Android versions, in the order read (see
    /// VersionedStyleDeclaration); the applied ones also stand in the declarations.
    std::vector<VersionedStyleDeclaration>& getVersionedDeclarations() noexcept { return mVersionedDeclarations; }
    const std::vector<VersionedStyleDeclaration>& getVersionedDeclarations() const noexcept {
        return mVersionedDeclarations;
    }

    /// Same name (exactly) and description (blank counts as ""), and the same declarations
    /// in any order. Category, type, levels and the default flag are not compared.
    bool equals(const Style& other) const;
    friend bool operator==(const Style& a, const Style& b) { return a.equals(b); }

private:
    bool isCategory(const String& category) const;

    String mName;
    String mDescription;
    String mCategory;
    StyleType mStyleType = StyleType::NONE;
    StyleLevels mApplicableLevels{StyleLevel::APP_LEVEL};
    std::vector<VersionedStyleDeclaration> mVersionedDeclarations;
};

} // namespace common
