// Writing of the `fonts` element: the font handling and the app's font files.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"

namespace common {

namespace {

using escapedxml::attribute;
using escapedxml::textElement;

} // namespace

void registerFontsSections(ConfigWriter::Registry& registry) {
    registry.add(1700, [](ConfigWriter& writer) { writer.writeFonts(); });
}

void ConfigWriter::writeFonts() {
    Fonts& fonts = getAppConfig().getFonts();
    addBlankLine();
    addLine(1, u"<fonts>");
    addLine(2, u"<font-handling>");
    const bool geckoView = fonts.getFontHandling().isGeckoViewUsed();
    addLine(3, u"<viewer" + attribute(u"type", geckoView ? u"geckoview" : u"default") + u"/>");
    addLine(2, u"</font-handling>");
    addBlankLine();
    const String filenameTag = getTag(ConfigTag::FILENAME);
    const String declTag = getTag(ConfigTag::STYLE_DECL);
    for (const auto& font : fonts) {
        addLine(2, u"<font" + attribute(u"family", font->getFamily()) + u">");
        if (font->hasName()) addLine(3, textElement(u"font-name", font->getName()));
        if (font->hasDisplayName()) addLine(3, textElement(u"display-name", font->getDisplayName()));
        String filename = font->getFilename(mObfuscated);
        if (StringUtils::isBlank(filename)) filename = font->getFilename();
        const String format = Font::getFormatFromFilename(font->getFilename());
        const String formatAttribute = StringUtils::isNotBlank(format) ? attribute(u"format", format) : String(u"");
        addLine(3, u"<" + filenameTag + formatAttribute + u">" + encodeForXml(filename) + closeTag(filenameTag));
        for (const auto& declaration : font->getDeclarations()) {
            addLine(3, u"<" + declTag + attribute(u"property", declaration->getProperty()) +
                           attribute(u"value", declaration->getValue()) + u"/>");
        }
        addLine(2, u"</font>");
    }
    addLine(1, u"</fonts>");
}

} // namespace common
