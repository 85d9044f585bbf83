/*
 * Reads writing systems with their names, fonts, traits and sorting, and also keyboards and
 * lexical models. The start of a `writing-system` element chooses the current language, the
 * handlers of the elements inside it write to that language, and its end clears it. As
 * addOrGetWritingSystem stands here, only interface languages are accepted; elsewhere no language
 * is current and the nested handlers do nothing. Many nested tags are too general to be recognised
 * by name alone, so their handlers also test the parent tag and return whether they took the
 * element.
 */
#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

namespace common {

namespace {

/// The roles named in a `type` attribute such as "main|gloss".
WritingSystemTypes parseRoles(const String& typeText) {
    // Each role is looked for as a substring, so order and separator do not matter and unknown
    // words are ignored. A role text that occurs inside another one would match both.
    WritingSystemTypes roles;
    if (typeText.isNull()) return roles;
    for (WritingSystemType role : {WritingSystemType::VERNACULAR, WritingSystemType::GLOSS,
                                   WritingSystemType::FORMATTING, WritingSystemType::INTERFACE}) {
        if (typeText.contains(role.getText().view())) roles.insert(role);
    }
    return roles;
}

} // namespace

// The current language is cleared first, so that the children of an element without a code, or of
// one that is not accepted, do not change the writing system read before it.
void ConfigHandler::startWritingSystem(const String& code, const String& typeText, const String& enabled) {
    mCurrentLang = nullptr;
    if (code.isNull()) return;
    WritingSystemTypes roles = parseRoles(typeText);
    mCurrentLang = addOrGetWritingSystem(code, roles);
    if (!mCurrentLang) return;
    // A missing `enabled` attribute counts as true, which turns a language on again after
    // startInterfaceLanguages has disabled it.
    mCurrentLang->setEnabled(StringUtils::getBooleanFromString(enabled, true));
    // The roles the writer put into the file are added, so that they survive a round trip;
    // roles the writing system has already are never taken away.
    for (WritingSystemType role : roles) mCurrentLang->addType(role);
}

// The roles are not needed for the lookup here; startWritingSystem adds them to the result. Null
// outside the interface languages makes the caller skip the element.
std::shared_ptr<WritingSystem> ConfigHandler::addOrGetWritingSystem(const String& code, const WritingSystemTypes& types) {
    (void)types;
    return mInInterfaceLanguages ? addOrGetInterfaceLanguage(code) : nullptr;
}

// Trait names are compared ignoring case and unknown ones are ignored. The relative size is taken
// from the digits of the value, so "120%" gives 120.
void ConfigHandler::setWritingSystemTrait(const String& name, const String& value) {
    if (!mCurrentLang) return;
    if (name.equalsIgnoreCase(WritingSystem::TRAIT_TEXT_DIRECTION)) {
        mCurrentLang->setTextDirection(TextDirection::fromString(value));
    } else if (name.equalsIgnoreCase(WritingSystem::TRAIT_FONT_RELATIVE_SIZE)) {
        mCurrentLang->setFontRelativeSize(StringUtils::getIntFromString(value));
    } else if (name.equalsIgnoreCase(WritingSystem::TRAIT_KEYBOARD_ID)) {
        mCurrentLang->setKeyboardId(value);
    }
}

namespace {

void startWritingSystemElement(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.startWritingSystem(attributes.getValue(u"code"), attributes.getValue(u"type"),
                               attributes.getValue(u"enabled"));
}

bool endWritingSystemElement(ConfigHandler& handler, const String&) {
    handler.setCurrentLang(nullptr);
    return true;
}

// The language code is kept for endForm, which receives only the element's text and not its
// attributes.
void startForm(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setCurrentLangCode(attributes.getValue(u"lang"));
}

// The parent tag decides whether the text is a full name or an abbreviation. Under another parent,
// or with no current language, false leaves the form to other handlers.
bool endForm(ConfigHandler& handler, const String& text) {
    const auto& language = handler.getCurrentLang();
    if (!language) return false;
    const String& parent = handler.getParentTag();
    if (parent.equalsIgnoreCase(u"display-names")) {
        language->getNames().addOrModify(handler.getCurrentLangCode(), text);
    } else if (parent.equalsIgnoreCase(u"abbrev")) {
        language->getAbbrevNames().addOrModify(handler.getCurrentLangCode(), text);
    } else {
        return false;
    }
    return true;
}

bool endFontFamily(ConfigHandler& handler, const String& text) {
    if (!handler.getCurrentLang()) return false;
    handler.getCurrentLang()->setFontFamily(text);
    return true;
}

// The builder-only parts of a writing system (alphabet, sorting, input buttons, reversal
// file) are read back as well, so that a project survives being written and read again.

/// The writing system whose direct child (or, with depth 2, grandchild) is being read.
WritingSystem* builderPartOwner(const ConfigHandler& handler, const char16_t* parent) {
    // The parent must match exactly, so a tag of the same name deeper down or in another area is
    // not taken. The pointer returned is only borrowed from the current language and should not be
    // kept beyond the handler.
    if (!handler.getCurrentLang() || handler.getParentTag() != parent) return nullptr;
    return handler.getCurrentLang().get();
}

// These tags have no ConfigTag of their own and arrive as UNKNOWN, which is why they are told
// apart by name.
void startUnlistedElement(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String& tag = handler.getCurrentTag();
    if (tag == u"sort-method") {
        if (WritingSystem* ws = builderPartOwner(handler, u"writing-system")) {
            SortMethod& sort = ws->getSortMethod();
            String type = attributes.getValue(u"type");
            auto sortType = SortMethodType::fromString(type);
            // An unknown type is reported and a missing one is not; both keep the present sort
            // type.
            if (sortType) {
                sort.setSortType(*sortType);
            } else if (!type.isNull()) {
                handler.reportProblem(u"Unknown sort method type \"" + type + u"\"");
            }
            // endSortLine appends, and the writing system may be one that existed before. Without
            // clearing, existing lines "a", "b" and the same two in the file would give four
            // lines.
            sort.getSimpleLines().clear();
        }
    } else if (tag == u"same-as") {
        if (WritingSystem* ws = builderPartOwner(handler, u"sort-method")) {
            String code = attributes.getValue(u"lang");
            ws->getSortMethod().setSameAsLangCode(code.isNull() ? String(u"") : code);
        }
    }
}

// Although the element stands inside `sort-method`, its text is stored on the writing system
// itself and not in its SortMethod.
bool endIgnoreChars(ConfigHandler& handler, const String& text) {
    WritingSystem* ws = builderPartOwner(handler, u"sort-method");
    if (ws) ws->setIgnoreChars(text);
    return ws != nullptr;
}

// Tests for `sort-lines` and not `sort-method`, as the lines stand one level deeper. They are kept
// in file order.
bool endSortLine(ConfigHandler& handler, const String& text) {
    if (!handler.getCurrentLang() || handler.getParentTag() != u"sort-lines") return false;
    handler.getCurrentLang()->getSortMethod().getSimpleLines().push_back(text);
    return true;
}

bool endRules(ConfigHandler& handler, const String& text) {
    WritingSystem* ws = builderPartOwner(handler, u"sort-method");
    if (ws) ws->getSortMethod().setRules(text);
    return ws != nullptr;
}

bool endAlphabet(ConfigHandler& handler, const String& text) {
    WritingSystem* ws = builderPartOwner(handler, u"writing-system");
    if (ws) ws->setAlphabet(text);
    return ws != nullptr;
}

bool endInputButtons(ConfigHandler& handler, const String& text) {
    WritingSystem* ws = builderPartOwner(handler, u"writing-system");
    if (ws) ws->setInputButtons(text);
    return ws != nullptr;
}

// A filename that is not accepted leaves the present one in place. The element still counts as
// handled, so true is returned and no other handler is offered it.
bool endReversalFilename(ConfigHandler& handler, const String& text) {
    WritingSystem* ws = builderPartOwner(handler, u"writing-system");
    if (ws && handler.acceptFilename(text)) ws->setReversalFilename(text);
    return ws != nullptr;
}

// The new keyboard stays current until its end, so that startSpaceBar can find it; a space bar
// outside a keyboard is ignored.
void startKeyboard(ConfigHandler& handler, const XmlAttributes&) {
    handler.setCurrentKeyboard(handler.getAppConfig()->getKeyboards().add(String(u"")));
}

bool endKeyboard(ConfigHandler& handler, const String&) {
    handler.setCurrentKeyboard(nullptr);
    return true;
}

void startLexicalModel(ConfigHandler& handler, const XmlAttributes&) {
    handler.setCurrentLexicalModel(handler.getAppConfig()->getLexicalModels().add(String(u"")));
}

bool endLexicalModel(ConfigHandler& handler, const String&) {
    handler.setCurrentLexicalModel(nullptr);
    return true;
}

void startSpaceBar(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& keyboard = handler.getCurrentKeyboard();
    if (!keyboard) return;
    String type = attributes.getValue(u"type");
    auto spaceBarType = KeyboardSpaceBarType::fromString(type);
    if (!spaceBarType && !type.isNull()) handler.reportProblem(u"Unknown space bar type \"" + type + u"\"");
    // A missing or unknown type keeps the keyboard name, so that the keyboard is always
    // written with a valid type.
    keyboard->setSpacebarType(spaceBarType.value_or(KeyboardSpaceBarType::KEYBOARD_NAME));
    // Set whatever the type turned out to be, and also when the `value` attribute is missing.
    keyboard->setDisplayName(attributes.getValue(u"value"));
}

} // namespace

// Tags that other areas may use as well are registered with onChain: a handler that returns false
// passes the element on. A new handler for such a tag must therefore return true only when it has
// really taken the element.
void registerWritingSystemsElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::WRITING_SYSTEM, startWritingSystemElement);
    registry.onEnd(ConfigTag::WRITING_SYSTEM, endWritingSystemElement);
    registry.onStart(ConfigTag::FORM, startForm);
    registry.onChain(u"form", endForm);
    registry.onChain(u"font-family", endFontFamily);
    registry.onStart(ConfigTag::UNKNOWN, startUnlistedElement);
    registry.onChain(u"ignore-chars", endIgnoreChars);
    registry.onChain(u"sort-line", endSortLine);
    registry.onChain(u"rules", endRules);
    registry.onChain(u"alphabet", endAlphabet);
    registry.onChain(u"input-buttons", endInputButtons);
    registry.onChain(u"reversal-filename", endReversalFilename);
    registry.onStart(ConfigTag::KEYBOARD, startKeyboard);
    registry.onEnd(ConfigTag::KEYBOARD, endKeyboard);
    registry.onStart(ConfigTag::LEXICAL_MODEL, startLexicalModel);
    registry.onEnd(ConfigTag::LEXICAL_MODEL, endLexicalModel);
    registry.onStart(ConfigTag::SPACE_BAR, startSpaceBar);
}

} // namespace common
