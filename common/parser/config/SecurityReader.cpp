// Reading of the access settings: the `security` element and the fields of the registration
// form.
//
// The features, message mappings and styles inside `security` are routed into the access
// settings by their own areas, which test isInSecurityElement. The field elements act
// whenever a field is current, inside `security` or not.

#include "common/parser/config/ConfigAreas.h"

#include "common/access/Security.h"
#include "common/access/UserDetailFields.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

const String OLD_MESSAGE_ADD_USER_TITLE{u"Access_Generate_Title"};
const String OLD_MESSAGE_ADD_USER_MESSAGE_TOP{u"Access_Generate_Info"};

/// A field's code names the field's value in the stored registration record, whose keys the
/// cloud service refuses when empty or holding "/ . # $ [ ]" or a control character.
bool isRecordKey(const String& code) {
    if (code.isEmpty()) return false;
    for (int i = 0; i < code.length(); ++i) {
        const char16_t c = code[i];
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
        if (c == u'/' || c == u'.' || c == u'#' || c == u'$' || c == u'[' || c == u']') return false;
    }
    return true;
}

/// A blank mode keeps the present one; an unknown one leaves the mode unset.
void startSecurity(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String modeText = attributes.getValue(u"mode");
    if (StringUtils::isNotBlank(modeText)) {
        const auto mode = SecurityMode::fromString(modeText);
        if (!mode) handler.reportProblem(u"Unknown security mode \"" + modeText + u"\"");
        handler.getAppConfig()->getSecurity().setMode(mode);
    }
    handler.setInSecurityElement(true);
}

bool endSecurity(ConfigHandler& handler, const String&) {
    handler.setInSecurityElement(false);
    return true;
}

/// A field needs its code, one that can name a record key; without one the field and its
/// children are skipped.
void startUserDetail(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String code = attributes.getValue(u"code");
    if (code.isNull()) {
        handler.reportProblem(u"Registration field without a code");
        return;
    }
    if (!isRecordKey(code)) {
        handler.reportProblem(u"Registration field code \"" + code +
                              u"\" cannot name a stored value: it is empty or holds one of / . # $ [ ] or a control character");
        return;
    }
    auto field = handler.getAppConfig()->getSecurity().getUserDetails().add(code, code);
    const String typeText = attributes.getValue(u"type");
    field->setInputType(typeText);
    if (StringUtils::isNotBlank(typeText) && !InputType::fromString(typeText)) {
        handler.reportProblem(u"Unknown input type \"" + typeText + u"\" of registration field " + code);
    }
    const String required = attributes.getValue(u"required");
    if (StringUtils::isNotBlank(required)) {
        field->setRequired(required.equalsIgnoreCase(u"yes") || required.equalsIgnoreCase(u"true"));
    }
    handler.setCurrentUserDetail(field);
}

bool endUserDetail(ConfigHandler& handler, const String&) {
    handler.setCurrentUserDetail(nullptr);
    return true;
}

void startDescription(ConfigHandler& handler, const XmlAttributes&) {
    if (const auto& field = handler.getCurrentUserDetail()) handler.setCurrentTranslations(&field->getDescription());
}

/// Reached when no style took the description.
bool endSecurityDescription(ConfigHandler& handler, const String&) {
    if (!handler.getCurrentUserDetail()) return false;
    handler.setCurrentTranslations(nullptr);
    return true;
}

void startListItem(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& field = handler.getCurrentUserDetail();
    const String value = attributes.getValue(u"value");
    if (!field || value.isNull()) return;
    handler.setCurrentTranslations(&field->addListItem(value)->getDisplayName());
}

bool endListItem(ConfigHandler& handler, const String&) {
    if (handler.getCurrentUserDetail()) handler.setCurrentTranslations(nullptr);
    return true;
}

/// Older files gave a field a single title this way. Reached when no font took the element.
bool endDisplayName(ConfigHandler& handler, const String& text) {
    const auto& field = handler.getCurrentUserDetail();
    if (!field || handler.getCurrentFont()) return false;
    field->setTitle(text);
    return true;
}

/// The per-language title of a registration field; its end is the common end of `title`.
void startSecurityTitle(ConfigHandler& handler, const XmlAttributes&) {
    if (const auto& field = handler.getCurrentUserDetail()) handler.setCurrentTranslations(&field->getTitle());
}

void processOldSecurity(ConfigHandler& handler) { handler.processOldSecurityConfig(); }

/// Gives the first mapping found for the old id (exactly, else ignoring case) the new id.
void renameMessage(TranslationMappings& messages, const String& oldId, const String& newId) {
    if (auto mapping = messages.getMapping(oldId)) {
        mapping->setId(newId);
        // The index still holds the old id; drop it so lookups go by the ids as they are now.
        messages.initLookup();
    }
}

} // namespace

void registerSecurityElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::SECURITY, startSecurity)
        .onEnd(ConfigTag::SECURITY, endSecurity)
        .onStart(ConfigTag::USER_DETAIL, startUserDetail)
        .onEnd(ConfigTag::USER_DETAIL, endUserDetail)
        .onStart(ConfigTag::DESCRIPTION, startDescription)
        .onChain(u"description", endSecurityDescription)
        .onStart(ConfigTag::LIST_ITEM, startListItem)
        .onEnd(ConfigTag::LIST_ITEM, endListItem)
        .onChain(u"display-name", endDisplayName)
        .onStart(ConfigTag::TITLE, startSecurityTitle)
        .atEnd(4, processOldSecurity);
}

void ConfigHandler::processOldSecurityConfig() {
    Security& security = mAppConfig->getSecurity();
    renameMessage(security.getMessages(), OLD_MESSAGE_ADD_USER_TITLE, Security::MESSAGE_ACCESS_ADD_USER_TITLE);
    renameMessage(security.getMessages(), OLD_MESSAGE_ADD_USER_MESSAGE_TOP,
                  Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP);
    if (security.getMode() == SecurityMode::REGISTER &&
        !security.getFeatures().featureExists(Security::FEATURE_USERS_DATABASE_PATH)) {
        security.getFeatures().addOrModify(Security::FEATURE_USERS_DATABASE_PATH,
                                           SecurityDatabasePath::TOP_LEVEL.getText());
    }
}

} // namespace common
