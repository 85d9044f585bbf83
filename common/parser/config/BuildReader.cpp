/*
 * Fills the app definition with what the file says about building and releasing the app: package
 * names and versions, signing, publishing and the web-app settings. Start handlers read attributes
 * and end handlers read the element text, with small helpers that replace null text, check file
 * names and look up enumeration names. Handlers registered with onChain may decline an element by
 * returning false, as the signing and publishing ones do when the parent tag is not theirs. Values
 * go straight into the handler's AppDefinition, so a repeated element overwrites what it sets.
 * Raising the minimum Android level waits for the end of the document, when the settings it
 * depends on have been read.
 */
#include "common/parser/config/ConfigAreas.h"

#include "common/android/AndroidMinSDK.h"
#include "common/appdef/AppDefinition.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

// Values of these elements: a boolean is "true" in any letter case; a yes-no value also
// knows "yes" and "no" and keeps its default otherwise.

String textOf(const String& text) { return text.isNull() ? String(u"") : text; }

// Dereferences without a check, so the handler must already hold an app definition when an element
// of this area is read.
AppDefinition& app(ConfigHandler& handler) { return *handler.getAppDefinition(); }

/// An enumeration value named in the file; an unknown text is reported and changes nothing.
template <typename E, typename Set>
void setEnum(ConfigHandler& handler, const String& text, const char16_t* what, Set set) {
    if (auto value = E::fromString(text)) {
        set(*value);
    } else {
        // The message quotes the text as it stands in the file, so this helper must not be used
        // for keys, passwords or identities. An install location of "abc" gives: Unknown install
        // location in, then the tag, then "abc" in quotes.
        handler.reportProblem(u"Unknown " + String(what) + u" in " + handler.getCurrentTag() + u": \"" + text + u"\"");
    }
}

/// A file name that the build writes into its output folder.
void setOutputFilename(ConfigHandler& handler, const String& text, void (AppDefinition::*set)(const String&)) {
    // Null becomes an empty name before the check. When acceptFilename refuses the name, the
    // setter is not called and the earlier file name stays.
    String name = textOf(text);
    if (handler.acceptFilename(name)) (app(handler).*set)(name);
}

// Android package.

void startApkFilename(ConfigHandler& handler, const XmlAttributes& attributes) {
    String append = attributes.getValue(u"append-version");
    // Without the attribute the flag keeps its value. When it is there, only "true" in any letter
    // case turns the flag on, so "yes" turns it off.
    if (!append.isNull()) app(handler).setVersionNameAppendedToApkFilename(append.equalsIgnoreCase(u"true"));
}

// Runs at the closing tag, after startApkFilename has read the attribute of the same element. A
// refused name therefore does not undo the append-version flag.
bool endApkFilename(ConfigHandler& handler, const String& text) {
    setOutputFilename(handler, text, &AppDefinition::setApkFilename);
    return true;
}

// An element without text stores an empty package name; it does not keep the old one.
bool endPackage(ConfigHandler& handler, const String& text) {
    app(handler).setPackageName(textOf(text));
    return true;
}

void startVersion(ConfigHandler& handler, const XmlAttributes& attributes) {
    AppDefinition& definition = app(handler);
    // The present code is passed as the fallback, so an element that gives only `name` leaves the
    // version code as it was.
    definition.setVersionCode(handler.getIntAttribute(attributes, u"code", definition.getVersionCode()));
    String name = attributes.getValue(u"name");
    if (!name.isNull()) definition.setVersionName(name);
}

void startMultipleApks(ConfigHandler& handler, const XmlAttributes& attributes) {
    // This is a yes-no value, so "yes" switches it on here, while the append-version flags know
    // only "true".
    app(handler).setMultipleApks(StringUtils::getBooleanFromString(attributes.getValue(u"value"), false));
}

