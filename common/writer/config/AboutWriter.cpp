#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/appdef/About.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/Metadata.h"
#include "common/config/Change.h"
#include "common/config/Changes.h"
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"

namespace common {

using escapedxml::attribute;
using escapedxml::textElement;

void ConfigWriter::writeAbout() {
    const About& about = getAppDefinition()->getAbout();
    addBlankLine();
    addLine(1, u"<about enabled=\"" + booleanToString(about.isEnabled()) + u"\">");
    // Without a file name the element is left out, so that reading leaves the name unset.
    const String& filename = about.getFilename(isObfuscated());
    if (StringUtils::isNotBlank(filename)) addLine(2, textElement(u"filename", filename));
    addLine(1, u"</about>");
}

void ConfigWriter::writeChanges(int level, const Changes& changes, const String& type) {
    if (isForApp() || changes.isEmpty() || changes.isDefault()) return;
    addBlankLine();
    addLine(level, u"<changes" + attribute(u"type", type) + u">");
    for (const auto& change : changes) {
        addLine(level + 1, change->isEnabled() ? String(u"<change>") : String(u"<change enabled=\"false\">"));
        if (change->hasName()) {
            for (const auto& name : change->getNames()) {
                String start = name->isDefault() ? String(u"<name>") : u"<name" + attribute(u"lang", name->getLanguage()) + u">";
                addLine(level + 2, start + encodeForXml(name->getText()) + u"</name>");
            }
        }
        addLine(level + 2, textElement(u"find", change->getFind()));
        addLine(level + 2, textElement(u"replace", change->getReplace()));
        addLine(level + 1, u"</change>");
    }
    addLine(level, u"</changes>");
}

void ConfigWriter::writeMetadata(int level, const Metadata* metadata) {
    if (metadata != nullptr) writeMetadata(level, *metadata);
}

void ConfigWriter::writeMetadata(int level, const Metadata& metadata) {
    if (metadata.isEmpty()) return;
    addBlankLineIfNotAlready();
    addLine(level, u"<metadata>");
    for (const auto& item : metadata) {
        if (!item->hasContent()) continue;
        String line = u"<meta" + attribute(u"name", item->getName());
        if (item->hasLanguage()) line += attribute(u"lang", item->getLanguage());
        line += attribute(u"content", item->getContent().replace(u"\n", u"\\n"));
        addLine(level + 1, line + u"/>");
    }
    addLine(level, u"</metadata>");
}

void registerAboutSections(ConfigWriter::Registry& registry) {
    registry.add(12 * 100 + 10, [](ConfigWriter& writer) { writer.writeAbout(); });
    registry.add(16 * 100 + 20, [](ConfigWriter& writer) {
        // The list is made on first use: a model without one has nothing to write.
        if (writer.getAppConfig().hasChanges()) writer.writeChanges(1, writer.getAppConfig().getChanges(), u"main");
    });
}

} // namespace common
