// Reading of the `fonts` element: the font handling and the app's font files. A font's file
// name is read by the `filename` element and its declarations by `style-decl`.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

void startFonts(ConfigHandler& handler, const XmlAttributes&) { handler.getAppConfig()->getFonts().clear(); }

void startViewer(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String type = attributes.getValue(u"type");
    FontHandling& fontHandling = handler.getAppConfig()->getFonts().getFontHandling();
    if (StringUtils::isBlank(type)) {
        fontHandling.setGeckoViewUsed(false);
    } else if (type.equalsIgnoreCase(u"crosswalk") || type.equalsIgnoreCase(u"geckoview")) {
        fontHandling.setGeckoViewUsed(true);
    }
    // Any other viewer, "default" included, keeps the present choice.
}

void startFont(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String family = attributes.getValue(u"family");
    if (family.isNull()) return;
    // Every font of the list has a family: pages and text settings take the first font's
    // family as the app's font family, and an empty one would name no font at all.
    if (StringUtils::isBlank(family)) {
        handler.reportProblem(u"Font without a family, skipped");
        return;
    }
    handler.setCurrentFont(handler.getAppConfig()->getFonts().add(family));
}

bool endFont(ConfigHandler& handler, const String&) {
    handler.setCurrentFont(nullptr);
    return true;
}

bool endFontName(ConfigHandler& handler, const String& text) {
    const auto& font = handler.getCurrentFont();
    if (!font) return false;
    font->setName(text);
    return true;
}

/// A font's display name; without a current font the element belongs to a registration field.
bool endFontDisplayName(ConfigHandler& handler, const String& text) {
    const auto& font = handler.getCurrentFont();
    if (!font) return false;
    font->setDisplayName(text);
    return true;
}

} // namespace

void registerFontsElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::FONTS, startFonts)
        .onStart(ConfigTag::VIEWER, startViewer)
        .onStart(ConfigTag::FONT, startFont)
        .onEnd(ConfigTag::FONT, endFont)
        .onChain(u"font-name", endFontName)
        .onChain(u"display-name", endFontDisplayName);
}

} // namespace common