void startAndroidSdk(ConfigHandler& handler, const XmlAttributes& attributes) {
    AppDefinition& definition = app(handler);
    // This is the level the file asks for; raiseMinSdkVersion may still lift it once the whole
    // document has been read.
    definition.setMinSdkVersion(handler.getIntAttribute(attributes, u"min", definition.getMinSdkVersion()));
}

void startInstallLocation(ConfigHandler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    // A missing attribute is no problem and changes nothing; only a text that is there but unknown
    // is reported by setEnum.
    if (value.isNull()) return;
    setEnum<AppInstallLocation>(handler, value, u"install location",
                                [&](AppInstallLocation location) { app(handler).setInstallLocation(location); });
}

// Takes the attribute form. If the same element also has non-blank text, endDeveloperIdentifier
// runs later and the text wins.
void startDeveloperIdentifier(ConfigHandler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (!value.isNull()) app(handler).setAndroidDeveloperIdentifier(value);
}

/// Older files hold the identifier as the element text.
bool endDeveloperIdentifier(ConfigHandler& handler, const String& text) {
    // An element in the attribute form normally has no text, so a blank text must not overwrite
    // what startDeveloperIdentifier has just stored.
    if (StringUtils::isNotBlank(text)) app(handler).setAndroidDeveloperIdentifier(text);
    return true;
}

// iOS package.

void startIpaFilename(ConfigHandler& handler, const XmlAttributes& attributes) {
    // The same rule as for the Android package, but with a flag of its own: the two packages can
    // differ in whether the version is appended.
    String append = attributes.getValue(u"append-version");
    if (!append.isNull()) app(handler).setVersionNameAppendedToIpaFilename(append.equalsIgnoreCase(u"true"));
}

bool endIpaFilename(ConfigHandler& handler, const String& text) {
    setOutputFilename(handler, text, &AppDefinition::setIpaFilename);
    return true;
}

void startIpaVersion(ConfigHandler& handler, const XmlAttributes& attributes) {
    AppDefinition& definition = app(handler);
    // The build number and version name are held apart from the Android version code and name, and
    // each keeps its value when its attribute is missing.
    definition.setIpaBuildNumber(handler.getIntAttribute(attributes, u"build", definition.getIpaBuildNumber()));
    String name = attributes.getValue(u"name");
    if (!name.isNull()) definition.setIpaVersionName(name);
}

// Goes through the same acceptFilename check as the package files, so a refused name leaves the
// earlier asset file name in place.
bool endIpaAssetFilename(ConfigHandler& handler, const String& text) {
    setOutputFilename(handler, text, &AppDefinition::setAssetFilename);
    return true;
}

bool endIpaContainerUrl(ConfigHandler& handler, const String& text) {
    app(handler).setAppContainerUrl(textOf(text));
    return true;
}

bool endIpaAppType(ConfigHandler& handler, const String& text) {
    // There is no early return for a missing text here, unlike the install location: null is
    // replaced by an empty text and looked up like any other name.
    setEnum<AppContainerType>(handler, textOf(text), u"app container type",
                              [&](AppContainerType type) { app(handler).setAppContainerType(type); });
    return true;
}

bool endIpaContainerAudio(ConfigHandler& handler, const String& text) {
    // Any text other than "true" turns the flag off, and so does an element without text.
    app(handler).setContainerUsesAudio(textOf(text).equalsIgnoreCase(u"true"));
    return true;
}

bool endIpaBundleId(ConfigHandler& handler, const String& text) {
    app(handler).setBundleId(textOf(text));
    return true;
}

// Signing of the Android package and re-signing of the iOS one. The passwords in the file
// are the encrypted forms; none of these values is ever put into a problem text.

void startSigningIdentity(ConfigHandler& handler, const XmlAttributes& attributes) {
    // The hash is an attribute and is stored at the opening tag; the identity itself is the
    // element text, which endSigningIdentity stores at the closing tag.
    String hash = attributes.getValue(u"hash");
    if (!hash.isNull()) app(handler).getResigning().setSigningIdentityHash(hash);
}

