/*
 * Builds the platform addresses from build settings and answers lookups in small fixed tables of
 * licences and language names. Licence queries go through findLicense, and name overrides go
 * through shownName with either the English or the localized table. The localized name lookup
 * tries several codes in turn before it applies an override, while the English one reads a single
 * entry. Nothing here changes after static initialization.
 */
#include "rizezivor/youversion/YouVersionPlatform.h"

#include "common/text/StringUtils.h"
#include "kav/BuildSettings.h"

#include <algorithm>
#include <utility>

namespace rizezivor {

using common::String;
using common::StringUtils;

// The paths begin with a slash, so a host setting that ended in one would give a double slash.
// These strings are built during static initialization; static initializers in other source files
// must not rely on them.
const String YouVersionPlatform::YOUVERSION_PLATFORM_API = String(kav::settings::kYouVersionApiHost) + u"/v1/";
const String YouVersionPlatform::YOUVERSION_PLATFORM_WEBSITE = String(kav::settings::kYouVersionWebsiteHost);
const String YouVersionPlatform::YOUVERSION_PLATFORM_APPS_WEBSITE =
    String(kav::settings::kYouVersionWebsiteHost) + u"/platform/apps";
const String YouVersionPlatform::YOUVERSION_PLATFORM_LICENSING_WEBSITE =
    String(kav::settings::kYouVersionWebsiteHost) + u"/platform/licenses";
const String YouVersionPlatform::YOUVERSION_PLATFORM_CATALOGUE_WEBSITE =
    String(kav::settings::kYouVersionWebsiteHost) + u"/bibles";

// Keep the row count equal to the declared size: with fewer rows the code still compiles, but the
// remainder get id 0 and null texts.
const std::array<YouVersionPlatform::License, 8> YouVersionPlatform::LICENSE_INFO{{
    {LICENSE_BIBLICA, u"Biblica", u"CCB, APD, BDS, HD, EIV, SCB and more", false},
    {LICENSE_LOCKMAN, u"Lockman", u"LBLA, NASB1995, NBLA, AMP, NASB2020", false},
    {LICENSE_BROADSHEET, u"Broadsheet", u"TPT", true},
    {LICENSE_MISSION_ASSIST, u"Mission Assist", u"EASY", true},
    {LICENSE_KAV, u"KAV", u"KVB, KVN, KVS, KVE, KVR, KVP and more", true},
    {LICENSE_TOLVERA, u"Tolvera", u"TLB, TLN, TLS, TLE, TLR, TLP and more", true},
    {LICENSE_BIBLION, u"Biblion", u"B21", true},
    {LICENSE_HAWAII_PIDGIN, u"Hawaii Pidgin", u"HPB", true},
}};

namespace {

using Override = std::pair<const char16_t*, const char16_t*>;

// The size matters here too: a missing row would hold null pointers, which shownName would pass on
// to the comparison.
constexpr std::array<Override, 4> kEnglishOverrides{{
    {u"Chinese (Simplified, China)", u"Chinese (China)"},
    {u"Dyula", u"Jula (Dyula)"},
    {u"Estonian, Standard", u"Estonian"},
    {u"Mamara Senoufo", u"Minyanka"},
}};

// The name looked up here may come from the "en" fallback, so English names need rows as well.
constexpr std::array<Override, 4> kLocalizedOverrides{{
    {u"Dyula", u"Dioula"},
    {u"Español (América Latina)", u"Español"},
    {u"Mamara Senoufo", u"Mamara (Minianka)"},
    {u"Supyire Senoufo", u"Sénoufo, Supyire"},
}};

// The first matching row wins. For example, "dyula" becomes "Jula (Dyula)" with the English table
// and "Dioula" with the localized one.
String shownName(const std::array<Override, 4>& table, const String& name) {
    // An absent name has nothing to compare and comes back absent.
    if (name.isNull()) return name;
    for (const auto& [platformName, shown] : table) {
        if (name.equalsIgnoreCase(platformName)) return String(shown);
    }
    return name;
}

// The result points into the static table, so it needs no release; it is null for an unknown id.
const YouVersionPlatform::License* findLicense(std::int32_t id) {
    const auto& rows = YouVersionPlatform::LICENSE_INFO;
    auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

// Hands out the setting still enciphered; no deciphering happens in this class.
String YouVersionPlatform::getEncryptedAdminAppKey() { return String(kav::settings::kYouVersionAdminAppKeyEncrypted); }

String YouVersionPlatform::getEncryptedAdminDeveloperId() {
    return String(kav::settings::kYouVersionAdminDeveloperIdEncrypted);
}

String YouVersionPlatform::getEncryptedAdminClientSecret() {
    return String(kav::settings::kYouVersionAdminClientSecretEncrypted);
}

String YouVersionPlatform::getLicenseBiblesTitle(std::int32_t licenseId) {
    const License* row = findLicense(licenseId);
    return String(row ? row->biblesTitle : u"");
}

bool YouVersionPlatform::canDownloadBibleInBuilder(std::int32_t licenseId) {
    // No row has id 0, so without this test it would be refused like an unknown id. By the table,
    // 4 gives true and 2 gives false.
    if (licenseId == 0) return true;
    const License* row = findLicense(licenseId);
    return row != nullptr && row->downloadable;
}

bool YouVersionPlatform::isOmittedBibleId(std::int32_t bibleId) {
    return std::find(OMITTED_BIBLE_IDS.begin(), OMITTED_BIBLE_IDS.end(), bibleId) != OMITTED_BIBLE_IDS.end();
}

String YouVersionPlatform::getEnglishLanguageNameOverride(const String& name) { return shownName(kEnglishOverrides, name); }

String YouVersionPlatform::getLocalizedLanguageNameOverride(const String& name) {
    return shownName(kLocalizedOverrides, name);
}

// A miss gives an empty text, never null, which lets getLocalizedLanguageName chain its attempts
// with plain blank tests.
String YouVersionPlatform::getDisplayNameForCode(const LanguageNames* names, const String& code) {
    if (names == nullptr || StringUtils::isBlank(code)) return String(u"");
    auto it = names->find(code);
    return it == names->end() ? String(u"") : StringUtils::nullToEmpty(it->second);
}

String YouVersionPlatform::getLocalizedLanguageName(const LanguageNames* names, const String& code,
                                                    const String& secondCode) {
    String name(u"");
    if (names != nullptr) {
        name = getDisplayNameForCode(names, code);
        if (StringUtils::isBlank(name)) name = getDisplayNameForCode(names, secondCode);
        if (StringUtils::isBlank(name)) name = getDisplayNameForCode(names, u"en");
        // Only a name found in the map is overridden; the bare code used below is not. With just
        // "en" mapped to "Dyula", code "fr" yields "Dioula"; with a null map it yields "fr".
        if (StringUtils::isNotBlank(name)) name = getLocalizedLanguageNameOverride(name);
    }
    if (StringUtils::isBlank(name) && StringUtils::isNotBlank(code)) name = code;
    return name;
}

String YouVersionPlatform::getLocalizedLanguageName(const LanguageNames* names, const String& code) {
    return getLocalizedLanguageName(names, code, String());
}

// The code is ignored and is no fallback either: without an "en" entry the result is empty.
String YouVersionPlatform::getEnglishLanguageName(const LanguageNames* names, const String& /*code*/) {
    if (names == nullptr) return String(u"");
    auto it = names->find(u"en");
    if (it == names->end()) return String(u"");
    // Null is turned into empty first, because shownName returns a null name unchanged.
    return getEnglishLanguageNameOverride(StringUtils::nullToEmpty(it->second));
}

} // namespace rizezivor
