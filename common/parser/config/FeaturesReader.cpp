/*
 * Routes features, traits and keys to the part of the app they belong to. The type of the
 * enclosing features element stays on the handler until its end tag, and startFeature uses it,
 * together with the language, screen or security element being read, to choose the target. A
 * feature can give its value as an attribute or as text, so its start handler leaves the name and
 * a flag for its end handler. Traits go by the object being read instead.
 */
#include "common/parser/config/ConfigAreas.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/features/Features.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

namespace common {

namespace {

void startFeatures(ConfigHandler& handler, const XmlAttributes& attributes) {
    String type = attributes.getValue(u"type");
    // A missing type is stored as empty, and features of such a group find a target only inside
    // the security element.
    handler.setFeaturesType(type.isNull() ? String(u"") : type);
}

bool endFeatures(ConfigHandler& handler, const String&) {
    handler.setFeaturesType(u"");
    return true;
}

void startFeatureElement(ConfigHandler& handler, const XmlAttributes& attributes) {
    String name = attributes.getValue(u"name");
    String value = attributes.getValue(u"value");
    handler.setCurrentFeatureName(name);
    // The flag depends on the attribute being there, not on its content: an empty `value` still
    // counts, and the element text is then ignored.
    handler.setCurrentFeatureValueReadFromAttribute(!value.isNull());
    if (!name.isNull() && !value.isNull()) handler.startFeature(name, value);
}

bool endFeatureElement(ConfigHandler& handler, const String& text) {
    // Keeps a feature that has both an attribute and a text from being applied twice; the
    // attribute wins.
    if (!handler.isCurrentFeatureValueReadFromAttribute() && StringUtils::isNotBlank(handler.getCurrentFeatureName())) {
        handler.startFeature(handler.getCurrentFeatureName(), text.isNull() ? String(u"") : text);
    }
    // Cleared on every path, so that the name and flag do not carry over to the next feature.
    handler.setCurrentFeatureName(u"");
    handler.setCurrentFeatureValueReadFromAttribute(false);
    return true;
}

void startTrait(ConfigHandler& handler, const XmlAttributes& attributes) {
    String name = attributes.getValue(u"name");
    String value = attributes.getValue(u"value");
    if (name.isNull() || value.isNull()) return;
    // The order matters: a keyboard or lexical model being read takes the trait even while a
    // language is current as well.
    if (handler.getCurrentKeyboard()) {
        handler.getCurrentKeyboard()->put(name, value);
    } else if (handler.getCurrentLexicalModel()) {
        handler.getCurrentLexicalModel()->put(name, value);
    } else if (handler.getCurrentLang()) {
        handler.setWritingSystemTrait(name, value);
    } else if (name.equalsIgnoreCase(u"use-system-language")) {
        // This one name is a setting of the interface languages and is not stored among the app's
        // traits.
        handler.getAppConfig()->getInterfaceLanguages().setUseSystemLanguageAsDefault(value.equalsIgnoreCase(u"true"));
    } else {
        handler.getAppConfig()->getTraits().putString(name, value);
    }
}

/// A key outside an audio source is a hidden-mode key; inside one it is the source's own.
bool endKey(ConfigHandler& handler, const String& text) {
    if (handler.getCurrentAudioSource()) return false;
    handler.getAppDefinition()->getKeys().push_back(text.isNull() ? String(u"") : text);
    return true;
}

} // namespace

void registerFeaturesElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::FEATURES, startFeatures)
        .onEnd(ConfigTag::FEATURES, endFeatures)
        .onStart(ConfigTag::FEATURE, startFeatureElement)
        .onEnd(ConfigTag::FEATURE, endFeatureElement)
        .onStart(ConfigTag::TRAIT, startTrait)
        .onChain(u"key", endKey);
}

void ConfigHandler::startFeature(const String& name, const String& value) {
    if (StringUtils::isBlank(name)) return;
    // Recorded before a target is chosen, so the name counts as processed even if no branch below
    // takes the feature.
    mFeatureNamesProcessed.push_back(name);
    if (mFeaturesType == u"main") {
        mAppConfig->addOrModifyFeature(name, value);
    } else if (mFeaturesType == u"writing-system" && mCurrentLang) {
        mCurrentLang->getFeatures().addOrModify(name, value);
    } else if (mFeaturesType == u"firebase") {
        mAppConfig->getFirebaseConfig().getFeatures().addOrModify(name, value);
    } else if (mFeaturesType == u"onboarding-screen" && mCurrentOnboardingScreen) {
        mCurrentOnboardingScreen->getFeatures().addOrModify(name, value);
    } else if (mFeaturesType == u"onboarding") {
        mApp->getOnboardingScreens().getFeatures().addOrModify(name, value);
    } else if (mInSecurityElement) {
        mAppConfig->getSecurity().getFeatures().addOrModify(name, value);
    }
}

} // namespace common