// Names such as `alias` are too general to stand alone, so the parent tag decides whether the
// element belongs here. Only the direct parent counts: an `alias` nested one level deeper inside
// `signing` is declined.
bool inSigning(ConfigHandler& handler) { return handler.getParentTag() == u"signing"; }
bool inResigning(ConfigHandler& handler) { return handler.getParentTag() == u"resigning"; }

bool endKeystore(ConfigHandler& handler, const String& text) {
    // Returning false before the setter means that the element is not claimed and the stored
    // keystore name stays untouched.
    if (!inSigning(handler)) return false;
    app(handler).getSigning().setKeystoreFilename(textOf(text));
    return true;
}

bool endKeystorePassword(ConfigHandler& handler, const String& text) {
    if (!inSigning(handler)) return false;
    // Nothing is encrypted or decrypted on the way: the text is stored as read, apart from null
    // becoming empty.
    app(handler).getSigning().setKeystorePasswordEncrypted(textOf(text));
    return true;
}

bool endAlias(ConfigHandler& handler, const String& text) {
    if (!inSigning(handler)) return false;
    app(handler).getSigning().setAlias(textOf(text));
    return true;
}

// The alias has a password of its own. A file that gives only one of the two passwords leaves the
// other as it was.
bool endAliasPassword(ConfigHandler& handler, const String& text) {
    if (!inSigning(handler)) return false;
    app(handler).getSigning().setAliasPasswordEncrypted(textOf(text));
    return true;
}

bool endSigningIdentity(ConfigHandler& handler, const String& text) {
    // The parent must be `resigning`: despite its name, this element is declined directly under
    // `signing`.
    if (!inResigning(handler)) return false;
    app(handler).getResigning().setSigningIdentity(textOf(text));
    return true;
}

bool endProvisioningProfile(ConfigHandler& handler, const String& text) {
    if (!inResigning(handler)) return false;
    app(handler).getResigning().setProvisioningProfile(textOf(text));
    return true;
}

// Held apart from the main provisioning profile, so both elements can appear under one `resigning`
// in either order.
bool endExtProvisioningProfile(ConfigHandler& handler, const String& text) {
    if (!inResigning(handler)) return false;
    app(handler).getResigning().setExtensionAppProvisioningProfile(textOf(text));
    return true;
}

// Publishing.

bool inPublishing(ConfigHandler& handler) { return handler.getParentTag() == u"publishing"; }

void startPublishing(ConfigHandler& handler, const XmlAttributes& attributes) {
    String mode = attributes.getValue(u"mode");
    // Without a mode the publishing settings keep the one they have, and the elements inside are
    // still read.
    if (mode.isNull()) return;
    setEnum<PublishingMode>(handler, mode, u"publishing mode",
                            [&](PublishingMode value) { app(handler).getPublishing().setMode(value); });
}

bool endPublishingUrl(ConfigHandler& handler, const String& text) {
    // A feed can have a `url` as well, so while a feed is being read the element is declined even
    // if its parent is `publishing`.
    if (!inPublishing(handler) || handler.getCurrentFeed()) return false;
    app(handler).getPublishing().setUrl(textOf(text));
    return true;
}

bool endProjectUrl(ConfigHandler& handler, const String& text) {
    if (!inPublishing(handler)) return false;
    app(handler).getPublishing().setProjectUrl(textOf(text));
    return true;
}

void startGooglePlay(ConfigHandler& handler, const XmlAttributes& attributes) {
    app(handler).getPublishing().setVerifyPlayListing(attributes.getValue(u"verify").equalsIgnoreCase(u"true"));
}

// The member pointer lets audio and video share one path. An unknown text for one of them is
// reported and does not stop the other from being read.
void setSyncMode(ConfigHandler& handler, const String& text, void (Publishing::*set)(PublishingMediaSyncMode)) {
    if (text.isNull()) return;
    setEnum<PublishingMediaSyncMode>(handler, text, u"sync mode",
                                     [&](PublishingMediaSyncMode mode) { (app(handler).getPublishing().*set)(mode); });
}

