/*
 * Reads the text settings of a book or collection from element attributes and text into its
 * StylesInfo and FontChoice. The styles element first makes one settings object current in the
 * handler; the setting elements after it then fetch that object through settingsFor and change it
 * in place. Font choices take another path: they look up the current book or collection each time
 * and do not need current settings. Unknown numeral systems, verse number styles and font choice
 * types are reported as problems, and reading goes on.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/numbers/NumeralSystem.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Handler = RizezivorConfigHandler;
using Tag = RizezivorConfigTag;

/// Settings of the current book, else of the current collection, from now until that book or
/// collection ends.
void startStylesInfo(Handler& handler, const XmlAttributes&) {
    if (const auto& book = handler.getCurrentBook()) {
        // This shared_ptr points at the settings but shares ownership of the book, so the book
        // stays alive as long as its settings are held. A plain shared_ptr to the settings would
        // try to delete an object it does not own.
        handler.setCurrentStylesInfo(std::shared_ptr<StylesInfo>(book, &book->getStylesInfo()));
    } else if (const auto& collection = handler.getCurrentBookCollection()) {
        handler.setCurrentStylesInfo(std::shared_ptr<StylesInfo>(collection, &collection->getStylesInfo()));
    }
}

/// The settings that a setting element with this value changes; none without current settings
/// or for a blank value. Any setting read makes the settings the book's own.
StylesInfo* settingsFor(Handler& handler, const String& value) {
    const auto& info = handler.getCurrentStylesInfo();
    if (!info || StringUtils::isBlank(value)) return nullptr;
    // Runs before the caller interprets the value, so even a verse number style that turns out to
    // be unknown switches the defaults off.
    info->setUseDefaults(false);
    return info.get();
}

void startTextDirection(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) {
        info->setTextDirection(common::TextDirection::fromString(value));
        // Set only when a non-blank direction was stored in current settings.
        handler.setTextDirectionFound(true);
    }
}

void startTextFont(Handler& handler, const XmlAttributes& attributes) {
    String family = attributes.getValue(u"family");
    if (StylesInfo* info = settingsFor(handler, family)) info->setTextFontFamily(family);
}

void startTextSize(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) info->setDefaultTextSize(StringUtils::getIntFromString(value));
}

void startLineHeight(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) info->setDefaultLineHeight(StringUtils::getIntFromString(value));
}

void startNumeralSystem(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) {
        common::NumeralSystem system = common::NumeralSystem::fromString(value);
        // DEFAULT can be the result of its own spelling or of text that is not recognised.
        // Comparing the value with DEFAULT's text separates the two, so only the second is
        // reported. DEFAULT is stored in both cases.
        if (system == common::NumeralSystem::DEFAULT && value != system.getText()) {
            handler.reportProblem(u"Unknown numeral system \"" + value + u"\"");
        }
        info->setNumeralSystem(system);
    }
}

/// An unknown style keeps the one the settings had, so that it is still written back.
void startVerseNumberStyle(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) {
        if (auto style = VerseNumberStyle::fromString(value)) {
            info->setVerseNumberStyle(style);
        } else {
            handler.reportProblem(u"Unknown verse number style \"" + value + u"\"");
        }
    }
}

void startLanguageCode(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) info->setLanguageCode(value);
}

void startKeyboardId(Handler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (StylesInfo* info = settingsFor(handler, value)) info->setKeyboardId(value);
}

/// The font choice of the current book, else of the current collection; none outside both.
FontChoice* currentFontChoice(Handler& handler) {
    // The book is asked first, so inside a book the collection's choice is not touched.
    if (const auto& book = handler.getCurrentBook()) return &book->getFontChoice();
    if (const auto& collection = handler.getCurrentBookCollection()) return &collection->getFontChoice();
    return nullptr;
}

/// A known type replaces the choice and empties its families; an unknown one is reported and
/// leaves the choice as it was.
void startFontChoice(Handler& handler, const XmlAttributes& attributes) {
    String type = attributes.getValue(u"type");
    FontChoice* choice = currentFontChoice(handler);
    // Without a type or a target the element is skipped silently, and families collected earlier
    // stay.
    if (type.isNull() || !choice) return;
    auto known = FontChoiceType::fromString(type);
    if (!known) {
        handler.reportProblem(u"Unknown font choice type \"" + type + u"\"");
        return;
    }
    choice->setType(known);
    // endFontChoiceFamily only appends, so the old list must go first. With two families stored, a
    // known type followed by one new family leaves just the new one.
    choice->getFontFamilies().clear();
}

bool endFontChoiceFamily(Handler& handler, const String& text) {
    FontChoice* choice = currentFontChoice(handler);
    if (!choice) return false;
    if (StringUtils::isNotBlank(text)) choice->getFontFamilies().push_back(text);
    // Blank text adds nothing but still returns true; false means there was no font choice to
    // fill.
    return true;
}

} // namespace

void registerTextSettingsElements(RizezivorConfigHandler::Registry& registry) {
    // A new setting needs its handler registered here. Settings held in attributes use onStart;
    // the font family is element text, complete only at the end tag, hence onEnd.
    registry.onStart(Tag::STYLES_INFO, startStylesInfo)
        .onStart(Tag::TEXT_DIRECTION, startTextDirection)
        .onStart(Tag::TEXT_FONT, startTextFont)
        .onStart(Tag::TEXT_SIZE, startTextSize)
        .onStart(Tag::LINE_HEIGHT, startLineHeight)
        .onStart(Tag::NUMERAL_SYSTEM, startNumeralSystem)
        .onStart(Tag::VERSE_NUMBER_STYLE, startVerseNumberStyle)
        .onStart(Tag::LANGUAGE_CODE, startLanguageCode)
        .onStart(Tag::KEYBOARD_ID, startKeyboardId)
        .onStart(Tag::FONT_CHOICE, startFontChoice)
        .onEnd(Tag::FONT_CHOICE_FAMILY, endFontChoiceFamily);
}

} // namespace rizezivor
