#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Translations.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "common/writingsystem/WritingSystems.h"

#include <algorithm>
#include <vector>

namespace common {

using escapedxml::attribute;
using escapedxml::textElement;

namespace {

String traitLine(const String& name, const String& value) {
    return u"<trait" + attribute(u"name", name) + attribute(u"value", value) + u"/>";
}

String rolesText(const WritingSystemTypes& roles) {
    String text(u"");
    for (WritingSystemType role : roles) {
        if (!text.isEmpty()) text += u"|";
        text += role.getText();
    }
    return text;
}

String withoutPath(const String& filename) {
    int slash = std::max(filename.lastIndexOf(u'/'), filename.lastIndexOf(u'\\'));
    return slash >= 0 ? filename.substring(slash + 1) : filename;
}

} // namespace

void ConfigWriter::writeWritingSystems(int level, const WritingSystems& writingSystems) {
    addBlankLine();
    addLine(level, u"<writing-systems>");
    bool first = true;
    for (const auto& writingSystem : writingSystems) {
        if (!first) addBlankLine();
        writeWritingSystem(level + 1, *writingSystem, true);
        first = false;
    }
    addLine(level, u"</writing-systems>");
}

void ConfigWriter::writeWritingSystem(int level, const WritingSystem& writingSystem, bool full) {
    String start = u"<writing-system" + attribute(u"code", writingSystem.getCode());
    if (writingSystem.hasType()) start += attribute(u"type", rolesText(writingSystem.getTypes()));
    if (!writingSystem.isEnabled()) start += u" enabled=\"false\"";
    addLine(level, start + u">");
    auto writeForms = [this, level](const Translations& forms, bool filtered) {
        for (const auto& form : forms) {
            const String& language = form->getLanguage().isNull() ? Translations::DEFAULT() : form->getLanguage();
            if (filtered && !isTranslationNeeded(form->isDefault() ? Translations::DEFAULT() : language)) continue;
            addLine(level + 2, u"<form" + attribute(u"lang", language) + u">" + encodeForXml(form->getText()) + u"</form>");
        }
    };
    if (writingSystem.getNames().hasText()) {
        addLine(level + 1, u"<display-names>");
        writeForms(writingSystem.getNames(), true);
        addLine(level + 1, u"</display-names>");
    }
    if (full) {
        if (writingSystem.hasAbbrevNames()) {
            addBlankLine();
            addLine(level + 1, u"<abbrev>");
            writeForms(*writingSystem.findAbbrevNames(), false);
            addLine(level + 1, u"</abbrev>");
        }
        if (StringUtils::isNotBlank(writingSystem.getFontFamily())) {
            addLine(level + 1, textElement(u"font-family", writingSystem.getFontFamily()));
        }
        if (writingSystem.getFontRelativeSize() != 100) {
            String size(u"");
            size.appendNumber(writingSystem.getFontRelativeSize());
            addLine(level + 1, traitLine(WritingSystem::TRAIT_FONT_RELATIVE_SIZE, size));
        }
        addLine(level + 1, traitLine(WritingSystem::TRAIT_TEXT_DIRECTION, writingSystem.getTextDirection().getText()));
        if (StringUtils::isNotBlank(writingSystem.getKeyboardId())) {
            addLine(level + 1, traitLine(WritingSystem::TRAIT_KEYBOARD_ID, writingSystem.getKeyboardId()));
        }
        if (!writingSystem.isInterfaceLanguage()) writeSortMethod(level + 1, writingSystem);
        if (StringUtils::isNotBlank(writingSystem.getAlphabetAsString())) {
            addLine(level + 1, textElement(u"alphabet", writingSystem.getAlphabetAsString()));
        }
        if (StringUtils::isNotBlank(writingSystem.getInputButtonsAsString())) {
            addLine(level + 1, textElement(u"input-buttons", writingSystem.getInputButtonsAsString()));
        }
        if (writingSystem.hasReversalFilename()) {
            addLine(level + 1, textElement(u"reversal-filename", withoutPath(writingSystem.getReversalFilename())));
        }
        if (writingSystem.hasFeatures()) {
            addBlankLine();
            writeFeatures(level + 1, writingSystem.getFeatures(), u"writing-system");
        }
    }
    addLine(level, u"</writing-system>");
}

void ConfigWriter::writeSortMethod(int level, const WritingSystem& writingSystem) {
    const SortMethod& sort = writingSystem.getSortMethod();
    addLine(level, u"<sort-method" + attribute(u"type", sort.getSortType().getText()) + u">");
    if (StringUtils::isNotBlank(writingSystem.getIgnoreCharsAsString())) {
        addLine(level + 1, textElement(u"ignore-chars", writingSystem.getIgnoreCharsAsString()));
    }
    if (sort.getSortType() == SortMethodType::SIMPLE) {
        addLine(level + 1, u"<sort-lines>");
        for (const String& line : sort.getSimpleLines()) addLine(level + 2, textElement(u"sort-line", line));
        addLine(level + 1, u"</sort-lines>");
    } else if (sort.getSortType() == SortMethodType::ICU_RULES) {
        addLine(level + 1, textElement(u"rules", sort.getRules()));
    } else if (sort.getSortType() == SortMethodType::SAME_AS) {
        addLine(level + 1, u"<same-as" + attribute(u"lang", sort.getSameAsLangCode()) + u"/>");
    }
    addLine(level, u"</sort-method>");
}

void ConfigWriter::writeKeyboards() {
    const AppConfig& config = getAppConfig();
    if (!config.getKeyboards().isEmpty()) {
        addBlankLine();
        addLine(1, u"<keyboards>");
        for (const auto& keyboard : config.getKeyboards()) writeKeyboard(2, *keyboard);
        addLine(1, u"</keyboards>");
    }
    if (!config.getLexicalModels().isEmpty()) {
        addBlankLine();
        addLine(1, u"<lexical-models>");
        for (const auto& model : config.getLexicalModels()) writeLexicalModel(2, *model);
        addLine(1, u"</lexical-models>");
    }
}

namespace {

/// The package file name and the properties, sorted by name so that the output does not
/// depend on the map's order.
void writePackageLines(ConfigWriter& writer, int level, const Keyboard& keyboard) {
    writer.addLine(level, textElement(u"filename", keyboard.getPackageFilename()));
    std::vector<std::pair<String, String>> properties(keyboard.getProperties().begin(), keyboard.getProperties().end());
    std::sort(properties.begin(), properties.end(),
              [](const auto& a, const auto& b) { return a.first.compareTo(b.first) < 0; });
    for (const auto& [name, value] : properties) writer.addLine(level, traitLine(name, value));
}

} // namespace

void ConfigWriter::writeKeyboard(int level, const Keyboard& keyboard) {
    addLine(level, u"<keyboard>");
    writePackageLines(*this, level + 1, keyboard);
    KeyboardSpaceBarType type = keyboard.getSpaceBarType().value_or(KeyboardSpaceBarType::KEYBOARD_NAME);
    addLine(level + 1, u"<space-bar" + attribute(u"type", type.getText()) + attribute(u"value", keyboard.getDisplayName()) + u"/>");
    addLine(level, u"</keyboard>");
}

void ConfigWriter::writeLexicalModel(int level, const LexicalModel& lexicalModel) {
    addLine(level, u"<lexical-model>");
    writePackageLines(*this, level + 1, lexicalModel);
    addLine(level, u"</lexical-model>");
}

void registerWritingSystemsSections(ConfigWriter::Registry& registry) {
    registry.add(17 * 100 + 50, [](ConfigWriter& writer) { writer.writeKeyboards(); });
}

} // namespace common