void startSyncOptions(ConfigHandler& handler, const XmlAttributes& attributes) {
    // Each attribute is optional on its own: an element with only `video` leaves the audio mode
    // unchanged.
    setSyncMode(handler, attributes.getValue(u"audio"), &Publishing::setAudioSyncMode);
    setSyncMode(handler, attributes.getValue(u"video"), &Publishing::setVideoSyncMode);
}

void startVerseField(ConfigHandler& handler, const XmlAttributes& attributes) {
    Publishing& publishing = app(handler).getPublishing();
    publishing.setNotifyVersefield(attributes.getValue(u"notify").equalsIgnoreCase(u"true"));
    String description = attributes.getValue(u"description");
    // The description is written even when the attribute is missing, so such an element clears an
    // earlier description.
    publishing.setNotifyVersefieldDescription(textOf(description));
}

// Web-app settings.

PwaSettings& pwa(ConfigHandler& handler) { return app(handler).getPwaSettings(); }

void startPwaManifest(ConfigHandler& handler, const XmlAttributes& attributes) {
    String name = attributes.getValue(u"name");
    String shortName = attributes.getValue(u"short-name");
    // Each name is replaced only if its attribute is there; giving just `short-name` keeps the
    // full name.
    if (!name.isNull()) pwa(handler).setName(name);
    if (!shortName.isNull()) pwa(handler).setShortName(shortName);
}

bool endPwaDescription(ConfigHandler& handler, const String& text) {
    pwa(handler).setDescription(textOf(text));
    return true;
}

void startPwaText(ConfigHandler& handler, const XmlAttributes& attributes) {
    String lang = attributes.getValue(u"lang");
    // The literal text "null" is treated like a missing attribute, so it is not stored as a
    // language code.
    if (!lang.isNull() && lang != u"null") pwa(handler).setLanguageCode(lang);
    String direction = attributes.getValue(u"direction");
    if (!direction.isNull()) {
        // "RTL" in any letter case gives right-to-left. Every other text, a misspelt one included,
        // gives left-to-right without a problem report.
        pwa(handler).setTextDirection(direction.equalsIgnoreCase(u"rtl") ? TextDirection::RIGHT_TO_LEFT
                                                                         : TextDirection::LEFT_TO_RIGHT);
    }
}

bool endPwaAppStoreLink(ConfigHandler& handler, const String& text) {
    pwa(handler).setAppStoreLink(textOf(text));
    return true;
}

bool endPwaPlayLink(ConfigHandler& handler, const String& text) {
    pwa(handler).setPlayLink(textOf(text));
    return true;
}

void startPwaRepository(ConfigHandler& handler, const XmlAttributes& attributes) {
    String url = attributes.getValue(u"url");
    if (url.isNull()) return;
    // Naming a repository switches the default one off. The check for a url has to come first, or
    // an element without one would turn off the default and put nothing in its place.
    pwa(handler).setUseDefaultRepository(false);
    pwa(handler).setRepositoryUrl(url);
    // A missing branch is written as empty, so that a branch from an earlier element does not stay
    // paired with the new url.
    pwa(handler).setRepositoryBranch(textOf(attributes.getValue(u"branch")));
}

bool endPwaSubDirectory(ConfigHandler& handler, const String& text) {
    pwa(handler).setSubDirectory(textOf(text));
    return true;
}

/// Raises the minimum Android level to what the app's settings need.
void raiseMinSdkVersion(ConfigHandler& handler) {
    AppDefinition& definition = app(handler);
    auto required = definition.getRequiredMinSdkVersion();
    // The level only ever goes up: with a required level of 23, a file's 21 becomes 23 and a 26
    // stays 26. When nothing is required, the file's level stands.
    if (required && definition.getMinSdkVersion() < required->getApi()) definition.setMinSdkVersion(required->getApi());
}

