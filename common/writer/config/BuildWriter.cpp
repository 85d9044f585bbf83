#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppDefinition.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"

namespace common {

// Every value taken from the app definition is escaped, file names, addresses and version
// names included: an "&" or "<" in one would otherwise make the next read fail.

namespace {

using escapedxml::textElement;

String esc(const String& text) { return ConfigWriter::encodeForXml(text); }

void writeBuildSettings(ConfigWriter& writer) {
    writer.writeAndroidApkConfig();
    writer.writeIosIpaConfig();
    writer.writePwaSettings();
}

void writeBuilderSettings(ConfigWriter& writer) {
    if (!writer.isForTomewright()) return;
    writer.writeSigning();
    writer.writePublishing();
}

} // namespace

void registerBuildSections(ConfigWriter::Registry& registry) {
    registry.add(7 * 100 + 10, writeBuildSettings);
    registry.add(11 * 100 + 10, writeBuilderSettings);
}

void ConfigWriter::writeAndroidApkConfig() {
    AppDefinition& app = *mApp;
    addLine(1, u"<apk-filename append-version=\"" + booleanToString(app.isVersionNameAppendedToApkFilename()) + u"\">" +
                   esc(app.getApkFilename()) + u"</apk-filename>");
    addLine(1, textElement(u"package", app.getPackageName()));
    addLine(1, u"<version code=\"" + String::number(app.getVersionCode()) + u"\" name=\"" + esc(app.getVersionName()) + u"\"/>");
    addLine(1, u"<multiple-apks value=\"" + booleanToString(app.isCreateMultipleApks()) + u"\"/>");
    addLine(1, u"<android-sdk min=\"" + String::number(app.getMinSdkVersion()) + u"\"/>");
    addLine(1, u"<install-location value=\"" + app.getInstallLocation().getText() + u"\"/>");
    addLine(1, u"<android-developer-identifier value=\"" + esc(app.getAndroidDeveloperIdentifier()) + u"\" />");
}

void ConfigWriter::writeIosIpaConfig() {
    AppDefinition& app = *mApp;
    addBlankLineIfNotAlready();
    addLine(1, u"<ipa-filename append-version=\"" + booleanToString(app.isVersionNameAppendedToIpaFilename()) + u"\">" +
                   esc(app.getIpaFilename()) + u"</ipa-filename>");
    addLine(1, u"<ipa-version build=\"" + String::number(app.getIpaBuildNumber()) + u"\" name=\"" + esc(app.getIpaVersionName()) +
                   u"\"/>");
    if (StringUtils::isNotBlank(app.getAssetFilename())) addLine(1, textElement(u"ipa-asset-filename", app.getAssetFilename()));
    if (StringUtils::isNotBlank(app.getAppContainerUrl())) addLine(1, textElement(u"ipa-container-url", app.getAppContainerUrl()));
    addLine(1, textElement(u"ipa-app-type", app.getAppContainerType().getText()));
    addLine(1, textElement(u"ipa-container-audio", booleanToString(app.getContainerUsesAudio())));
    if (app.hasBundleId()) addLine(1, textElement(u"ipa-bundle-id", app.getBundleId()));
}

void ConfigWriter::writeSigning() {
    const Signing& signing = mApp->getSigning();
    String keystore = signing.getKeystoreFilename().trim();
    if (StringUtils::isNotBlank(keystore)) {
        addBlankLine();
        addLine(1, u"<signing>");
        addLine(2, textElement(u"keystore", keystore));
        addLine(2, textElement(u"keystore-password", signing.getKeystorePasswordEncrypted().trim()));
        addLine(2, textElement(u"alias", signing.getAlias().trim()));
        addLine(2, textElement(u"alias-password", signing.getAliasPasswordEncrypted().trim()));
        addLine(1, u"</signing>");
    }
    const Resigning& resigning = mApp->getResigning();
    if (!resigning.hasSigningIdentity() && !resigning.hasProvisioningProfile() &&
        !resigning.hasExtensionAppProvisioningProfile()) {
        return;
    }
    addBlankLine();
    addLine(1, u"<resigning>");
    String hash = resigning.hasSigningIdentityHash() ? u" hash=\"" + esc(resigning.getSigningIdentityHash()) + u"\"" : String(u"");
    addLine(2, u"<signing-identity" + hash + u">" + esc(resigning.getSigningIdentity()) + u"</signing-identity>");
    addLine(2, textElement(u"provisioning-profile", resigning.getProvisioningProfile()));
    if (resigning.hasExtensionAppProvisioningProfile()) {
        addLine(2, textElement(u"ext-provisioning-profile", resigning.getExtensionAppProvisioningProfile()));
    }
    addLine(1, u"</resigning>");
}

void ConfigWriter::writePwaSettings() {
    const PwaSettings& pwa = mApp->getPwaSettings();
    if (pwa.isEmpty()) return;
    addBlankLineIfNotAlready();
    if (pwa.hasManifest()) {
        addLine(1, u"<pwa-manifest name=\"" + esc(pwa.getName()) + u"\" short-name=\"" + esc(pwa.getShortName()) + u"\">");
        if (pwa.hasDescription()) addLine(2, textElement(u"pwa-description", pwa.getDescription()));
        addLine(2, u"<pwa-text lang=\"" + esc(pwa.getLanguageCode()) + u"\" direction=\"" + pwa.getTextDirection().getText() +
                       u"\"/>");
        if (StringUtils::isNotBlank(pwa.getAppStoreLink())) addLine(2, textElement(u"pwa-app-store-link", pwa.getAppStoreLink()));
        if (StringUtils::isNotBlank(pwa.getPlayLink())) addLine(2, textElement(u"pwa-play-link", pwa.getPlayLink()));
        addLine(1, u"</pwa-manifest>");
    }
    if (!pwa.isUseDefaultRepository()) {
        addLine(1, u"<pwa-repository url=\"" + esc(pwa.getRepositoryUrl()) + u"\" branch=\"" + esc(pwa.getRepositoryBranch()) +
                       u"\"/>");
    }
    if (pwa.hasSubDirectory()) addLine(1, textElement(u"pwa-sub-directory", pwa.getSubDirectory()));
}

void ConfigWriter::writePublishing() {
    Publishing& publishing = mApp->getPublishing();
    addBlankLine();
    addLine(1, u"<publishing mode=\"" + publishing.getMode().getText() + u"\">");
    if (StringUtils::isNotBlank(publishing.getUrl())) addLine(2, textElement(u"url", publishing.getUrl()));
    if (StringUtils::isNotBlank(publishing.getProjectUrl())) addLine(2, textElement(u"project-url", publishing.getProjectUrl()));
    if (publishing.getMode() == PublishingMode::SERVICE) {
        addLine(2, u"<google-play verify=\"" + booleanToString(publishing.getVerifyPlayListing().value_or(false)) + u"\"/>");
        addLine(2, u"<sync-options audio=\"" + publishing.getAudioSyncMode().getText() + u"\" video=\"" +
                       publishing.getVideoSyncMode().getText() + u"\"/>");
        addLine(2, u"<verse-field notify=\"" + booleanToString(publishing.getNotifyVersefield()) + u"\" description=\"" +
                       esc(publishing.getNotifyVersefieldDescription()) + u"\" />");
    }
    addLine(1, u"</publishing>");
}

} // namespace common
