#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/About.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/Metadata.h"
#include "common/config/Change.h"
#include "common/config/Changes.h"
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"

namespace common {

Changes* ConfigHandler::getChanges(const String& type) {
    (void)type;
    return mAppConfig != nullptr ? &mAppConfig->getChanges() : nullptr;
}

Metadata* ConfigHandler::getCurrentMetadata() { return nullptr; }

bool ConfigHandler::endChangeName(const String& text) {
    if (!mCurrentChange) return false;
    mCurrentChange->setName(mCurrentLangCode, text);
    return true;
}

namespace {

void startAppName(ConfigHandler& handler, const XmlAttributes& attributes) {
    String language = attributes.getValue(u"lang");
    if (StringUtils::isBlank(language)) language = Translations::DEFAULT();
    handler.setCurrentTranslation(handler.getAppDefinition()->getAppNames().addOrModify(language, u""));
}

bool endAppName(ConfigHandler& handler, const String& text) {
    if (!handler.getCurrentTranslation()) return false;
    handler.getCurrentTranslation()->setText(text);
    handler.setCurrentTranslation(nullptr);
    return true;
}

void startAbout(ConfigHandler& handler, const XmlAttributes& attributes) {
    String enabled = attributes.getValue(u"enabled");
    if (!enabled.isNull()) handler.getAppDefinition()->getAbout().setEnabled(enabled.equalsIgnoreCase(u"true"));
}

void startMeta(ConfigHandler& handler, const XmlAttributes& attributes) {
    String name = attributes.getValue(u"name");
    Metadata* metadata = handler.getCurrentMetadata();
    if (StringUtils::isBlank(name) || metadata == nullptr) return;
    // A meta without content keeps an empty item, which the writer leaves out.
    String content = attributes.getValue(u"content");
    content = content.isNull() ? String(u"") : content.replace(u"\\n", u"\n");
    metadata->addOrModifyItem(name, attributes.getValue(u"lang"), content);
}

void startChanges(ConfigHandler& handler, const XmlAttributes& attributes) {
    Changes* changes = handler.getChanges(attributes.getValue(u"type"));
    handler.setCurrentChanges(changes);
    // A list read from a file is always written back.
    if (changes != nullptr) changes->setDefault(false);
}

void startChange(ConfigHandler& handler, const XmlAttributes& attributes) {
    Changes* changes = handler.getCurrentChanges();
    if (changes == nullptr) return;
    String name = attributes.getValue(u"name");
    String enabled = attributes.getValue(u"enabled");
    auto change = changes->add(name.isNull() ? String(u"") : name);
    change->setEnabled(StringUtils::isBlank(enabled) || enabled.equalsIgnoreCase(u"true"));
    handler.setCurrentChange(change);
}

bool endChange(ConfigHandler& handler, const String&) {
    handler.setCurrentChange(nullptr);
    return true;
}

void startName(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setCurrentLangCode(attributes.getValue(u"lang"));
}

// Older files escaped find and replace texts twice; the parser has undone one level.
String unescapeChangeText(const String& text) { return text.replace(u"&lt;", u"<").replace(u"&gt;", u">"); }

bool isInChange(const ConfigHandler& handler) {
    return handler.getCurrentChange() && handler.getParentTag() == u"change";
}

bool endFind(ConfigHandler& handler, const String& text) {
    if (!isInChange(handler)) return false;
    handler.getCurrentChange()->setFind(unescapeChangeText(text));
    return true;
}

bool endReplace(ConfigHandler& handler, const String& text) {
    if (!isInChange(handler)) return false;
    handler.getCurrentChange()->setReplace(unescapeChangeText(text));
    return true;
}

} // namespace

void registerAboutElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::APP_NAME, startAppName);
    registry.onChain(u"app-name", endAppName);
    registry.onStart(ConfigTag::ABOUT, startAbout);
    registry.onStart(ConfigTag::META, startMeta);
    registry.onStart(ConfigTag::CHANGES, startChanges);
    registry.onStart(ConfigTag::CHANGE, startChange);
    registry.onEnd(ConfigTag::CHANGE, endChange);
    registry.onStart(ConfigTag::NAME, startName);
    // The end of `name` falls to the chain when a change rule is current.
    registry.onChain(u"name", [](ConfigHandler& handler, const String& text) { return handler.endChangeName(text); });
    registry.onChain(u"find", endFind);
    registry.onChain(u"replace", endReplace);
}

} // namespace common