void registerAndroid(ConfigHandler::Registry& registry) {
    // The raising of the minimum level is an end step because settings that need a higher level
    // may come after the element that startAndroidSdk reads.
    registry.onStart(ConfigTag::APK_FILENAME, startApkFilename)
        .onEnd(ConfigTag::APK_FILENAME, endApkFilename)
        .onChain(u"package", endPackage)
        .onStart(ConfigTag::VERSION, startVersion)
        .onStart(ConfigTag::MULTIPLE_APKS, startMultipleApks)
        .onStart(ConfigTag::ANDROID_SDK, startAndroidSdk)
        .onStart(ConfigTag::INSTALL_LOCATION, startInstallLocation)
        .onStart(ConfigTag::ANDROID_DEVELOPER_IDENTIFIER, startDeveloperIdentifier)
        .onEnd(ConfigTag::ANDROID_DEVELOPER_IDENTIFIER, endDeveloperIdentifier)
        .atEnd(1, raiseMinSdkVersion);
}

void registerIos(ConfigHandler::Registry& registry) {
    // None of these tags is on a chain, so their handlers take the element without looking at its
    // parent.
    registry.onStart(ConfigTag::IPA_FILENAME, startIpaFilename)
        .onEnd(ConfigTag::IPA_FILENAME, endIpaFilename)
        .onStart(ConfigTag::IPA_VERSION, startIpaVersion)
        .onEnd(ConfigTag::IPA_ASSET_FILENAME, endIpaAssetFilename)
        .onEnd(ConfigTag::IPA_CONTAINER_URL, endIpaContainerUrl)
        .onEnd(ConfigTag::IPA_APP_TYPE, endIpaAppType)
        .onEnd(ConfigTag::IPA_CONTAINER_AUDIO, endIpaContainerAudio)
        .onEnd(ConfigTag::IPA_BUNDLE_ID, endIpaBundleId);
}

void registerSigning(ConfigHandler::Registry& registry) {
    // The signing identity has two registrations: the start handler takes the hash attribute and
    // the chained one takes the text.
    registry.onStart(ConfigTag::SIGNING_IDENTITY, startSigningIdentity)
        .onChain(u"keystore", endKeystore)
        .onChain(u"keystore-password", endKeystorePassword)
        .onChain(u"alias", endAlias)
        .onChain(u"alias-password", endAliasPassword)
        .onChain(u"signing-identity", endSigningIdentity)
        .onChain(u"provisioning-profile", endProvisioningProfile)
        .onChain(u"ext-provisioning-profile", endExtProvisioningProfile);
}

void registerPublishing(ConfigHandler::Registry& registry) {
    // The web-app elements are registered here too, although their values go to PwaSettings and
    // not to Publishing.
    registry.onStart(ConfigTag::PUBLISHING, startPublishing)
        .onChain(u"url", endPublishingUrl)
        .onChain(u"project-url", endProjectUrl)
        .onStart(ConfigTag::GOOGLE_PLAY, startGooglePlay)
        .onStart(ConfigTag::SYNC_OPTIONS, startSyncOptions)
        .onStart(ConfigTag::VERSE_FIELD, startVerseField)
        .onStart(ConfigTag::PWA_MANIFEST, startPwaManifest)
        .onEnd(ConfigTag::PWA_DESCRIPTION, endPwaDescription)
        .onStart(ConfigTag::PWA_TEXT, startPwaText)
        .onEnd(ConfigTag::PWA_APP_STORE_LINK, endPwaAppStoreLink)
        .onEnd(ConfigTag::PWA_PLAY_LINK, endPwaPlayLink)
        .onStart(ConfigTag::PWA_REPOSITORY, startPwaRepository)
        .onEnd(ConfigTag::PWA_SUB_DIRECTORY, endPwaSubDirectory);
}

} // namespace

void registerBuildElements(ConfigHandler::Registry& registry) {
    // The four groups register different tags, so their order among themselves does not matter.
    registerAndroid(registry);
    registerIos(registry);
    registerSigning(registry);
    registerPublishing(registry);
}

} // namespace common
