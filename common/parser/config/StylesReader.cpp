// Reading of the `styles`, `style`, `style-decl` and style `description` elements.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Font.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

namespace {

/// Major, minor and patch of a version text; missing parts count as 0.
const Regex& versionPattern() {
    // Compiled once and shared by the range checks. Digits are matched greedily and the dots are
    // optional, so "12" fills only the first group and "7.1" gives 7, 1 and an empty patch.
    static const Regex pattern = Regex::compile(u"([0-9]*)[.]?([0-9]*)[.]?([0-9]*)");
    return pattern;
}

// The styles made current here serve the `style` elements read outside `security`. The type is
// passed on, but the getCurrentStyles below returns the app's styles whatever it says.
void startStyles(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setCurrentStyles(handler.getCurrentStyles(attributes.getValue(u"type")));
}

void startStyle(ConfigHandler& handler, const XmlAttributes& attributes) { handler.handleStyleStartElement(attributes); }

bool endStyle(ConfigHandler& handler, const String&) {
    handler.setCurrentStyle(nullptr);
    return true;
}

void startStyleDecl(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.handleStyleDeclStartElement(attributes);
}

/// A style's description; a `description` elsewhere is left to the other areas.
bool endDescription(ConfigHandler& handler, const String& text) {
    const auto& style = handler.getCurrentStyle();
    if (!style) return false;
    style->setDescription(text);
    return true;
}

} // namespace

void registerStylesElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::STYLES, startStyles)
        .onStart(ConfigTag::STYLE, startStyle)
        .onEnd(ConfigTag::STYLE, endStyle)
        .onStart(ConfigTag::STYLE_DECL, startStyleDecl)
        .onEnd(ConfigTag::DESCRIPTION, endDescription);
}

Styles* ConfigHandler::getCurrentStyles(const String& /*type*/) { return &getAppConfig()->getStyles(); }

// A null name or null styles gives null, which handleStyleStartElement takes as no current style.
std::shared_ptr<Style> ConfigHandler::getOrAddStyle(const String& name, Styles* styles) {
    if (name.isNull() || styles == nullptr) return nullptr;
    auto style = styles->getOrAddStyle(name);
    // Whatever the file names is written back.
    if (style) style->setIsDefault(false);
    return style;
}

// Inside `security` the styles of the access settings take precedence over the current ones.
// mCurrentStyle is set even when the result is null, so the declarations of a style without a name
// cannot land in the style before it.
void ConfigHandler::handleStyleStartElement(const XmlAttributes& attributes) {
    const String name = attributes.getValue(u"name");
    const String category = attributes.getValue(u"category");
    const String type = attributes.getValue(u"type");
    Styles* target = mInSecurityElement ? &mAppConfig->getSecurity().getStyles() : mCurrentStyles;
    mCurrentStyle = getOrAddStyle(name, target);
    if (!mCurrentStyle) return;
    if (StringUtils::isNotBlank(category)) mCurrentStyle->setCategory(category);
    if (StringUtils::isNotBlank(type)) {
        // An unknown type keeps the style's present one, so that what is written is always valid.
        if (auto styleType = StyleType::fromString(type)) {
            mCurrentStyle->setStyleType(*styleType);
        } else {
            reportProblem(u"Unknown style type \"" + type + u"\" of style " + name);
        }
    }
}

// A declaration goes to the current style, else to the current font, else nowhere. Only a missing
// property or value drops it; an empty value is passed on. The version limits are read for styles
// only, so a font takes its declaration whatever limits it carries.
void ConfigHandler::handleStyleDeclStartElement(const XmlAttributes& attributes) {
    const String property = attributes.getValue(u"property");
    const String value = attributes.getValue(u"value");
    if (property.isNull() || value.isNull()) return;
    if (mCurrentStyle) {
        addStyleDeclaration(*mCurrentStyle, property, value, attributes.getValue(u"fromVersion"),
                            attributes.getValue(u"toVersion"));
        mCurrentStyle->setIsDefault(false);
    } else if (mCurrentFont) {
        mCurrentFont->addOrModifyDeclaration(property, value);
    }
}

// Example with mAndroidVersion "9": `color` is red without limits, then blue from "8", then green
// from "9". Blue applies and records red as the value it replaced; green applies and records
// nothing, as an earlier `color` is already applied. The style ends up green, and red is still
// known from the blue entry.
void ConfigHandler::addStyleDeclaration(Style& style, const String& property, const String& value,
                                        const String& fromVersion, const String& toVersion) const {
    auto& versioned = style.getVersionedDeclarations();
    auto sameProperty = [&property](const VersionedStyleDeclaration& declaration) {
        return declaration.getProperty().equalsIgnoreCase(property);
    };
    if (fromVersion.isNull() && toVersion.isNull()) {
        // A declaration for every version overrides the earlier limited ones of its property.
        std::erase_if(versioned, sameProperty);
        style.addOrModifyDeclaration(property, value);
        return;
    }
    // Kept with its range whether or not it applies here, so that it is written back.
    VersionedStyleDeclaration declaration(property, value, fromVersion, toVersion);
    if (isVersionInRange(fromVersion, toVersion)) {
        // Only the first applied declaration of a property meets the unlimited value; a later one
        // would record another limited value instead.
        const bool firstApplied = std::none_of(versioned.begin(), versioned.end(), [&](const auto& earlier) {
            return earlier.isApplied() && sameProperty(earlier);
        });
        // Has to be read before addOrModifyDeclaration below puts the new value in its place.
        if (firstApplied) declaration.setReplacedValue(style.getPropertyValue(property));
        declaration.setApplied(true);
        style.addOrModifyDeclaration(property, value);
    }
    versioned.push_back(std::move(declaration));
}

// Both bounds are inclusive and a null bound is open: from "5" to "7" takes in "7", as the
// comparison gives 0, and leaves out "8".
bool ConfigHandler::isVersionInRange(const String& fromVersion, const String& toVersion) const {
    const String version = mAndroidVersion.isNull() ? String(u"") : mAndroidVersion;
    if (!fromVersion.isNull() && StringUtils::compareVersions(version, fromVersion, versionPattern()) < 0) return false;
    if (!toVersion.isNull() && StringUtils::compareVersions(version, toVersion, versionPattern()) > 0) return false;
    return true;
}

} // namespace common
