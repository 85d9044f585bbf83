/*
 * Reads the list of interface languages and the translated texts of the app's interface. The
 * handlers share their state through ConfigHandler: a mapping's start makes it current, a
 * translation's start creates an entry in it, and the translation's end fills in the text. Without
 * a current mapping, a translation goes to the Translations another area has made current, such as
 * the title of a registration field. Once the elements are read, a closing step removes or rewords
 * outdated entries.
 */
#include "common/parser/config/ConfigAreas.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/config/Translation.h"
#include "common/config/TranslationMapping.h"
#include "common/config/TranslationMappings.h"
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

#include <algorithm>

namespace common {

// Inside `security` the mappings are the access messages, and the language given is not used.
// Null, without an app config, leaves startMapping with no mapping to make current.
TranslationMappings* ConfigHandler::startTranslationMappings(const String& language) {
    if (mAppConfig == nullptr) return nullptr;
    if (mInSecurityElement) return &mAppConfig->getSecurity().getMessages();
    TranslationMappings& mappings = mAppConfig->getTranslationMappings();
    if (!language.isNull()) mappings.setLanguage(language);
    return &mappings;
}

// Puts the languages into the order in which the file names them. With en, fr, es present and a
// file naming es, then en, es moves to index 0 and en to index 1, which gives es, en, fr.
std::shared_ptr<WritingSystem> ConfigHandler::addOrGetInterfaceLanguage(const String& code) {
    InterfaceLanguages& languages = mAppConfig->getInterfaceLanguages();
    std::shared_ptr<WritingSystem> language = languages.getWritingSystem(code);
    if (language) {
        // Taken out before it is added again, so that it moves instead of standing in the list
        // twice; the local pointer keeps it alive meanwhile.
        languages.remove(language.get());
    } else {
        language = std::make_shared<WritingSystem>(code);
        language->setType(WritingSystemType::INTERFACE);
    }
    // A code named twice has been taken out again, so the list may be shorter than the index.
    languages.add(std::min(mInterfaceLanguageIndex, languages.size()), language);
    // Repeated codes count too. If an empty list is given "en" twice, the index is 1 at the
    // second, but the removal has emptied the list, so it goes in at 0.
    ++mInterfaceLanguageIndex;
    return language;
}

// Needs the complete mappings and languages, so it runs from atEnd and not from an element's end.
void ConfigHandler::processInterfaceTranslations() {
    if (mAppConfig == nullptr) return;
    TranslationMappings& mappings = mAppConfig->getTranslationMappings();
    static const String kCustom(u"custom");
    if (!mAppConfig->getInterfaceLanguages().hasWritingSystem(kCustom)) {
        // The custom language is added only when at least one mapping has a text for it.
        bool hasCustom = std::any_of(mappings.begin(), mappings.end(), [](const auto& mapping) {
            return mapping->getTranslations().getTranslation(kCustom) != nullptr;
        });
        if (hasCustom) mAppConfig->addInterfaceLanguage(kCustom);
    }
    mappings.removeMapping(u"Language_hin");
    mappings.removeMapping(u"Looking_For_File_On_Device");

    // `oldText` is a fragment that marks an outdated message, while `newText` replaces the whole
    // message.
    struct Repair {
        const char16_t* id;
        const char16_t* language;
        const char16_t* oldText;
        const char16_t* newText;
    };
    static const Repair kRepairs[] = {
        {u"Account_Message_Sign_In_Error", u"en", u"internet", u"Sorry, we were unable to sign you in."},
        {u"Account_Message_Sign_In_Error", u"fr", u"Internet", u"Désolé, nous n'avons pas pu vous connecter."},
        {u"Account_Message_Sign_Up_Error", u"en", u"internet", u"Sorry, we were unable to sign you up."},
        {u"Account_Message_Sign_Up_Error", u"fr", u"Internet", u"Désolé, nous n'avons pas pu vous inscrire."},
        {u"Account_Message_Change_Profile_Error", u"en", u"internet", u"Sorry, we were unable to change your profile."},
        {u"Account_Message_Change_Profile_Error", u"fr", u"Internet", u"Désolé, nous n'avons pas pu modifier votre profil."},
        {u"Account_Message_Delete_Account_Error", u"en", u"internet", u"Sorry, we were unable to delete your account."},
        {u"Account_Message_Delete_Account_Error", u"fr", u"Internet", u"Désolé, nous n'avons pas pu supprimer votre compte."},
    };
    // None of the new texts contains its own fragment, so a message already reworded is left alone
    // when the file is read again.
    for (const Repair& repair : kRepairs) {
        processOldInterfaceTranslation(mappings, repair.id, repair.language, repair.oldText, repair.newText);
    }
}

// A mapping or translation that does not exist is skipped, never created.
void ConfigHandler::processOldInterfaceTranslation(TranslationMappings& mappings, const String& id,
                                                   const String& language, const String& oldText,
                                                   const String& newText) {
    auto mapping = mappings.getMapping(id);
    if (!mapping) return;
    auto translation = mapping->getTranslations().getTranslation(language);
    if (translation && translation->getText().contains(oldText.view())) translation->setText(newText);
}

namespace {

// The flag lets addOrGetWritingSystem accept the `writing-system` elements that follow. Languages
// are disabled first and startWritingSystem enables those the file names, unless their `enabled`
// attribute says otherwise.
void startInterfaceLanguages(ConfigHandler& handler, const XmlAttributes&) {
    handler.setInInterfaceLanguages(true);
    handler.setInterfaceLanguageIndex(0);
    handler.getAppConfig()->getInterfaceLanguages().disableAll();
}

bool endInterfaceLanguages(ConfigHandler& handler, const String&) {
    handler.setInInterfaceLanguages(false);
    return true;
}

void startMappings(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setCurrentMappings(handler.startTranslationMappings(attributes.getValue(u"default-lang")));
}

bool endMappings(ConfigHandler& handler, const String&) {
    handler.setCurrentMappings(nullptr);
    return true;
}

// A mapping without an id clears the current one, so its translations cannot overwrite those of an
// earlier mapping.
void startMapping(ConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    TranslationMappings* mappings = handler.getCurrentMappings();
    handler.setCurrentMapping(id.isNull() || mappings == nullptr ? nullptr : mappings->getOrAdd(id));
}

bool endMapping(ConfigHandler& handler, const String&) {
    handler.setCurrentMapping(nullptr);
    return true;
}

void startTranslation(ConfigHandler& handler, const XmlAttributes& attributes) {
    String language = attributes.getValue(u"lang");
    // "Default" in any letter case is the default entry too, which is written without a language.
    if (StringUtils::isBlank(language) || language.equalsIgnoreCase(Translations::DEFAULT())) {
        language = Translations::DEFAULT();
    }
    // The mapping comes first; the current translations of another area are used only when no
    // mapping is open.
    Translations* target = handler.getCurrentMapping() ? &handler.getCurrentMapping()->getTranslations()
                                                       : handler.getCurrentTranslations();
    // The entry exists from the start with an empty text, and endTranslation sets the real one.
    // With no target the translation is null, and endTranslation then returns false.
    handler.setCurrentTranslation(target != nullptr ? target->addOrModify(language, u"") : nullptr);
}

bool endTranslation(ConfigHandler& handler, const String& text) {
    if (!handler.getCurrentTranslation()) return false;
    handler.getCurrentTranslation()->setText(text);
    handler.setCurrentTranslation(nullptr);
    return true;
}

} // namespace

void registerTranslationsElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::INTERFACE_LANGUAGES, startInterfaceLanguages);
    registry.onEnd(ConfigTag::INTERFACE_LANGUAGES, endInterfaceLanguages);
    registry.onStart(ConfigTag::TRANSLATION_MAPPINGS, startMappings);
    registry.onEnd(ConfigTag::TRANSLATION_MAPPINGS, endMappings);
    registry.onStart(ConfigTag::TRANSLATION_MAPPING, startMapping);
    registry.onEnd(ConfigTag::TRANSLATION_MAPPING, endMapping);
    registry.onStart(ConfigTag::TRANSLATION, startTranslation);
    registry.onEnd(ConfigTag::TRANSLATION, endTranslation);
    registry.atEnd(3, [](ConfigHandler& handler) { handler.processInterfaceTranslations(); });
}

} // namespace common
