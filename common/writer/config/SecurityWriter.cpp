// Writing of the access settings, in both forms of the file.

#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"

namespace common {

namespace {

void writeSecuritySection(ConfigWriter& writer) { writer.writeSecurity(); }

} // namespace

void registerSecuritySections(ConfigWriter::Registry& registry) { registry.add(22 * 100 + 30, writeSecuritySection); }

// A mode that the file named wrongly is written as "any", which is how the app treats it.
void ConfigWriter::writeSecurity() {
    const Security& security = getAppConfig().getSecurity();
    addBlankLine();
    const SecurityMode mode = security.getMode().value_or(SecurityMode::ANY_DEVICE);
    addLine(1, u"<security" + escapedxml::attribute(u"mode", mode.getText()) + u">");
    if (!security.getFeatures().isEmpty()) writeFeatures(2, security.getFeatures(), u"");
    if (!security.getMessages().isEmpty()) writeTranslationMappings(2, security.getMessages());
    if (security.hasUserDetails()) {
        addBlankLine();
        addLine(2, u"<user-details>");
        for (const auto& field : security.getUserDetails()) writeUserDetail(3, *field);
        addLine(2, u"</user-details>");
    }
    writeStyles(2, security.getStyles());
    addLine(1, u"</security>");
}

void ConfigWriter::writeUserDetail(int level, const UserDetailField& field) {
    String start = u"<user-detail" + escapedxml::attribute(u"code", field.getFieldCode()) +
                   escapedxml::attribute(u"type", field.getInputType().getText());
    if (field.isRequired()) start += escapedxml::attribute(u"required", u"true");
    addLine(level, start + u">");
    addLine(level + 1, u"<title>");
    writeTranslations(level + 2, field.getTitle());
    addLine(level + 1, u"</title>");
    if (field.hasDescription()) {
        addLine(level + 1, u"<description>");
        writeTranslations(level + 2, field.getDescription());
        addLine(level + 1, u"</description>");
    }
    if (field.getInputType() == InputType::LIST && field.hasListItems()) {
        addLine(level + 1, u"<list-items>");
        for (const auto& item : field.getListItems()) {
            addLine(level + 2, u"<list-item" + escapedxml::attribute(u"value", item->getValue()) + u">");
            writeTranslations(level + 3, item->getDisplayName());
            addLine(level + 2, u"</list-item>");
        }
        addLine(level + 1, u"</list-items>");
    }
    addLine(level, u"</user-detail>");
}

} // namespace common
